// The real program in the sessions Linux desktops give it: a Wayland session (weston,
// with and without Xwayland), a display of 30 or 8 bits, an X server without a session
// bus, a screen saver that must still start, workspaces that come back as they were
// under the window managers desktops ship, and a click right after a window closed
// under a held button.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/scrnsaver.h>

#include "resources/dialogs/dialogs.h"
#include "tests/support/wait.h"
#include "tests/support/wayland_session.h"
#include "tests/support/x_desktop.h"
#include "tests/tutor/window_test_support.h"

using namespace j3;

namespace {

using Clock = std::chrono::steady_clock;

constexpr Milliseconds kWait{10000};
constexpr int kFrame = 3;
constexpr int kTitleStripBitmap = 216;

std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

struct Point {
  int x = 0, y = 0;
};

// The centre of a control, in its window's pixels, frame included.
Point Centre(const DialogTemplate& layout, int id) {
  const POINT p = ControlCentre(layout, id);
  return {p.x, p.y};
}

std::string PngPrefix() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return "e2e_session_" + name;
}

// Equal but for what a 16-bit screen drops of each channel.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
  return true;
}

// Where the screen shows the main menu's title strip as it is drawn at 1x (its first
// 300 columns, left of the frame faces): the window's top-left corner, frame included.
std::optional<Point> FindMenu(const Screenshot& screen) {
  static const Picture strip = EmbeddedPicture(kTitleStripBitmap);
  const int columns = std::min(300, strip.width);
  const int rows = strip.height;
  const std::uint32_t first = strip.at(0, 0);
  for (int y = 0; y + rows <= screen.height; ++y)
    for (int x = 0; x + columns <= screen.width; ++x) {
      if (!Near(screen.pixel(x, y), first)) continue;
      bool same = true;
      for (int row = 0; row < rows && same; row += 3)
        for (int column = 0; column < columns && same; ++column)
          same = Near(screen.pixel(x + column, y + row), strip.at(column, row));
      if (same) return Point{x - kFrame, y - kFrame};
    }
  return std::nullopt;
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// ---- a Wayland session ---------------------------------------------------------------

// Weston with Xwayland, on an Xvfb of its own through weston's X11 back end
// (tests/support/wayland_session.h). The test's hands and eyes are on the Xvfb, which
// shows weston's output at its top-left corner and hands weston the pointer.
WestonOptions WithXwayland() {
  WestonOptions options;
  options.xwayland = true;
  return options;
}

struct WaylandCase {
  const char* name;
  bool withX;  // DISPLAY set too, as GNOME, Plasma and sway set it
};

class TutorInAWaylandSession : public ::testing::TestWithParam<WaylandCase> {};

TEST_P(TutorInAWaylandSession, TheMenuIsDrawnDragsTakesClicksAndExitEndsItWithZero) {
  for (const char* tool : {"weston", "Xwayland", "Xvfb", "xdotool", "import"})
    if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
  WestonSession session(WithXwayland());
  ASSERT_TRUE(session.ready()) << "weston did not start: " << session.log();
  Desktop desktop(session.outer().environment(), PngPrefix());
  ChildProcess program({Program()}, session.environment(GetParam().withX));
  ASSERT_TRUE(program.started());

  std::optional<Point> menu;
  std::optional<Screenshot> screen;
  ASSERT_TRUE(WaitUntil(
      [&] {
        screen = desktop.grab();
        if (screen) menu = FindMenu(*screen);
        return menu.has_value() || !program.running();
      },
      kWait))
      << "no menu within the wait (screenshot " << (screen ? desktop.savePng(*screen, "screen") : "none") << ")";
  ASSERT_TRUE(menu) << "the program ended: " << program.standardError();
  // With DISPLAY set, through Xwayland: its windows are X windows there.
  const CommandResult xWindows =
      RunCommand({"xdotool", "search", "--pid", std::to_string(program.pid())}, session.xwaylandEnvironment(), kWait);
  EXPECT_EQ(xWindows.exitCode == 0 && !xWindows.out.empty(), GetParam().withX) << xWindows.out;

  // Over Exit, the button lights: the pointer reaches the window through the compositor.
  const Point exit = Centre(MAINDLG, IDC_MENU_EXIT);
  auto exitFace = [&](const Screenshot& shot, Point at) {
    std::vector<std::uint32_t> face;
    for (int y = -6; y <= 6; ++y)
      for (int x = -18; x <= 18; ++x) face.push_back(shot.pixel(at.x + exit.x + x, at.y + exit.y + y));
    return face;
  };
  const std::vector<std::uint32_t> dark = exitFace(*screen, *menu);
  // Weston's X11 back end follows the pointer from where it first saw it: from the
  // corner, in steps, it arrives where it was sent.
  ASSERT_TRUE(desktop.movePointer(0, 0));
  if (!GetParam().withX) {
    // The minimise face first: on Wayland the window stays, rather than leave for good
    // on a compositor that has no way back (weston's shell has none).
    const Point minimise = Centre(MAINDLG, IDC_MENU_MINIMISE);
    ASSERT_TRUE(desktop.movePointer(menu->x + minimise.x - 20, menu->y + minimise.y));
    ASSERT_TRUE(desktop.movePointer(menu->x + minimise.x, menu->y + minimise.y));
    ASSERT_TRUE(desktop.click());
  }
  if (!GetParam().withX) {
    // The title strip drags the window through the compositor (weston places X
    // windows itself and takes no move from one); the click after the drag, on Exit,
    // is the first that reaches the program since.
    const int dy = menu->y > 300 ? -120 : 120;
    ASSERT_TRUE(desktop.movePointer(menu->x + 60, menu->y + 10));
    ASSERT_TRUE(desktop.pressButton());
    ASSERT_TRUE(desktop.movePointer(menu->x + 60, menu->y + 10 + dy / 2));
    ASSERT_TRUE(desktop.movePointer(menu->x + 60, menu->y + 10 + dy));
    ASSERT_TRUE(desktop.releaseButton());
    ASSERT_TRUE(desktop.movePointer(menu->x + 60, menu->y + 10 + dy + 60));  // off the strip it looks for
    const Point from = *menu;
    ASSERT_TRUE(WaitUntil(
        [&] {
          std::optional<Screenshot> now = desktop.grab();
          menu = now ? FindMenu(*now) : std::nullopt;
          return menu && menu->y == from.y + dy;
        },
        kWait))
        << "the strip did not drag the window by " << dy << "; it is at "
        << (menu ? std::to_string(menu->x) + ", " + std::to_string(menu->y) : "no place") << ", was " << from.x << ", "
        << from.y;
    EXPECT_EQ(menu->x, from.x);
  }
  ASSERT_TRUE(desktop.movePointer(menu->x + exit.x - 20, menu->y + exit.y));
  ASSERT_TRUE(desktop.movePointer(menu->x + exit.x, menu->y + exit.y));
  const bool lit = WaitUntil(
      [&] {
        std::optional<Screenshot> now = desktop.grab();
        std::optional<Point> still = now ? FindMenu(*now) : std::nullopt;
        return still && exitFace(*now, *still) != dark;
      },
      kWait);
  EXPECT_TRUE(lit) << "Exit did not light under the pointer";
  ASSERT_TRUE(desktop.click());
  const std::optional<int> code = program.waitExit(kWait);
  ASSERT_TRUE(code) << "Exit did not end the program";
  EXPECT_EQ(*code, 0);
  // Nothing of our own start-up on standard error (SDL's decoration plugins and the
  // empty Compose table once wrote there).
  EXPECT_EQ(program.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, TutorInAWaylandSession,
                         ::testing::Values(WaylandCase{"WithXwayland", true}, WaylandCase{"WaylandOnly", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TutorInAWaylandSessionOnly, AWindowWithoutASurfaceIsAFailedStartOfOneLine) {
  for (const char* tool : {"weston", "Xwayland", "Xvfb"})
    if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
  WestonSession session(WithXwayland());
  ASSERT_TRUE(session.ready()) << "weston did not start: " << session.log();
  // SDL's Wayland driver (asked for by name: the native one is the default there)
  // without a renderer: its windows get no surface.
  Environment environment = session.environment(false);
  environment.push_back("J3_DISPLAY_DRIVER=sdl");
  environment.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  const CommandResult run = RunCommand({Program()}, environment, kWait);
  ASSERT_TRUE(run.finished) << "an invisible program still ran at the deadline";
  EXPECT_EQ(run.exitCode, 1);
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("no surface"), std::string::npos) << lines[0];
}

// ---- an X server as desktops give it -------------------------------------------------

class TutorOnAnXServer : public ::testing::Test {
 protected:
  void Start(const std::string& screen = "1024x768x24", Environment extra = {}) {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "import"})
      if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
    server_ = std::make_unique<XServer>(screen);
    ASSERT_TRUE(server_->ready());
    desktop_ = std::make_unique<Desktop>(server_->environment(), PngPrefix());
    ASSERT_TRUE(desktop_->movePointer(0, 0));
    extra_ = std::move(extra);
  }

  Environment ProgramEnvironment() const {
    Environment e = server_->environment();
    e.insert(e.end(), extra_.begin(), extra_.end());
    return e;
  }

  void StartProgram() {
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{Program()}, ProgramEnvironment());
    ASSERT_TRUE(program_->started());
    std::optional<ScreenWindow> menu = desktop_->waitForWindow(Windows(), {}, kWait);
    ASSERT_TRUE(menu) << "no main window " << desktop_->evidence(*program_, "no_menu");
    menu_ = *menu;
  }

  std::vector<std::string> Windows() const { return {"--pid", std::to_string(program_->pid())}; }

  void ClickAt(const ScreenWindow& window, Point point) {
    ASSERT_TRUE(desktop_->movePointer(window.x + point.x, window.y + point.y));
    ASSERT_TRUE(desktop_->click());
  }

  ScreenWindow Open(int menuButton) {
    ClickAt(menu_, Centre(MAINDLG, menuButton));
    std::optional<ScreenWindow> window = desktop_->waitForWindow(Windows(), {menu_.id}, kWait);
    if (!window) ADD_FAILURE() << "window " << menuButton << " did not open";
    return window.value_or(ScreenWindow{});
  }

  void ExitByTheMenu() {
    ClickAt(menu_, Centre(MAINDLG, IDC_MENU_EXIT));
    const std::optional<int> code = program_->waitExit(kWait);
    ASSERT_TRUE(code) << "the program still runs";
    EXPECT_EQ(*code, 0) << program_->standardError();
  }

  std::unique_ptr<XServer> server_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<ChildProcess> program_;
  Environment extra_;
  ScreenWindow menu_;
};

