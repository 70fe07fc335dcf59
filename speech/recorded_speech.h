// A speech that speaks nothing and keeps what it was asked, for tests.
#pragma once

#include <string>
#include <vector>

#include "speech/speech.h"

namespace j3 {

class RecordedSpeech : public Speech {
 public:
  struct Request {
    std::string english;
    std::string tamil;
  };

  void speak(std::string_view english, std::string_view tamil) override {
    requests_.push_back({std::string(english), std::string(tamil)});
    speaking_ = true;
  }
  void stop() override {
    ++stops_;
    speaking_ = false;
  }

  const std::vector<Request>& requests() const { return requests_; }
  int stops() const { return stops_; }
  // True from a request until the next stop.
  bool speaking() const { return speaking_; }
  void clear() {
    requests_.clear();
    stops_ = 0;
  }

 private:
  std::vector<Request> requests_;
  int stops_ = 0;
  bool speaking_ = false;
};

}  // namespace j3
