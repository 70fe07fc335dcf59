#include "speech/espeak_speech.h"

#include <SDL.h>
#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace j3 {

namespace {

// espeak-ng is loaded when first needed, not linked: it brings the sound and codec
// libraries of PulseAudio and libsndfile with it, which start-up should not load.
constexpr const char* kLibrary = "libespeak-ng.so.1";
constexpr const char* kEnglishVoices[] = {"en-gb", "en-us", "en"};
constexpr const char* kTamilVoice = "ta";

struct Espeak {
  decltype(&espeak_ng_InitializePath) initializePath = nullptr;
  decltype(&espeak_ng_Initialize) initialize = nullptr;
  decltype(&espeak_ng_ClearErrorContext) clearErrorContext = nullptr;
  decltype(&espeak_ng_InitializeOutput) initializeOutput = nullptr;
  decltype(&espeak_ng_GetSampleRate) sampleRate = nullptr;
  decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&espeak_SetVoiceByProperties) setVoiceByProperties = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
};

// The samples of the text being synthesised; espeak-ng hands them to the callback.
std::vector<std::int16_t>* gCollecting = nullptr;

int CollectSamples(short* samples, int count, espeak_EVENT*) {
  if (samples != nullptr && count > 0 && gCollecting != nullptr)
    gCollecting->insert(gCollecting->end(), samples, samples + count);
  return 0;
}

// ALSA's library writes its own lines to standard error when there is no sound card;
// the one line of ours says it already. SDL has loaded it by the time a device opens.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::string(driver) != "alsa") return;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
  dlclose(alsa);
}

class EspeakSpeech : public Speech {
 public:
  ~EspeakSpeech() override { CloseAudio(); }

  void speak(std::string_view english, std::string_view tamil) override {
    if (!Ready()) return;
    std::vector<std::int16_t> samples;
    if (!Synthesise(English(english), englishVoice_, samples) ||
        !Synthesise(std::string(tamil), kTamilVoice, samples)) {
      Fail("espeak-ng could not speak the row");
      return;
    }
    if (!OpenAudio()) return;
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0]));
    SDL_PauseAudioDevice(device_, 0);
  }

  // The device goes with the sound, so that a silent tutor runs no audio thread.
  void stop() override { CloseAudio(); }

 private:
  // espeak-ng reads a word in capitals letter by letter ("IT" as I-T): the rows are
  // upper case, so it gets them in lower case.
  static std::string English(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
  }

  void Fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    CloseAudio();
    std::fprintf(stderr, "j3-tense: cannot read aloud: %s\n", why.c_str());
  }

  // espeak-ng and its voices, the first time.
  bool Ready() {
    if (failed_) return false;
    if (sampleRate_ > 0) return true;
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      Fail(std::string("espeak-ng is not installed (") + dlerror() + ")");
      return false;
    }
    Find(library, "espeak_ng_InitializePath", espeak_.initializePath);
    Find(library, "espeak_ng_Initialize", espeak_.initialize);
    Find(library, "espeak_ng_ClearErrorContext", espeak_.clearErrorContext);
    Find(library, "espeak_ng_InitializeOutput", espeak_.initializeOutput);
    Find(library, "espeak_ng_GetSampleRate", espeak_.sampleRate);
    Find(library, "espeak_SetSynthCallback", espeak_.setSynthCallback);
    Find(library, "espeak_SetVoiceByProperties", espeak_.setVoiceByProperties);
    Find(library, "espeak_Synth", espeak_.synth);
    if (!espeak_.initializePath || !espeak_.initialize || !espeak_.clearErrorContext || !espeak_.initializeOutput ||
        !espeak_.sampleRate || !espeak_.setSynthCallback || !espeak_.setVoiceByProperties || !espeak_.synth) {
      Fail(std::string(kLibrary) + " lacks the calls it should have");
      return false;
    }
    // espeak-ng's own start (espeak_Initialize) prints its errors; this one only says them.
    espeak_.initializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_.initialize(&context);
    espeak_.clearErrorContext(&context);
    const int rate = status == ENS_OK && espeak_.initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK
                         ? espeak_.sampleRate()
                         : 0;
    if (rate <= 0) {
      Fail("espeak-ng finds no voice data (is espeak-ng-data installed, or ESPEAK_DATA_PATH right?)");
      return false;
    }
    espeak_.setSynthCallback(CollectSamples);
    for (const char* voice : kEnglishVoices)
      if (SelectVoice(voice)) {
        englishVoice_ = voice;
        break;
      }
    if (englishVoice_ == nullptr || !SelectVoice(kTamilVoice)) {
      Fail(englishVoice_ == nullptr ? "espeak-ng has no English voice" : "espeak-ng has no Tamil voice");
      return false;
    }
    sampleRate_ = rate;
    return true;
  }

  template <typename Call>
  static void Find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
  }

  bool SelectVoice(const char* language) {
    espeak_VOICE wanted{};
    wanted.languages = language;
    return espeak_.setVoiceByProperties(&wanted) == EE_OK;
  }

  bool Synthesise(const std::string& text, const char* voice, std::vector<std::int16_t>& samples) {
    if (!SelectVoice(voice)) return false;
    gCollecting = &samples;
    const espeak_ERROR result = espeak_.synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                              espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    gCollecting = nullptr;
    return result == EE_OK;
  }

  // The sound device, the first time and again after a stop.
  bool OpenAudio() {
    if (device_ != 0) return true;
    if (!audioStarted_) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Fail(std::string("no sound (") + SDL_GetError() + ")");
        return false;
      }
      audioStarted_ = true;
      QuietAlsa();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate_;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
      Fail(std::string("no sound device (") + SDL_GetError() + ")");
      return false;
    }
    return true;
  }

  void CloseAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }

  Espeak espeak_;
  const char* englishVoice_ = nullptr;
  int sampleRate_ = 0;
  bool audioStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<Speech> CreateEspeakSpeech() { return std::make_unique<EspeakSpeech>(); }

}  // namespace j3
