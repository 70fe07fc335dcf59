#include "display/wayland/wayland_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>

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
  switch (sym) {
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return DisplayKey::Tab;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return DisplayKey::Enter;
    case XKB_KEY_Escape: return DisplayKey::Escape;
    case XKB_KEY_space: return DisplayKey::Space;
    case XKB_KEY_Left: return DisplayKey::Left;
    case XKB_KEY_Up: return DisplayKey::Up;
    case XKB_KEY_Right: return DisplayKey::Right;
    case XKB_KEY_Down: return DisplayKey::Down;
    case XKB_KEY_c:
    case XKB_KEY_C: return DisplayKey::C;
    default: break;
  }
  if (sym >= XKB_KEY_1 && sym <= XKB_KEY_7)
    return static_cast<DisplayKey>(static_cast<int>(DisplayKey::Digit1) + static_cast<int>(sym - XKB_KEY_1));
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
