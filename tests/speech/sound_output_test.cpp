// Playing a row to its end: the device is closed once the last sample has been
// played, and also when it stops taking samples or cannot be opened.
#include "speech/linux/sound_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes `rate` samples each simulated second while it plays, after `startsAfter`
// milliseconds; `stalls` makes it take none.
class FakeDevice : public j3::SoundDevice {
 public:
  bool opens = true;
  bool stalls = false;
  long long startsAfter = 0;
  int opened = 0, closed = 0;
  std::size_t queuedSamples = 0, played = 0;
  long long now = 0, closedAt = -1, drainedAt = -1;
  int rate = 0;

  bool open(int r, std::string* why) override {
    ++opened;
    rate = r;
    if (!opens) *why = "no device";
    return opens;
  }
  void queue(const std::vector<std::int16_t>& samples) override { queuedSamples += samples.size(); }
  std::size_t queued() override { return queuedSamples; }
  std::size_t deviceSamples() override { return 1000; }
  void wait(int milliseconds) override {
    now += milliseconds;
    if (stalls || now <= startsAfter) return;
    const std::size_t taken = std::min(queuedSamples, static_cast<std::size_t>(rate) * milliseconds / 1000);
    queuedSamples -= taken;
    played += taken;
    if (queuedSamples == 0 && drainedAt < 0) drainedAt = now;
  }
  void close() override {
    ++closed;
    closedAt = now;
  }
};

TEST(PlayToEnd, ClosesTheDeviceOnceTheLastSampleHasPlayed) {
  FakeDevice device;
  const std::vector<std::int16_t> samples(22050, 7);  // one second
  std::string why;
  ASSERT_TRUE(j3::PlayToEnd(device, samples, 22050, &why)) << why;
  EXPECT_EQ(device.played, samples.size());
  EXPECT_EQ(device.opened, 1);
  EXPECT_EQ(device.closed, 1);
  // After the queue ran dry, the device's own buffer still plays; then it closes.
  ASSERT_GE(device.drainedAt, 0);
  EXPECT_GE(device.closedAt, device.drainedAt + 1000 * 1000 / 22050);
  EXPECT_LE(device.closedAt, device.drainedAt + 200) << "closed " << device.closedAt - device.drainedAt << " ms late";
}

TEST(PlayToEnd, ClosesADeviceThatStopsTakingSamples) {
  FakeDevice device;
  device.stalls = true;
  std::string why;
  EXPECT_TRUE(j3::PlayToEnd(device, std::vector<std::int16_t>(22050, 1), 22050, &why));
  EXPECT_EQ(device.closed, 1);
  EXPECT_LE(device.closedAt, 2000 + 200) << "two seconds without progress";
}

// A sound server's stream may start a second late: the sound is still played whole.
TEST(PlayToEnd, WaitsForAStreamThatStartsLate) {
  FakeDevice device;
  device.startsAfter = 1500;
  const std::vector<std::int16_t> samples(22050 * 2, 7);  // two seconds
  std::string why;
  ASSERT_TRUE(j3::PlayToEnd(device, samples, 22050, &why));
  EXPECT_EQ(device.played, samples.size());
  EXPECT_GE(device.closedAt, device.drainedAt);
}

TEST(PlayToEnd, SaysWhyWhenThereIsNoDevice) {
  FakeDevice device;
  device.opens = false;
  std::string why;
  EXPECT_FALSE(j3::PlayToEnd(device, std::vector<std::int16_t>(100, 1), 22050, &why));
  EXPECT_EQ(why, "no device");
  EXPECT_EQ(device.closed, 1);
  EXPECT_EQ(device.played, 0u);
}

}  // namespace
