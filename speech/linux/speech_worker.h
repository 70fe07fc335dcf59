// The process that reads one row aloud, apart from the tutor's: espeak-ng runs in a
// child of it under a time and memory limit, so that no voice data, however damaged,
// can crash or stall the windows; it then plays the sound and ends, and the sound
// device ends with it.
#pragma once

#include "speech/espeak/speech_request.h"

namespace j3 {

// Exit codes of the worker: the row was read, or it failed and said why on standard
// error (or, asked to be quiet, said nothing).
inline constexpr int kWorkerSpoke = 0;
inline constexpr int kWorkerFailed = 3;

// The worker's whole run; returns its exit code.
int RunSpeechWorker();

}  // namespace j3
