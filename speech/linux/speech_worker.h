// The process that reads one row aloud, apart from the tutor's: espeak-ng runs in a
// child of it under a time and memory limit, so that no voice data, however damaged,
// can crash or stall the windows; the worker plays the samples as they come and ends,
// and the sound device, and anything the sound libraries started, end with it.
#pragma once

#include <string>
#include <string_view>

namespace j3 {

// The name the tutor gives the worker's argv[0] when it starts its own program again.
inline constexpr std::string_view kSpeechWorkerName = "j3-tense-speech";
bool IsSpeechWorker(const char* argv0);

// Exit codes of the worker: the row was read; it failed and said why on standard
// error (or, asked to be quiet, said nothing); it was stopped (SIGTERM) by the tutor.
inline constexpr int kWorkerSpoke = 0;
inline constexpr int kWorkerFailed = 3;
inline constexpr int kWorkerStopped = 4;

// The request on the worker's standard input: a flag line ("say" or "quiet", whether a
// failure is told), the English sentence, then its Tamil translation, each ending in
// a newline.
std::string SpeechRequest(std::string_view english, std::string_view tamil, bool tellFailure);

// "crashed (Segmentation fault)" or "was killed by a signal (Killed)": how a process
// that a signal ended ended, as the tutor and the worker say it.
std::string HowASignalEnded(int signal);

// The worker's whole run; returns its exit code.
int RunSpeechWorker();

}  // namespace j3
