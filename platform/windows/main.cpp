// The Windows program's entry, as platform/linux/main.cpp is Linux's: it sets up what
// only Windows needs, then runs the tutor's WinMain. The C runtime calls main in a GUI
// program too, so that WinMain is found by name on 64-bit and 32-bit alike.
#include <windows.h>

#include "platform/windows/dpi_scaling.h"
#include "speech/speech.h"
#include "tutor/main_window.h"
#if J3_WINDOWS_SPEECH
#include "speech/windows/waveout_speech.h"
#endif

int main() {
  // Before the first window: every dialog is shown at the monitor's scale.
  j3::StartDpiScaling();
#if J3_WINDOWS_SPEECH
  // Nothing of espeak-ng is loaded until a row is read.
  const std::unique_ptr<j3::Speech> speech = j3::CreateWaveOutSpeech();
  j3::SetSpeech(speech.get());
#endif
  return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWDEFAULT);
}
