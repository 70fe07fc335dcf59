// The Windows program's speech: espeak-ng's English (en-gb) and Tamil (ta) voices from
// libespeak-ng.dll and espeak-ng-data beside the program, synthesised into memory and
// played through waveOut. Nothing of it is loaded before the first row is read.
#pragma once

#include <memory>

#include "speech/speech.h"

namespace j3 {

// Without a sound device, the DLL or its voice data, speaking says why once in a
// message box and speaks nothing from then on.
std::unique_ptr<Speech> CreateWaveOutSpeech();

}  // namespace j3