TEST_F(TutorOnAnXServer, NoWindowAsksTheCompositorToStepAside) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const ScreenWindow active = Open(IDC_ACTIVE_VOICE);
  ASSERT_FALSE(active.id.empty());
  for (const std::string& id : {menu_.id, active.id})
    EXPECT_EQ(desktop_->property(id, "_NET_WM_BYPASS_COMPOSITOR"), "") << id;
}

// Managers refuse or log an activation request without the time of the user's action
// (marco: "Buggy client sent a _NET_ACTIVE_WINDOW message with a timestamp of 0").
TEST_F(TutorOnAnXServer, ActivationRequestsCarryTheUsersTime) {
  if (!InPath("marco")) GTEST_SKIP() << "marco is not installed";
  ASSERT_NO_FATAL_FAILURE(Start());
  Environment environment = server_->environment();
  environment.push_back("GSETTINGS_BACKEND=memory");
  environment.push_back("DBUS_SESSION_BUS_ADDRESS");
  ChildProcess marco({"marco", "--replace", "--no-composite"}, environment);
  ASSERT_TRUE(desktop_->waitForManager(kWait)) << "marco did not start: " << marco.standardError();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  for (int round = 0; round < 2; ++round) {
    const ScreenWindow about = Open(IDC_ABOUT);
    ASSERT_FALSE(about.id.empty());
    ClickAt(about, Centre(ABTDLG, IDC_ABOUT_OK));
    ASSERT_TRUE(desktop_->waitUntilGone(about.id, Windows(), kWait));
  }
  ASSERT_NO_FATAL_FAILURE(ExitByTheMenu());
  EXPECT_EQ(marco.standardError().find("Buggy client"), std::string::npos) << marco.standardError();
}

