// The keys the program tells apart, from an xkbcommon keysym: what the x11 and wayland
// drivers share; each adds the keypad as its own protocol names it.
#pragma once

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdint>

#include "display/display.h"

namespace j3 {

// Tab, Enter, Escape, Space, the arrows, C and the digits 1 to 7 of the main keys;
// Other for any other keysym.
inline DisplayKey KeyOfKeysym(std::uint32_t sym) {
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
  return DisplayKey::Other;
}

}  // namespace j3
