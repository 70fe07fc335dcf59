// Playing a row's sound as it comes: the device is opened for the first samples, plays
// while later ones are still being made, and is closed once the last has been heard;
// also when it stops playing, or cannot be opened. The sound is cut at the longest row's.
#include "speech/linux/sound_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kStep = 20;  // milliseconds between pumps, as the worker's

// Holds up to `capacity` samples and plays `kRate` of them each simulated second,
// after `startsAfter` milliseconds; `stalls` makes it play none.
class FakeDevice : public j3::SoundDevice {
 public:
  bool opens = true;
  bool stalls = false;
  long long startsAfter = 0;
  std::size_t capacity = 4410;
  int opened = 0, closed = 0;
  std::size_t held = 0, played = 0, written = 0;
  long long now = 0, closedAt = -1, emptiedAt = -1;

  bool open(int, std::string* why) override {
    ++opened;
    if (!opens) *why = "no device";
    return opens;
  }
  long write(const std::int16_t*, std::size_t count, std::string*) override {
    const std::size_t taken = std::min(count, capacity - held);
    held += taken;
    written += taken;
    return static_cast<long>(taken);
  }
  void flush() override {}
  std::size_t unplayed() override { return held; }
  void close() override {
    ++closed;
    closedAt = now;
  }
  void advance(int milliseconds) {
    now += milliseconds;
    if (stalls || now <= startsAfter) return;
    const std::size_t taken = std::min(held, static_cast<std::size_t>(kRate) * milliseconds / 1000);
    held -= taken;
    played += taken;
    if (held == 0 && taken > 0) emptiedAt = now;
  }
};

// The worker's loop, on the device's clock: pump, and close once heard or failed.
bool PlayOut(FakeDevice& device, j3::SoundStream& stream, std::string* why, long long most = 60000) {
  bool playing = true;
  while (device.now < most && (playing = stream.pump(device.now, why)) && !stream.heard()) device.advance(kStep);
  stream.close();
  return playing;
}

std::vector<std::int16_t> Seconds(double seconds) {
  return std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate), 7);
}

TEST(SoundStream, ClosesTheDeviceOnceTheLastSampleHasPlayed) {
  FakeDevice device;
  j3::SoundStream stream(device);
  std::string why;
  ASSERT_TRUE(stream.open(kRate, &why)) << why;
  const std::vector<std::int16_t> samples = Seconds(1);
  stream.add(samples.data(), samples.size());
  stream.end();
  ASSERT_TRUE(PlayOut(device, stream, &why)) << why;
  EXPECT_EQ(device.played, samples.size());
  EXPECT_EQ(device.opened, 1);
  EXPECT_EQ(device.closed, 1);
  ASSERT_GE(device.emptiedAt, 0);
  EXPECT_GE(device.closedAt, device.emptiedAt);
  EXPECT_LE(device.closedAt, device.emptiedAt + 200) << "closed " << device.closedAt - device.emptiedAt << " ms late";
}

// espeak-ng makes the Tamil while the English is heard.
TEST(SoundStream, PlaysWhileLaterSamplesAreStillComing) {
  FakeDevice device;
  j3::SoundStream stream(device);
  std::string why;
  ASSERT_TRUE(stream.open(kRate, &why));
  const std::vector<std::int16_t> english = Seconds(0.5), tamil = Seconds(1);
  stream.add(english.data(), english.size());
  // espeak-ng still busy for three seconds: waiting for it is no stall of the device.
  for (int step = 0; step < 3000 / kStep; ++step) {
    ASSERT_TRUE(stream.pump(device.now, &why)) << why;
    device.advance(kStep);
  }
  EXPECT_EQ(device.played, english.size()) << "nothing was heard before the last sample came";
  EXPECT_FALSE(stream.heard());
  stream.add(tamil.data(), tamil.size());
  stream.end();
  ASSERT_TRUE(PlayOut(device, stream, &why)) << why;
  EXPECT_EQ(device.played, english.size() + tamil.size());
  EXPECT_EQ(device.closed, 1);
}

TEST(SoundStream, ClosesADeviceThatStopsPlaying) {
  FakeDevice device;
  device.stalls = true;
  j3::SoundStream stream(device);
  std::string why;
  ASSERT_TRUE(stream.open(kRate, &why));
  const std::vector<std::int16_t> samples = Seconds(1);
  stream.add(samples.data(), samples.size());
  stream.end();
  EXPECT_FALSE(PlayOut(device, stream, &why));
  EXPECT_EQ(why, "the sound device stopped playing");
  EXPECT_EQ(device.closed, 1);
  EXPECT_LE(device.closedAt, 2000 + 200) << "two seconds without progress";
}

// A sound server's stream may start a second late: the sound is still played whole.
TEST(SoundStream, WaitsForAStreamThatStartsLate) {
  FakeDevice device;
  device.startsAfter = 1500;
  j3::SoundStream stream(device);
  std::string why;
  ASSERT_TRUE(stream.open(kRate, &why));
  const std::vector<std::int16_t> samples = Seconds(2);
  stream.add(samples.data(), samples.size());
  stream.end();
  ASSERT_TRUE(PlayOut(device, stream, &why)) << why;
  EXPECT_EQ(device.played, samples.size());
  EXPECT_GE(device.closedAt, device.emptiedAt);
}

// Whatever espeak-ng makes, the device plays at most the longest row's sound.
TEST(SoundStream, CutsTheSoundAtTheLongestRow) {
  FakeDevice device;
  j3::SoundStream stream(device);
  std::string why;
  ASSERT_TRUE(stream.open(kRate, &why));
  const std::vector<std::int16_t> second = Seconds(1);
  for (int s = 0; s < 3 * j3::kMostSoundSeconds; ++s) stream.add(second.data(), second.size());
  stream.end();
  EXPECT_TRUE(stream.cut());
  ASSERT_TRUE(PlayOut(device, stream, &why)) << why;
  EXPECT_EQ(device.played, static_cast<std::size_t>(kRate) * j3::kMostSoundSeconds);
}

TEST(SoundStream, SaysWhyWhenThereIsNoDevice) {
  FakeDevice device;
  device.opens = false;
  j3::SoundStream stream(device);
  std::string why;
  EXPECT_FALSE(stream.open(kRate, &why));
  EXPECT_EQ(why, "no device");
  EXPECT_EQ(device.closed, 1);
  const std::vector<std::int16_t> samples = Seconds(0.1);
  stream.add(samples.data(), samples.size());
  EXPECT_FALSE(stream.pump(0, &why));
  EXPECT_EQ(device.written, 0u);
}

}  // namespace