// When the process started, in clock ticks since boot (/proc/PID/stat, field 22); 0 if gone.
unsigned long long StartTime(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t name = stat.rfind(')');  // the command name may hold blanks
  if (name == std::string::npos) return 0;
  std::istringstream fields(stat.substr(name + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field;) ++i;
  unsigned long long ticks = 0;
  fields >> ticks;
  return ticks;
}

// The processes started since the server whose environment names its display: what
// the program started on it. Display numbers are reused, and so are their names in
// the environments of processes other sessions left.
std::vector<std::string> ProcessesOn(const std::string& display, pid_t server) {
  std::vector<std::string> found;
  const unsigned long long since = StartTime(std::to_string(server));
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return found;
  const std::string wanted = "DISPLAY=" + display;
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0 || pid == server || pid == getpid()) continue;
    if (StartTime(entry->d_name) < since) continue;
    std::ifstream in("/proc/" + std::string(entry->d_name) + "/environ", std::ios::binary);
    std::string variable;
    while (std::getline(in, variable, '\0'))
      if (variable == wanted) {
        std::ifstream name("/proc/" + std::string(entry->d_name) + "/cmdline", std::ios::binary);
        std::string command;
        std::getline(name, command, '\0');
        found.push_back(std::string(entry->d_name) + " " + command);
        break;
      }
  }
  closedir(proc);
  return found;
}

