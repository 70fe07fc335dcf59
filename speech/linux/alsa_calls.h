// The calls of ALSA's library the speech worker makes, looked up by name in the
// libasound.so.2 it loads when a row's sound begins: the tutor's own process never maps
// it. ALSA starts no session bus and no server; PulseAudio and PipeWire take its
// default device through their own plugins.
#pragma once

#include <alsa/asoundlib.h>

struct AlsaCalls {
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_writei) writei = nullptr;
  decltype(&snd_pcm_delay) delay = nullptr;
  decltype(&snd_pcm_state) state = nullptr;
  decltype(&snd_pcm_start) start = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_drop) drop = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
  decltype(&snd_strerror) strerror = nullptr;

  // Looks each call up with lookup(name), which gives its address or null; true when
  // the library has them all.
  template <typename Lookup>
  bool Bind(Lookup lookup) {
    Take(lookup, "snd_pcm_open", open);
    Take(lookup, "snd_pcm_set_params", setParams);
    Take(lookup, "snd_pcm_writei", writei);
    Take(lookup, "snd_pcm_delay", delay);
    Take(lookup, "snd_pcm_state", state);
    Take(lookup, "snd_pcm_start", start);
    Take(lookup, "snd_pcm_recover", recover);
    Take(lookup, "snd_pcm_drop", drop);
    Take(lookup, "snd_pcm_close", close);
    Take(lookup, "snd_strerror", strerror);
    return open && setParams && writei && delay && state && start && recover && drop && close && strerror;
  }

 private:
  template <typename Lookup, typename Call>
  static void Take(Lookup& lookup, const char* name, Call& call) {
    call = reinterpret_cast<Call>(lookup(name));
  }
};
