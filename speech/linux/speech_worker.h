// The process that reads one row aloud, apart from the tutor's: espeak-ng runs in a
// child of it under a time and memory limit, so that no voice data, however damaged,
// can crash or stall the windows; the worker plays the samples as they come and ends,
// and the sound device, and anything the sound libraries started, end with it.
#pragma once

#include "speech/espeak/speech_request.h"

namespace j3 {

// Exit codes of the worker: the row was read; it failed and said why on standard
// error (or, asked to be quiet, said nothing); it was stopped (SIGTERM) by the tutor.
inline constexpr int kWorkerSpoke = 0;
inline constexpr int kWorkerFailed = 3;
inline constexpr int kWorkerStopped = 4;

// "crashed (Segmentation fault)" or "was killed by a signal (Killed)": how a process
// that a signal ended ended, as the tutor and the worker say it.
std::string HowASignalEnded(int signal);

// The worker's whole run; returns its exit code.
int RunSpeechWorker();

}  // namespace j3