TEST_F(TutorOnAnXServer, WithoutASessionBusNothingIsLeftRunningAfterExit) {
  // No DBUS_SESSION_BUS_ADDRESS: libdbus would launch a bus for the X display.
  ASSERT_NO_FATAL_FAILURE(Start("1024x768x24", {"DBUS_SESSION_BUS_ADDRESS"}));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(ExitByTheMenu());
  EXPECT_EQ(ProcessesOn(server_->display(), server_->pid()), std::vector<std::string>{});
  EXPECT_EQ(RunCommand({"xprop", "-root", "-len", "0"}, server_->environment(), kWait).out.find("_DBUS_SESSION"),
            std::string::npos)
      << "a bus was announced on the display";
}

TEST_F(TutorOnAnXServer, TheScreenSaverStartsWithTheTutorOpen) {
  if (!InPath("xset")) GTEST_SKIP() << "xset is not installed";
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_EQ(RunCommand({"xset", "s", "1", "1"}, server_->environment(), kWait).exitCode, 0);
  ::Display* x = XOpenDisplay(server_->display().c_str());
  ASSERT_NE(x, nullptr);
  int event = 0, error = 0;
  if (!XScreenSaverQueryExtension(x, &event, &error)) {
    XCloseDisplay(x);
    GTEST_SKIP() << "the server has no MIT-SCREEN-SAVER";
  }
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  const bool started = WaitUntil(
      [&] { return XScreenSaverQueryInfo(x, DefaultRootWindow(x), info) != 0 && info->state == ScreenSaverOn; },
      Milliseconds(6000));
  XFree(info);
  XCloseDisplay(x);
  EXPECT_TRUE(started) << "the screen saver did not start within 6 s of a 1 s timeout";
  EXPECT_TRUE(program_->running());
}

// How many resources of the type the X client owning the window holds (XRes).
int ClientResources(const std::string& display, const std::string& window, const char* type) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return -1;
  int event = 0, error = 0, count = -1;
  XResClient* clients = nullptr;
  int clientCount = 0;
  const XID id = std::stoul(window);
  if (XResQueryExtension(x, &event, &error) && XResQueryClients(x, &clientCount, &clients)) {
    for (int i = 0; i < clientCount; ++i) {
      if ((id & ~clients[i].resource_mask) != clients[i].resource_base) continue;
      XResType* types = nullptr;
      int typeCount = 0;
      if (!XResQueryClientResources(x, clients[i].resource_base, &typeCount, &types)) break;
      const Atom wanted = XInternAtom(x, type, False);
      count = 0;
      for (int t = 0; t < typeCount; ++t)
        if (types[t].resource_type == wanted) count = static_cast<int>(types[t].count);
      XFree(types);
      break;
    }
    XFree(clients);
  }
  XCloseDisplay(x);
  return count;
}

TEST_F(TutorOnAnXServer, OpeningAndClosingWindowsLeavesNoColormapBehind) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const int before = ClientResources(server_->display(), menu_.id, "COLORMAP");
  if (before < 0) GTEST_SKIP() << "the server has no X-Resource extension";
  // Closed by OK, and destroyed by another program.
  for (bool destroy : {false, true, false, true}) {
    const ScreenWindow about = Open(IDC_ABOUT);
    ASSERT_FALSE(about.id.empty());
    if (destroy)
      ASSERT_TRUE(desktop_->destroyWindow(about.id));
    else
      ClickAt(about, Centre(ABTDLG, IDC_ABOUT_OK));
    ASSERT_TRUE(desktop_->waitUntilGone(about.id, Windows(), kWait));
    ASSERT_TRUE(desktop_->movePointer(menu_.x + 2, menu_.y + 30));  // off OK and the menu's buttons
  }
  EXPECT_TRUE(WaitUntil([&] { return ClientResources(server_->display(), menu_.id, "COLORMAP") == before; }, kWait))
      << "colormaps: " << before << " at the start, " << ClientResources(server_->display(), menu_.id, "COLORMAP")
      << " after four About windows";
}

