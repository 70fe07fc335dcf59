// The wayland driver's reading of keys and double-clicks, against a table of cases.
#include "display/wayland/wayland_keys.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

using j3::DisplayKey;

// One row of the key table: a key's evdev code, the keysym given for it, and the DisplayKey the
// two must yield together. Both inputs are needed: the C rows give codes 46 and 23 with the same
// keysym and expect C, while the Azerty rows keep codes 2 and 8 but carry ampersand and egrave and
// still expect Digit1 and Digit7.
struct KeyCase {
  const char* name;
  std::uint32_t evdev;
  std::uint32_t sym;  // the first level's
  DisplayKey key;
};

// clang-format off
const KeyCase kKeys[] = {
  {"Tab",                 15, XKB_KEY_Tab,          DisplayKey::Tab},
  {"ShiftTabsFirstLevel", 15, XKB_KEY_ISO_Left_Tab, DisplayKey::Tab},
  {"Return",              28, XKB_KEY_Return,       DisplayKey::Enter},
  {"KeypadEnter",         96, XKB_KEY_KP_Enter,     DisplayKey::Enter},
  {"Escape",               1, XKB_KEY_Escape,       DisplayKey::Escape},
  {"Space",               57, XKB_KEY_space,        DisplayKey::Space},
  {"Left",               105, XKB_KEY_Left,         DisplayKey::Left},
  {"Down",               108, XKB_KEY_Down,         DisplayKey::Down},
  {"C",                   46, XKB_KEY_c,            DisplayKey::C},
  {"CWhereTheLayoutPutsIt", 23, XKB_KEY_c,          DisplayKey::C},   // Dvorak's C on QWERTY's I
  {"One",                  2, XKB_KEY_1,            DisplayKey::Digit1},
  {"Seven",                8, XKB_KEY_7,            DisplayKey::Digit7},
  {"AzertyOne",            2, XKB_KEY_ampersand,    DisplayKey::Digit1},
  {"AzertySeven",          8, XKB_KEY_egrave,       DisplayKey::Digit7},
  {"Eight",                9, XKB_KEY_8,            DisplayKey::Other},
  {"KeypadOne",           79, XKB_KEY_KP_End,       DisplayKey::Keypad1},  // Num Lock off
  {"KeypadFive",          76, XKB_KEY_KP_5,         DisplayKey::Keypad5},
  {"KeypadSeven",         71, XKB_KEY_KP_Home,      DisplayKey::Keypad7},
  {"KeypadEight",         72, XKB_KEY_KP_Up,        DisplayKey::Other},
  {"Letter",              30, XKB_KEY_a,            DisplayKey::Other},
  {"NoSymbol",           200, XKB_KEY_NoSymbol,     DisplayKey::Other},
};
// clang-format on

class WaylandKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WaylandKeys, AreReadAsTheProgramKnowsThem) {
  EXPECT_EQ(j3::KeyOfWayland(GetParam().evdev, GetParam().sym), GetParam().key);
}

// The row's name becomes the test's suffix, so it must be unique in the table and hold only
// letters, digits or underscores, which googletest requires.
INSTANTIATE_TEST_SUITE_P(Keys, WaylandKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& param) { return std::string(param.param.name); });

// Two presses: their times in milliseconds, and how far the second lies from the first in x and y.
struct ClickCase {
  const char* name;
  std::uint32_t firstMs, secondMs;
  int dx, dy;
  bool twice;
};

// Both limits are inclusive: AtTheLimit sits on each, and TooLate and TooFar go one past a single
// limit with the other well met. In the last row the 32-bit clock wraps between the presses;
// unsigned subtraction gives 0x10 - 0xFFFFFF00 = 0x110, or 272 ms.
const ClickCase kClicks[] = {
    {"SoonAndNear", 1000, 1300, 1, -2, true},
    {"AtTheLimit", 1000, 1000 + j3::kDoubleClickMs, j3::kDoubleClickDistance, 0, true},
    {"TooLate", 1000, 1001 + j3::kDoubleClickMs, 0, 0, false},
    {"TooFar", 1000, 1100, j3::kDoubleClickDistance + 1, 0, false},
    {"AcrossTheClocksWrap", 0xFFFFFF00u, 0x00000010u, 0, 0, true},
};

class WaylandClicks : public ::testing::TestWithParam<ClickCase> {};

// The first press is fixed at 50, 60, so a negative offset such as dy = -2 still gives a positive
// coordinate, 58.
TEST_P(WaylandClicks, PairIntoADoubleClickOnlySoonAndNear) {
  const ClickCase& c = GetParam();
  EXPECT_EQ(j3::IsDoubleClick(c.firstMs, 50, 60, c.secondMs, 50 + c.dx, 60 + c.dy), c.twice);
}

INSTANTIATE_TEST_SUITE_P(Clicks, WaylandClicks, ::testing::ValuesIn(kClicks),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
