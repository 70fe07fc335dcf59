#include "speech/linux/sound_output.h"

#include <SDL.h>

namespace j3 {

namespace {

constexpr int kDeviceSamples = 1024;
constexpr int kPollMilliseconds = 20;
constexpr int kStallMilliseconds = 2000;
constexpr int kMostExtraMilliseconds = 10000;

class SdlSoundDevice : public SoundDevice {
 public:
  ~SdlSoundDevice() override { close(); }

  bool open(int rate, std::string* why) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      *why = std::string("no sound (") + SDL_GetError() + ")";
      return false;
    }
    started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceSamples;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
      *why = std::string("no sound device (") + SDL_GetError() + ")";
      return false;
    }
    return true;
  }

  void queue(const std::vector<std::int16_t>& samples) override {
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0]));
    SDL_PauseAudioDevice(device_, 0);
  }

  std::size_t queued() override { return SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t); }
  std::size_t deviceSamples() override { return kDeviceSamples; }
  void wait(int milliseconds) override { SDL_Delay(static_cast<Uint32>(milliseconds)); }

  void close() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
  }

 private:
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
