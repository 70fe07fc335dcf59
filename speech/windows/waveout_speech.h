// The Windows program's speech: espeak-ng's English (en-gb) and Tamil (ta) voices from
// libespeak-ng.dll and espeak-ng-data beside the program, played through waveOut, each
// row by a worker process of its own (speech/windows/speech_worker.cpp) in a job
// object that limits its memory and ends it with the tutor.
#pragma once

#include <memory>

#include "speech/speech.h"

namespace j3 {

// Without a sound device, the DLL or its voice data, or with damaged voice data, a row
// says why in a message box, once until a row is read, and is silent; every row tries
// again.
std::unique_ptr<Speech> CreateWaveOutSpeech();

}  // namespace j3
