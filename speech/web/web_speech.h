// Reading rows aloud in the browser: the page's speechSynthesis, with an English voice
// for the sentence and a Tamil one for its translation.
#pragma once

#include <memory>

#include "speech/speech.h"

namespace j3 {

std::unique_ptr<Speech> CreateWebSpeech();

}  // namespace j3
