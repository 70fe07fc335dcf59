// The keys the program knows, from what a Wayland keyboard says of a key: its evdev
// code and the keysym of its first level in the seat's keymap (xkbcommon).
#pragma once

#include <cstdint>

#include "display/display.h"

namespace j3 {

// The keypad's digits by their place (with or without Num Lock, as the program reads
// rows with either); the rest by the layout's own symbol, the main row's digits by
// their place where the layout puts something else there (AZERTY's first level).
DisplayKey KeyOfWayland(std::uint32_t evdevKey, std::uint32_t firstLevelKeysym);

// Whether a second press makes a double-click of the first: soon enough (within
// kDoubleClickMs of it) and near enough (kDoubleClickDistance pixels each way).
inline constexpr std::uint32_t kDoubleClickMs = 500;
inline constexpr int kDoubleClickDistance = 4;
bool IsDoubleClick(std::uint32_t firstMs, int firstX, int firstY, std::uint32_t secondMs, int secondX, int secondY);

}  // namespace j3