struct DepthCase {
  const char* name;
  int depth;
  bool drawn;  // else: one line, exit 1
};

class TutorAtADepth : public TutorOnAnXServer, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(TutorAtADepth, TheMenuIsDrawnOrTheProgramSaysWhyNot) {
  const DepthCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start("1024x768x" + std::to_string(c.depth)));
  if (!c.drawn) {
    const CommandResult run = RunCommand({Program()}, ProgramEnvironment(), kWait);
    ASSERT_TRUE(run.finished) << "it ran, drawing nothing";
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("depth of " + std::to_string(c.depth) + " bits"), std::string::npos) << lines[0];
    return;
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  std::optional<Point> found;
  std::optional<Screenshot> screen;
  WaitUntil(
      [&] {
        screen = desktop_->grab();
        found = screen ? FindMenu(*screen) : std::nullopt;
        return found.has_value();
      },
      kWait);
  ASSERT_TRUE(found) << "no title strip on the screen (screenshot "
                     << (screen ? desktop_->savePng(*screen, "screen") : "none") << ")";
  EXPECT_EQ(found->x, menu_.x);
  EXPECT_EQ(found->y, menu_.y);
  ASSERT_NO_FATAL_FAILURE(ExitByTheMenu());
}

INSTANTIATE_TEST_SUITE_P(Depths, TutorAtADepth,
                         ::testing::Values(DepthCase{"ThirtyBits", 30, true}, DepthCase{"SixteenBits", 16, true},
                                           DepthCase{"FifteenBits", 15, true}, DepthCase{"EightBits", 8, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- a click after a window closed under the held button ---------------------------

struct HeldCloseCase {
  const char* name;
  bool destroyed;  // destroyed by another program (xdotool windowclose); else closed politely
                   // through the window manager (openbox, wmctrl -c)
};

class TutorAfterAHeldClose : public TutorOnAnXServer, public ::testing::WithParamInterface<HeldCloseCase> {};

TEST_P(TutorAfterAHeldClose, TheFirstClickOnTheMenuWorks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  std::unique_ptr<ChildProcess> manager;
  if (!GetParam().destroyed) {
    for (const char* tool : {"openbox", "wmctrl"})
      if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
    manager = desktop_->startManager("openbox", kWait);
    ASSERT_TRUE(manager) << "openbox did not start";
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const ScreenWindow about = Open(IDC_ABOUT);
  ASSERT_FALSE(about.id.empty());
  // About dragged by its title strip off the menu, so that the button is let go over
  // no window of the program.
  ASSERT_TRUE(desktop_->movePointer(about.x + 40, about.y + 10));
  ASSERT_TRUE(desktop_->pressButton());
  ASSERT_TRUE(desktop_->movePointer(about.x + 40, about.y + 150));
  ASSERT_TRUE(desktop_->movePointer(about.x + 40, menu_.y + menu_.height + 60));
  if (GetParam().destroyed)
    ASSERT_TRUE(desktop_->destroyWindow(about.id));
  else
    ASSERT_EQ(RunCommand({"wmctrl", "-i", "-c", about.id}, server_->environment(), kWait).exitCode, 0);
  ASSERT_TRUE(desktop_->waitUntilGone(about.id, Windows(), kWait));
  ASSERT_TRUE(desktop_->releaseButton());
  // One click on Active Voice opens it.
  ClickAt(menu_, Centre(MAINDLG, IDC_ACTIVE_VOICE));
  const std::optional<ScreenWindow> active = desktop_->waitForWindow(Windows(), {menu_.id}, Milliseconds(3000));
  EXPECT_TRUE(active) << "the first click after the close was lost";
}

INSTANTIATE_TEST_SUITE_P(Closes, TutorAfterAHeldClose,
                         ::testing::Values(HeldCloseCase{"DestroyedByAnotherProgram", true},
                                           HeldCloseCase{"ClosedThroughTheManager", false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
