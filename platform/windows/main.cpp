// The Windows program's entry, as platform/linux/main.cpp is Linux's: it sets up what
// only Windows needs, then runs the tutor's WinMain. The C runtime calls main in a GUI
// program too, so that WinMain is found by name on 64-bit and 32-bit alike.
#include <windows.h>

#include "platform/windows/dpi_scaling.h"
#include "speech/speech.h"
#include "tutor/main_window.h"
#if J3_WINDOWS_SPEECH
#include "speech/espeak/speech_request.h"
#include "speech/windows/speech_worker.h"
#include "speech/windows/waveout_speech.h"
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#if J3_WINDOWS_SPEECH
  // The tutor started again to read one row aloud (speech/espeak/speech_request.h): no window.
  if (argc > 0 && j3::IsSpeechWorker(argv[0])) return j3::RunSpeechWorker();
#endif
  // Before the first window: every dialog is shown at the monitor's scale.
  j3::StartDpiScaling();
#if J3_WINDOWS_SPEECH
  // Each row is read by a worker: nothing of espeak-ng is ever loaded here.
  const std::unique_ptr<j3::Speech> speech = j3::CreateWaveOutSpeech();
  j3::SetSpeech(speech.get());
#endif
  return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWDEFAULT);
}
