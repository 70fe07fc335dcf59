// Reading rows aloud: a window asks for an English sentence and then its Tamil
// translation to be spoken; a new request stops the one before. The program installs
// espeak-ng's voices (espeak_speech.h), tests a recorder (recorded_speech.h).
#pragma once

#include <string_view>

namespace j3 {

class Speech {
 public:
  virtual ~Speech() = default;
  // Stops what is being spoken and speaks english, then tamil (both UTF-8). Returns
  // at once; the sound goes on by itself.
  virtual void speak(std::string_view english, std::string_view tamil) = 0;
  // Stops what is being spoken, if anything.
  virtual void stop() = 0;
};

// The speech the windows use; none, and they stay silent.
void SetSpeech(Speech* speech);
Speech* GetSpeech();

}  // namespace j3
