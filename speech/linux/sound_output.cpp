#include "speech/linux/sound_output.h"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>

#include "speech/linux/alsa_calls.h"

namespace j3 {

namespace {

// A sound server may take a second to start a stream; a device that plays nothing for
// two seconds while it has sound has stopped, and is let go.
constexpr long long kStallMilliseconds = 2000;

// ---- ALSA's default device ----------------------------------------------------

constexpr const char* kAlsaLibrary = "libasound.so.2";
// The device's own buffer: enough that a busy machine does not starve it, little
// enough that a new row or a closed window silences it at once.
constexpr unsigned kLatencyMicroseconds = 200000;

class AlsaDevice : public SoundDevice {
 public:
  ~AlsaDevice() override { close(); }

  bool open(int rate, std::string* why) override {
    if (!Load(why)) return false;
    // Non-blocking: a device another program holds, or a server that does not answer,
    // must not stall the row.
    int error = alsa_.open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (error >= 0)
      error = alsa_.setParams(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, static_cast<unsigned>(rate),
                              1, kLatencyMicroseconds);
    if (error < 0) {
      *why = std::string("no sound device (ALSA: ") + alsa_.strerror(error) + ")";
      return false;
    }
    return true;
  }

  long write(const std::int16_t* samples, std::size_t count, std::string* why) override {
    const snd_pcm_sframes_t written = alsa_.writei(pcm_, samples, count);
    if (written >= 0) return written;
    if (written == -EAGAIN) return 0;
    // An underrun (a busy machine) or a suspended device is taken up again.
    const int error = alsa_.recover(pcm_, static_cast<int>(written), 1);
    if (error >= 0) return 0;
    *why = std::string("the sound device failed (ALSA: ") + alsa_.strerror(error) + ")";
    return -1;
  }

  // A sound shorter than the buffer would never reach the start threshold.
  void flush() override {
    snd_pcm_sframes_t held = 0;
    if (alsa_.state(pcm_) == SND_PCM_STATE_PREPARED && alsa_.delay(pcm_, &held) == 0 && held > 0) alsa_.start(pcm_);
  }

  std::size_t unplayed() override {
    const snd_pcm_state_t state = alsa_.state(pcm_);
    if (state != SND_PCM_STATE_RUNNING && state != SND_PCM_STATE_PREPARED && state != SND_PCM_STATE_DRAINING)
      return 0;  // an underrun after the last sample: all of it was played
    snd_pcm_sframes_t held = 0;
    return alsa_.delay(pcm_, &held) == 0 && held > 0 ? static_cast<std::size_t>(held) : 0;
  }

  void close() override {
    if (pcm_ == nullptr) return;
    alsa_.drop(pcm_);
    alsa_.close(pcm_);
    pcm_ = nullptr;
  }

 private:
  bool Load(std::string* why) {
    if (library_ == nullptr) library_ = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
      *why = "no sound (ALSA's libasound.so.2 is not installed)";
      return false;
    }
    if (!alsa_.Bind([this](const char* name) { return dlsym(library_, name); })) {
      *why = "no sound (libasound.so.2 lacks the calls it should have)";
      return false;
    }
    return true;
  }

  void* library_ = nullptr;  // kept: the worker ends soon after its one row
  AlsaCalls alsa_;
  snd_pcm_t* pcm_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundDevice> CreateAlsaDevice() { return std::make_unique<AlsaDevice>(); }

// ---- one row's sound ------------------------------------------------------------

bool SoundStream::open(int rate, std::string* why) {
  most_ = static_cast<std::size_t>(rate) * kMostSoundSeconds;
  open_ = device_.open(rate, why);
  if (!open_) device_.close();
  return open_;
}

void SoundStream::add(const std::int16_t* samples, std::size_t count) {
  if (samples_.size() + count > most_) {
    count = most_ - samples_.size();
    cut_ = true;
  }
  samples_.insert(samples_.end(), samples, samples + count);
}

void SoundStream::end() { ended_ = true; }

bool SoundStream::pump(long long now, std::string* why) {
  if (!open_) return false;
  if (written_ < samples_.size()) {
    const long taken = device_.write(samples_.data() + written_, samples_.size() - written_, why);
    if (taken < 0) return false;
    written_ += static_cast<std::size_t>(taken);
  }
  if (ended_ && written_ == samples_.size() && !flushed_) {
    device_.flush();
    flushed_ = true;
  }
  const std::size_t unplayed = device_.unplayed();
  const std::size_t heardSoFar = written_ - std::min(unplayed, written_);
  // A device that has taken everything so far may be waiting for more before it starts:
  // until the last sample has come, that is espeak-ng's time, not a stall of the device's.
  const bool waiting = written_ == samples_.size() && (!ended_ || unplayed == 0);
  if (progressAt_ < 0 || heardSoFar > heardSoFar_ || waiting) progressAt_ = now;
  heardSoFar_ = heardSoFar;
  if (now - progressAt_ >= kStallMilliseconds) {
    *why = "the sound device stopped playing";
    return false;
  }
  return true;
}

bool SoundStream::heard() { return open_ && ended_ && written_ == samples_.size() && device_.unplayed() == 0; }

void SoundStream::close() {
  if (open_) device_.close();
  open_ = false;
}

}  // namespace j3
