// The browser half of the web speech: the page's speechSynthesis, an English voice for
// the sentence and a Tamil one for its translation. Voices are looked up at each
// request: a browser lists them only some time after the page has loaded. A language
// without a voice is left unspoken, and the console says so once. ES2019, as
// display/web/web_display.js.
var J3Speech = (function () {
  'use strict';
  var missing = {};

  function voiceFor(voices, prefixes) {
    for (var p = 0; p < prefixes.length; p++)
      for (var i = 0; i < voices.length; i++) {
        var lang = (voices[i].lang || '').toLowerCase().replace('_', '-');
        if (lang.indexOf(prefixes[p]) === 0) return voices[i];
      }
    return null;
  }

  return {
    speak: function (english, tamil) {
      var synth = window.speechSynthesis;
      if (!synth || typeof SpeechSynthesisUtterance === 'undefined') return;
      synth.cancel();
      var voices = synth.getVoices();
      var parts = [[english, voiceFor(voices, ['en-gb', 'en-us', 'en']), 'en-GB'],
                   [tamil, voiceFor(voices, ['ta']), 'ta-IN']];
      parts.forEach(function (part) {
        if (!part[1]) {
          if (!missing[part[2]]) {
            missing[part[2]] = true;
            console.warn('J3-Tense: this browser has no ' + part[2] + ' voice to read rows with');
          }
          return;
        }
        var u = new SpeechSynthesisUtterance(part[0]);
        u.voice = part[1];
        u.lang = part[1].lang;
        synth.speak(u);
      });
    },
    stop: function () {
      if (window.speechSynthesis) window.speechSynthesis.cancel();
    }
  };
})();
