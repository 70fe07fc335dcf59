// The program's speech: espeak-ng's English (en-gb, else en-us) and Tamil (ta)
// voices, played through ALSA, each row read by a worker process of its own
// (speech_worker.h). The tutor's process loads neither espeak-ng nor any sound library.
#pragma once

#include <memory>
#include <string>

#include "speech/speech.h"

namespace j3 {

// program is what the worker runs: the tutor itself, started again under the
// worker's name. A failure (no sound device, no espeak-ng, damaged voice data) is
// told once on standard error, until a row is read again; each row tries anew.
std::unique_ptr<Speech> CreateEspeakSpeech(const std::string& program = "/proc/self/exe");

}  // namespace j3
