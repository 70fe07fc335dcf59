// The worker that reads one row aloud is the tutor's own program started again under
// the worker's name, on Linux and on Windows alike; the row comes on its standard input
// as a request of three lines. Each platform's worker is its own (speech/linux,
// speech/windows).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace j3 {

// The name the tutor gives the worker's argv[0] when it starts its own program again.
inline constexpr std::string_view kSpeechWorkerName = "j3-tense-speech";
bool IsSpeechWorker(const char* argv0);

// The request on the worker's standard input: a flag line ("say" or "quiet", whether a
// failure is told), the English sentence, then its Tamil translation, each ending in
// a newline.
std::string SpeechRequest(std::string_view english, std::string_view tamil, bool tellFailure);
// Reads such a request back; false for anything else, or for one longer than any row's.
inline constexpr std::size_t kMostSpeechRequest = 4096;
bool ParseSpeechRequest(const std::string& text, std::string* flag, std::string* english, std::string* tamil);

}  // namespace j3
