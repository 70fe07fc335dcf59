#include "speech/linux/sound_output.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <type_traits>

namespace j3 {

namespace {

// SDL's audio, loaded by the worker when it plays: the tutor's own process (the same
// program) then links none of SDL, nor the sound libraries SDL brings.
struct SdlAudio {
  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_GetError) getError = nullptr;
  decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&SDL_QueueAudio) queueAudio = nullptr;
  decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
  decltype(&SDL_GetQueuedAudioSize) getQueuedAudioSize = nullptr;
  decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
};

// Loaded once, kept for the worker's life; nullptr, with why, where SDL is not installed.
const SdlAudio* LoadSdlAudio(std::string* why) {
  static SdlAudio audio;
  static bool loaded = false;
  if (loaded) return &audio;
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    *why = std::string("no sound (SDL 2 cannot be loaded: ") + dlerror() + ")";
    return nullptr;
  }
  auto bind = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    return function != nullptr;
  };
  if (!bind(audio.initSubSystem, "SDL_InitSubSystem") || !bind(audio.quitSubSystem, "SDL_QuitSubSystem") ||
      !bind(audio.getError, "SDL_GetError") || !bind(audio.openAudioDevice, "SDL_OpenAudioDevice") ||
      !bind(audio.queueAudio, "SDL_QueueAudio") || !bind(audio.pauseAudioDevice, "SDL_PauseAudioDevice") ||
      !bind(audio.getQueuedAudioSize, "SDL_GetQueuedAudioSize") ||
      !bind(audio.closeAudioDevice, "SDL_CloseAudioDevice")) {
    *why = "no sound (the SDL 2 found has no audio)";
    return nullptr;
  }
  loaded = true;
  return &audio;
}

constexpr int kDeviceSamples = 1024;
constexpr int kPollMilliseconds = 20;
constexpr int kStallMilliseconds = 2000;
constexpr int kMostExtraMilliseconds = 10000;

class SdlSoundDevice : public SoundDevice {
 public:
  ~SdlSoundDevice() override { close(); }

  bool open(int rate, std::string* why) override {
    sdl_ = LoadSdlAudio(why);
    if (sdl_ == nullptr) return false;
    if (sdl_->initSubSystem(SDL_INIT_AUDIO) != 0) {
      *why = std::string("no sound (") + sdl_->getError() + ")";
      return false;
    }
    started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceSamples;
    device_ = sdl_->openAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
      *why = std::string("no sound device (") + sdl_->getError() + ")";
      return false;
    }
    return true;
  }

  void queue(const std::vector<std::int16_t>& samples) override {
    sdl_->queueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0]));
    sdl_->pauseAudioDevice(device_, 0);
  }

  std::size_t queued() override { return sdl_->getQueuedAudioSize(device_) / sizeof(std::int16_t); }
  std::size_t deviceSamples() override { return kDeviceSamples; }
  void wait(int milliseconds) override { usleep(static_cast<useconds_t>(milliseconds) * 1000); }

  void close() override {
    if (device_ != 0) sdl_->closeAudioDevice(device_);
    device_ = 0;
    if (started_) sdl_->quitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
  }

 private:
  const SdlAudio* sdl_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;
};

}  // namespace

bool PlayToEnd(SoundDevice& device, const std::vector<std::int16_t>& samples, int rate, std::string* why) {
  if (!device.open(rate, why)) {
    device.close();
    return false;
  }
  device.queue(samples);
  // A sound server may take a second to start a stream; a device that takes nothing
  // for two seconds has stopped (a server that went away), and is let go.
  const long long length = static_cast<long long>(samples.size()) * 1000 / rate;
  std::size_t left = device.queued();
  long long waited = 0, still = 0;
  while (left > 0 && still < kStallMilliseconds && waited < length + kMostExtraMilliseconds) {
    device.wait(kPollMilliseconds);
    waited += kPollMilliseconds;
    const std::size_t now = device.queued();
    still = now < left ? 0 : still + kPollMilliseconds;
    left = now;
  }
  // The last samples taken are still in the device's own buffer.
  device.wait(static_cast<int>(static_cast<long long>(device.deviceSamples()) * 1000 / rate) + kPollMilliseconds);
  device.close();
  return true;
}

bool PlayToEnd(const std::vector<std::int16_t>& samples, int rate, std::string* why) {
  SdlSoundDevice device;
  return PlayToEnd(device, samples, rate, why);
}

}  // namespace j3
