// The calls of espeak-ng the program makes, looked up by name in the library it loads
// on the first row read (dlopen on Linux, LoadLibrary on Windows): a computer without
// espeak-ng still runs the tutor, silent.
#pragma once

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <string>
#include <string_view>

// The English of a row as espeak-ng should read it: in small letters, since it spells a
// word in capitals letter by letter ("IT" as I-T).
inline std::string SpokenEnglish(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

struct EspeakCalls {
  decltype(&espeak_ng_InitializePath) initializePath = nullptr;
  decltype(&espeak_ng_Initialize) initialize = nullptr;
  decltype(&espeak_ng_ClearErrorContext) clearErrorContext = nullptr;
  decltype(&espeak_ng_InitializeOutput) initializeOutput = nullptr;
  decltype(&espeak_ng_GetSampleRate) sampleRate = nullptr;
  decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&espeak_SetVoiceByProperties) setVoiceByProperties = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
  decltype(&espeak_Info) info = nullptr;

  // Looks each call up with lookup(name), which gives its address or null; true when
  // the library has them all.
  template <typename Lookup>
  bool Bind(Lookup lookup) {
    Take(lookup, "espeak_ng_InitializePath", initializePath);
    Take(lookup, "espeak_ng_Initialize", initialize);
    Take(lookup, "espeak_ng_ClearErrorContext", clearErrorContext);
    Take(lookup, "espeak_ng_InitializeOutput", initializeOutput);
    Take(lookup, "espeak_ng_GetSampleRate", sampleRate);
    Take(lookup, "espeak_SetSynthCallback", setSynthCallback);
    Take(lookup, "espeak_SetVoiceByProperties", setVoiceByProperties);
    Take(lookup, "espeak_Synth", synth);
    Take(lookup, "espeak_Info", info);
    return initializePath && initialize && clearErrorContext && initializeOutput && sampleRate && setSynthCallback &&
           setVoiceByProperties && synth && info;
  }

  // Speaks UTF-8 text in the voice chosen last, handing the samples to the synthesis
  // callback; false where espeak-ng refuses it.
  bool Say(const std::string& text) const {
    return synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE, nullptr,
                 nullptr) == EE_OK;
  }

  // Chooses the voice of a language ("en-gb", "ta"); false where the data has none.
  bool SelectVoice(const char* language) const {
    espeak_VOICE wanted{};
    wanted.languages = language;
    return setVoiceByProperties(&wanted) == EE_OK;
  }

 private:
  template <typename Lookup, typename Call>
  static void Take(Lookup& lookup, const char* name, Call& call) {
    call = reinterpret_cast<Call>(lookup(name));
  }
};
