// The program's speech: espeak-ng's English (en-gb, else en-us) and Tamil (ta)
// voices, synthesised into memory and played through SDL's audio. Nothing of it is
// loaded before the first row is read, so start-up and an idle tutor pay nothing.
#pragma once

#include <memory>

#include "speech/speech.h"

namespace j3 {

// Without an audio device, espeak-ng or its voices, speaking says why once on
// standard error and speaks nothing from then on.
std::unique_ptr<Speech> CreateEspeakSpeech();

}  // namespace j3
