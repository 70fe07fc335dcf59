// The one speech the windows speak through, chosen by the program or a test.
#include "speech/speech.h"

namespace j3 {

namespace {
Speech* current = nullptr;
}

void SetSpeech(Speech* speech) { current = speech; }
Speech* GetSpeech() { return current; }

}  // namespace j3
