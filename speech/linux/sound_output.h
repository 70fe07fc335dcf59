// Playing one row's sound to its end and closing the device after it, so that a
// tense window left open after listening runs no audio thread and keeps no stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace j3 {

// A sound device as PlayToEnd uses it; SDL's audio in the program, a fake in tests.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the device for 16-bit mono at rate; false, with why, when there is none.
  virtual bool open(int rate, std::string* why) = 0;
  virtual void queue(const std::vector<std::int16_t>& samples) = 0;
  // Samples queued and not yet handed to the device.
  virtual std::size_t queued() = 0;
  // The samples the device itself holds while it plays them.
  virtual std::size_t deviceSamples() = 0;
  virtual void wait(int milliseconds) = 0;
  virtual void close() = 0;
};

// Opens the device, plays the samples, waits until they have been played and closes
// the device; a device that takes no samples for two seconds is closed then, and
// none is kept open longer than the sound and ten seconds more.
bool PlayToEnd(SoundDevice& device, const std::vector<std::int16_t>& samples, int rate, std::string* why);
// The same through SDL's audio.
bool PlayToEnd(const std::vector<std::int16_t>& samples, int rate, std::string* why);

}  // namespace j3
