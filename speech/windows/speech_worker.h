// The Windows worker that reads one row aloud (speech/windows/speech_worker.cpp): the
// program started again under the worker's name (speech/espeak/speech_request.h).
#pragma once

namespace j3 {

// The worker's whole run; returns its exit code (speech/windows/speech_exit.h).
int RunSpeechWorker();

}  // namespace j3
