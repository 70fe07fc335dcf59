#include "platform/web/web_speech.h"

#include <emscripten.h>

#include <string>

namespace {

// Voices are looked up at each request: a browser lists them only some time after
// the page has loaded. A language without a voice is left unspoken, and the page's
// console says so once.
EM_JS(void, j3web_speak, (const char* english, const char* tamil), {
  var synth = window.speechSynthesis;
  if (!synth || typeof SpeechSynthesisUtterance === 'undefined') return;
  synth.cancel();
  var voices = synth.getVoices();
  function voiceFor(prefixes) {
    for (var p = 0; p < prefixes.length; p++)
      for (var i = 0; i < voices.length; i++)
        if (voices[i].lang && voices[i].lang.toLowerCase().replace('_', '-').indexOf(prefixes[p]) === 0) return voices[i];
    return null;
  }
  var parts = [[UTF8ToString(english), voiceFor(['en-gb', 'en-us', 'en']), 'en-GB'],
               [UTF8ToString(tamil), voiceFor(['ta']), 'ta-IN']];
  parts.forEach(function (part) {
    if (!part[1]) {
      if (!J3Web.voiceMissing) J3Web.voiceMissing = {};
      if (!J3Web.voiceMissing[part[2]]) {
        J3Web.voiceMissing[part[2]] = true;
        console.warn('J3-Tense: this browser has no ' + part[2] + ' voice to read rows with');
      }
      return;
    }
    var u = new SpeechSynthesisUtterance(part[0]);
    u.voice = part[1];
    u.lang = part[1].lang;
    synth.speak(u);
  });
});

EM_JS(void, j3web_stop_speaking, (), {
  if (window.speechSynthesis) window.speechSynthesis.cancel();
});

class WebSpeech : public j3::Speech {
 public:
  void speak(std::string_view english, std::string_view tamil) override {
    // The copies add the terminating zero that a string_view may lack, and they live until the
    // call returns.
    j3web_speak(std::string(english).c_str(), std::string(tamil).c_str());
  }
  void stop() override { j3web_stop_speaking(); }
};

}  // namespace

std::unique_ptr<j3::Speech> j3::CreateWebSpeech() { return std::make_unique<WebSpeech>(); }
