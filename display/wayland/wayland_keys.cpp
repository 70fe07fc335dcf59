#include "display/wayland/wayland_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>

#include "display/xkb_keys.h"

namespace j3 {

namespace {

// <linux/input-event-codes.h>: the main row's 1 to 7 are 2 to 8; the keypad's are
// scattered over its three rows.
constexpr std::uint32_t kMainRowOne = 2;
constexpr std::uint32_t kKeypadDigits[] = {79, 80, 81, 75, 76, 77, 71};  // KP1 .. KP7
constexpr std::uint32_t kKeypadEnter = 96;

}  // namespace

DisplayKey KeyOfWayland(std::uint32_t evdevKey, std::uint32_t sym) {
  for (int i = 0; i < 7; ++i)
    if (evdevKey == kKeypadDigits[i]) return static_cast<DisplayKey>(static_cast<int>(DisplayKey::Keypad1) + i);
  if (evdevKey == kKeypadEnter) return DisplayKey::Enter;
  if (const DisplayKey key = KeyOfKeysym(sym); key != DisplayKey::Other) return key;
  const bool digitThere = sym >= XKB_KEY_0 && sym <= XKB_KEY_9;
  if (!digitThere && evdevKey >= kMainRowOne && evdevKey < kMainRowOne + 7)
    return static_cast<DisplayKey>(static_cast<int>(DisplayKey::Digit1) + static_cast<int>(evdevKey - kMainRowOne));
  return DisplayKey::Other;
}

bool IsDoubleClick(std::uint32_t firstMs, int firstX, int firstY, std::uint32_t secondMs, int secondX, int secondY) {
  // The compositor's clock wraps; the difference in unsigned arithmetic does not mind.
  return secondMs - firstMs <= kDoubleClickMs && std::abs(secondX - firstX) <= kDoubleClickDistance &&
         std::abs(secondY - firstY) <= kDoubleClickDistance;
}

}  // namespace j3
