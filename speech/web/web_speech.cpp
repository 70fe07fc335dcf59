/*
 * Passes each request straight on to the page's J3Speech object through two small JavaScript
 * stubs, and keeps no state on this side.
 */
#include "speech/web/web_speech.h"

#include <emscripten.h>

#include <string>

namespace {

// The voices are web_speech.js's, given to the link as a pre-js.
EM_JS(void, j3web_speak, (const char* english, const char* tamil),
      { J3Speech.speak(UTF8ToString(english), UTF8ToString(tamil)); });
EM_JS(void, j3web_stop_speaking, (), { J3Speech.stop(); });

class WebSpeech : public j3::Speech {
 public:
  void speak(std::string_view english, std::string_view tamil) override {
    // The copies supply the ending zero that a string_view may lack and UTF8ToString reads up to.
    j3web_speak(std::string(english).c_str(), std::string(tamil).c_str());
  }
  void stop() override { j3web_stop_speaking(); }
};

}  // namespace

std::unique_ptr<j3::Speech> j3::CreateWebSpeech() { return std::make_unique<WebSpeech>(); }
