// Playing one row's sound while espeak-ng still makes it: the device is opened for the
// first samples, given what it takes as more come, and closed once the last has been
// heard, so that a tense window left open after listening keeps no stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace j3 {

// No row is longer than this: the longest, a passive row with its Tamil, takes five
// seconds. Voice data that makes more (a rate or a length it lies about) is cut here.
inline constexpr int kMostSoundSeconds = 20;

// A sound device as SoundStream uses it; ALSA's in the program, a fake in tests.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the device for 16-bit mono at rate; false, with why, when there is none.
  virtual bool open(int rate, std::string* why) = 0;
  // Hands over as many of the samples as the device takes now, without waiting: how
  // many, or -1, with why, when the device has failed.
  virtual long write(const std::int16_t* samples, std::size_t count, std::string* why) = 0;
  // No samples will follow: what the device holds is played even if it is little.
  virtual void flush() = 0;
  // Samples handed over that have not been heard yet.
  virtual std::size_t unplayed() = 0;
  virtual void close() = 0;
};

// ALSA's default device (libasound.so.2, loaded when a row's sound begins).
std::unique_ptr<SoundDevice> CreateAlsaDevice();

class SoundStream {
 public:
  explicit SoundStream(SoundDevice& device) : device_(device) {}
  ~SoundStream() { close(); }
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  bool open(int rate, std::string* why);
  bool opened() const { return open_; }
  // Samples to play after those before; any past kMostSoundSeconds are dropped.
  void add(const std::int16_t* samples, std::size_t count);
  // The last sample has come.
  void end();
  // Hands the device what it takes; now is in milliseconds, on any clock. False, with
  // why, when the device failed or has played nothing for two seconds while it had
  // sound to play (a server that went away).
  bool pump(long long now, std::string* why);
  // Ended, and every sample has been heard.
  bool heard();
  // Samples were dropped at kMostSoundSeconds.
  bool cut() const { return cut_; }
  void close();

 private:
  SoundDevice& device_;
  bool open_ = false, ended_ = false, cut_ = false, flushed_ = false;
  std::size_t most_ = 0;
  std::vector<std::int16_t> samples_;
  std::size_t written_ = 0;
  std::size_t heardSoFar_ = 0;
  long long progressAt_ = -1;
};

}  // namespace j3
