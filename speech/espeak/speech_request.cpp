// The worker's name and the request it reads, the same on every platform that reads rows
// aloud through a worker (speech_request.h).
#include "speech/espeak/speech_request.h"

namespace j3 {

bool IsSpeechWorker(const char* argv0) { return argv0 != nullptr && kSpeechWorkerName == argv0; }

std::string SpeechRequest(std::string_view english, std::string_view tamil, bool tellFailure) {
  auto line = [](std::string_view text) {
    std::string clean(text);
    for (char& c : clean)
      if (c == '\n' || c == '\r') c = ' ';
    return clean + "\n";
  };
  return std::string(tellFailure ? "say" : "quiet") + "\n" + line(english) + line(tamil);
}

bool ParseSpeechRequest(const std::string& text, std::string* flag, std::string* english, std::string* tamil) {
  if (text.size() > kMostSpeechRequest) return false;
  std::string* parts[] = {flag, english, tamil};
  std::size_t at = 0;
  for (std::string* part : parts) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    *part = text.substr(at, end - at);
    at = end + 1;
  }
  return true;
}

}  // namespace j3
