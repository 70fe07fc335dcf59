// The browser half of the web speech. Where the browser has an English and a Tamil voice
// (speechSynthesis), the row is read with them; where it has no Tamil voice, with
// espeak-ng compiled to wasm (espeak/ beside the page, GPL-3, its licence with it),
// fetched only when the first row is read and kept by the browser's cache from then on
// (the service worker keeps what the page fetches).
// ES2019, as display/web/web_display.js.
var J3Speech = (function () {
  'use strict';
  var WORKER = 'espeak/espeak-worker.js';
  var worker = null;     // espeak-ng's worker, once the first row without a voice is read
  var waiting = {};      // its answers to come, by request number
  var asked = 0;
  var audio = null;      // the AudioContext, made on the first read (a click allows it)
  var playing = [];      // sources of the row being read
  var request = 0;       // a newer request or a stop drops what an older one made

  function voiceFor(voices, prefixes) {
    for (var p = 0; p < prefixes.length; p++)
      for (var i = 0; i < voices.length; i++) {
        var lang = (voices[i].lang || '').toLowerCase().replace('_', '-');
        if (lang.indexOf(prefixes[p]) === 0) return voices[i];
      }
    return null;
  }

  // espeak-ng runs in a worker of its own: its program defines globals of its own
  // that would clash with the tutor's.
  function espeak() {
    if (!worker) {
      worker = new Worker(new URL(WORKER, document.baseURI).href, { type: 'module' });
      worker.onmessage = function (event) {
        var answer = waiting[event.data.id];
        delete waiting[event.data.id];
        if (!answer) return;
        if (event.data.error) answer.reject(new Error(event.data.error));
        else answer.resolve(event.data.wav);
      };
      worker.onerror = function (event) {
        console.warn('J3-Tense: espeak-ng cannot be loaded, rows stay silent: ' + (event.message || 'no worker'));
        Object.keys(waiting).forEach(function (id) { waiting[id].reject(new Error('espeak-ng is not there')); });
        waiting = {};
      };
    }
    return worker;
  }

  // One run of espeak-ng's program: the text in the voice, as a WAV file's bytes.
  function synthesise(voice, text) {
    return new Promise(function (resolve, reject) {
      var id = ++asked;
      waiting[id] = { resolve: resolve, reject: reject };
      espeak().postMessage({ id: id, voice: voice, text: text });
    });
  }

  function stopAudio() {
    playing.forEach(function (s) { try { s.stop(); } catch (err) { /* already ended */ } });
    playing = [];
  }

  function speakWithEspeak(english, tamil, mine) {
    if (!audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
    }
    if (audio.state === 'suspended') audio.resume();
    var parts = [synthesise('en-gb', english), synthesise('ta', tamil)];
    Promise.all(parts).then(function (wavs) {
      api.synthesised = [{ lang: 'en-gb', bytes: wavs[0].length }, { lang: 'ta', bytes: wavs[1].length }];
      return Promise.all(wavs.map(function (w) { return audio.decodeAudioData(w.buffer.slice(w.byteOffset, w.byteOffset + w.length)); }));
    }).then(function (buffers) {
      if (mine !== request) return;
      var at = audio.currentTime + 0.05;
      buffers.forEach(function (b) {
        var source = audio.createBufferSource();
        source.buffer = b;
        source.connect(audio.destination);
        source.start(at);
        at += b.duration + 0.3;
        playing.push(source);
      });
    }).catch(function (err) { console.warn('J3-Tense: the row cannot be read: ' + err); });
  }

  var api = {
    synthesised: null,   // what espeak-ng made for the last row it read, for the tests
    speak: function (english, tamil) {
      var mine = ++request;
      var synth = window.speechSynthesis;
      if (synth) synth.cancel();
      stopAudio();
      var voices = synth && typeof SpeechSynthesisUtterance !== 'undefined' ? synth.getVoices() : [];
      var en = voiceFor(voices, ['en-gb', 'en-us', 'en']);
      var ta = voiceFor(voices, ['ta']);
      if (!en || !ta) {
        speakWithEspeak(english, tamil, mine);
        return;
      }
      [[english, en], [tamil, ta]].forEach(function (part) {
        var u = new SpeechSynthesisUtterance(part[0]);
        u.voice = part[1];
        u.lang = part[1].lang;
        synth.speak(u);
      });
    },
    stop: function () {
      ++request;
      if (window.speechSynthesis) window.speechSynthesis.cancel();
      stopAudio();
    }
  };
  return api;
})();
