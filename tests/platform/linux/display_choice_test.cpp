// Which display driver the environment chooses, against a table of environments.
#include "platform/linux/display_choice.h"

#include <gtest/gtest.h>

namespace {

struct ChoiceCase {
  const char* name;
  // In these three fields nullptr stands for a variable that is not set and "" for one set to
  // nothing; the table expects the same choice from both.
  const char* forced;  // J3_DISPLAY_DRIVER
  const char* display;
  const char* wayland;
  DisplayDriver driver;
  // When true, forced must not be null, since the test looks for it in the message, and driver is
  // not compared.
  bool error = false;
};

// Without a forced name, a display wins over Wayland when both are set, and X11 is also the choice
// when neither is. A forced name decides even where its own variable is missing, as in ForcedX11.
const ChoiceCase kChoices[] = {
    {"X11Alone", nullptr, ":0", nullptr, DisplayDriver::X11},
    {"XwaylandBesideWayland", nullptr, ":0", "wayland-0", DisplayDriver::X11},
    {"WaylandAlone", nullptr, nullptr, "wayland-0", DisplayDriver::Wayland},
    {"EmptyDisplayIsUnset", nullptr, "", "wayland-0", DisplayDriver::Wayland},
    {"NeitherGoesToX11ToSaySo", nullptr, nullptr, nullptr, DisplayDriver::X11},
    {"EmptyWaylandIsUnset", nullptr, nullptr, "", DisplayDriver::X11},
    {"ForcedWayland", "wayland", ":0", "wayland-0", DisplayDriver::Wayland},
    {"ForcedX11", "x11", nullptr, "wayland-0", DisplayDriver::X11},
    {"ForcedSdl", "sdl", nullptr, "wayland-0", DisplayDriver::Sdl},
    {"EmptyForcesNothing", "", nullptr, "wayland-0", DisplayDriver::Wayland},
    {"UnknownName", "xcb", ":0", nullptr, DisplayDriver::X11, true},
};

class DisplayChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DisplayChoice, FollowsTheSessionUnlessForced) {
  const ChoiceCase& c = GetParam();
  const DisplayDriverChoice choice = ChooseDisplayDriver(c.forced, c.display, c.wayland);
  EXPECT_EQ(!choice.error.empty(), c.error) << choice.error;
  if (c.error) {
    // The message must repeat the unknown name, so that the user can see what was refused.
    EXPECT_NE(choice.error.find(c.forced), std::string::npos) << choice.error;
  } else {
    EXPECT_EQ(choice.driver, c.driver);
  }
}

INSTANTIATE_TEST_SUITE_P(Environments, DisplayChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
