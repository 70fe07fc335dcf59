// A workspace round trip under the window managers Linux desktops ship: with a window
// of the menu open, the user goes to another workspace and back, and every window of
// the program is back as it was, shown and not iconified.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "resources/dialogs/dialogs.h"
#include "tests/support/wait.h"
#include "tests/support/x_desktop.h"
#include "tests/tutor/window_test_support.h"

using namespace j3;

namespace {

using Clock = std::chrono::steady_clock;
constexpr Milliseconds kWait{10000};

std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

std::pair<int, int> Centre(const DialogTemplate& layout, int id) {
  const POINT p = ControlCentre(layout, id);
  return {p.x, p.y};
}

struct ManagerCase {
  const char* name;
  std::vector<std::string> command;
  int menuButton;  // the window open during the trip: 101 active voice, 104 About
};

void PrintTo(const ManagerCase& c, std::ostream* os) { *os << c.name; }

class WorkspaceRoundTrip : public ::testing::TestWithParam<ManagerCase> {
 protected:
  std::string WmState(const std::string& id) {
    const CommandResult result = RunCommand({"xprop", "-id", id, "WM_STATE"}, server_->environment(), kWait);
    if (result.out.find("Iconic") != std::string::npos) return "Iconic";
    if (result.out.find("Normal") != std::string::npos) return "Normal";
    return "none";
  }
  bool Wmctrl(std::vector<std::string> args) {
    args.insert(args.begin(), "wmctrl");
    return RunCommand(args, server_->environment(), kWait).exitCode == 0;
  }
  std::unique_ptr<XServer> server_;
};

TEST_P(WorkspaceRoundTrip, EveryWindowComesBackAsItWas) {
  const ManagerCase& c = GetParam();
  for (const std::string& tool :
       {c.command[0], std::string("Xvfb"), std::string("xdotool"), std::string("xprop"), std::string("wmctrl")})
    if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
  server_ = std::make_unique<XServer>();
  ASSERT_TRUE(server_->ready());
  Desktop desktop(server_->environment(), std::string("e2e_workspace_") + c.name);
  // No session bus and settings kept in memory: the GNOME-family managers start without one.
  Environment environment = server_->environment();
  environment.push_back("GSETTINGS_BACKEND=memory");
  environment.push_back("DBUS_SESSION_BUS_ADDRESS");
  ChildProcess manager(ManagerCommand(c.command), environment);
  ASSERT_TRUE(desktop.waitForManager(kWait)) << c.name << " did not start: " << manager.standardError();
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Wmctrl({"-n", "2"}) && Wmctrl({"-d"}) &&
               RunCommand({"wmctrl", "-d"}, server_->environment(), kWait).out.find("\n1 ") != std::string::npos;
      },
      kWait))
      << "no second workspace";

  ChildProcess program({Program()}, server_->environment());
  const std::vector<std::string> windows{"--pid", std::to_string(program.pid())};
  std::optional<ScreenWindow> menu = desktop.waitForWindow(windows, {}, kWait);
  ASSERT_TRUE(menu) << "no menu " << desktop.evidence(program, "no_menu");
  const auto [x, y] = Centre(MAINDLG, c.menuButton);
  // Some managers place the menu a moment after they map it: clicked once it stands.
  ASSERT_TRUE(WaitUntil(
      [&] {
        std::optional<ScreenWindow> now = desktop.geometry(menu->id);
        if (!now || now->x != menu->x || now->y != menu->y) {
          if (now) menu = now;
          return false;
        }
        return true;
      },
      kWait));
  ASSERT_TRUE(desktop.movePointer(menu->x + x, menu->y + y));
  ASSERT_TRUE(desktop.click());
  std::optional<ScreenWindow> opened = desktop.waitForWindow(windows, {menu->id}, kWait);
  ASSERT_TRUE(opened) << "the window did not open " << desktop.evidence(program, "not_opened");

  ASSERT_TRUE(Wmctrl({"-s", "1"}));
  // Gone from the screen: iconified as ICCCM says, or unmapped as some managers leave it.
  EXPECT_TRUE(WaitUntil([&] { return desktop.visibleWindows(windows).empty(); }, kWait))
      << "still shown on the other workspace";
  ASSERT_TRUE(Wmctrl({"-s", "0"}));
  const bool back = WaitUntil(
      [&] {
        const std::vector<std::string> shown = desktop.visibleWindows(windows);
        return std::find(shown.begin(), shown.end(), menu->id) != shown.end() &&
               std::find(shown.begin(), shown.end(), opened->id) != shown.end() && WmState(menu->id) == "Normal" &&
               WmState(opened->id) == "Normal";
      },
      kWait);
  EXPECT_TRUE(back) << "after the trip: menu " << WmState(menu->id) << ", window " << WmState(opened->id) << " "
                    << desktop.evidence(program, "after_trip");
  EXPECT_TRUE(program.running());
}

const ManagerCase kManagers[] = {
    {"MarcoWithAbout", {"marco", "--replace", "--no-composite"}, IDC_ABOUT},
    {"MarcoWithActiveVoice", {"marco", "--replace", "--no-composite"}, IDC_ACTIVE_VOICE},
    {"MetacityWithAbout", {"metacity", "--replace", "--no-composite"}, IDC_ABOUT},
    {"OpenboxWithAbout", {"openbox"}, IDC_ABOUT},
    {"FluxboxWithAbout", {"fluxbox"}, IDC_ABOUT},
    {"IcewmWithAbout", {"icewm"}, IDC_ABOUT},
};

INSTANTIATE_TEST_SUITE_P(Managers, WorkspaceRoundTrip, ::testing::ValuesIn(kManagers),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
