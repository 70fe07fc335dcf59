// The real program at home under a real window manager (openbox, under Xvfb): what the
// manager is told of each window, read back with xprop; a menu started before the
// manager; the title strip's drag; the keyboard after a click on the disabled menu;
// iconified and restored together; and every window at twice its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"
#include "display/memory/memory_display.h"
#include "resources/dialogs/dialogs.h"
#include "tests/support/wait.h"
#include "tests/support/x_desktop.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/main_window.h"

using namespace j3;

namespace {

// What the screen shows in the rectangle; outside the screen, 0xFF000000.
Picture Region(const Screenshot& screen, int x, int y, int w, int h) {
  Picture picture{w, h, {}};
  picture.pixels.reserve(static_cast<std::size_t>(w * h));
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) picture.pixels.push_back(screen.pixel(x + column, y + row));
  return picture;
}

using Clock = std::chrono::steady_clock;

constexpr Milliseconds kWait{10000};
constexpr Milliseconds kScreenWait{5000};
constexpr int kFrame = 3;  // the dialog frame around the client area
constexpr int kTenseLabelFirstBitmap = 54;
constexpr int kTamilFirstBitmap = 1;

std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

// Dialog units to pixels, rounding half away from zero, as the templates are laid out.
int Units(int units, int numerator, int denominator) {
  const int product = units * numerator;
  const int magnitude = ((product < 0 ? -product : product) + denominator / 2) / denominator;
  return product < 0 ? -magnitude : magnitude;
}

struct Box {
  int x = 0, y = 0, w = 0, h = 0;  // in the window's own pixels, frame included
  int centreX() const { return x + w / 2; }
  int centreY() const { return y + h / 2; }
};

Box Control(const DialogTemplate& layout, int id) {
  for (const DialogItemTemplate& item : layout.items)
    if (item.id == id)
      return {kFrame + Units(item.x, 3, 2), kFrame + Units(item.y, 13, 8), Units(item.cx, 3, 2), Units(item.cy, 13, 8)};
  ADD_FAILURE() << layout.name << " has no control " << id;
  return {};
}

int WindowWidth(const DialogTemplate& layout) { return Units(layout.cx, 3, 2) + 2 * kFrame; }
// A layout length in device pixels at a scale, rounded as the windowing layer rounds it.
int Device(int layout, double scale) { return static_cast<int>(std::floor(layout * scale + 0.5)); }
int WindowHeight(const DialogTemplate& layout) { return Units(layout.cy, 13, 8) + 2 * kFrame; }

// The environment with one entry set, replacing the one of that name.
Environment With(Environment environment, const std::string& entry) {
  const std::string name = entry.substr(0, entry.find('=') + 1);
  std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
  environment.push_back(entry);
  return environment;
}

std::string PngPrefix() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return "e2e_desktop_" + name;
}

// "0x400002", as xprop names a window, for xdotool's decimal id.
std::string HexId(const std::string& id) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", std::stoul(id));
  return text;
}

class TutorOnADesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "import", "convert", "openbox"})
      if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
    server_ = std::make_unique<XServer>(ScreenGeometry());
    ASSERT_TRUE(server_->ready()) << "Xvfb did not name its display";
    desktop_ = std::make_unique<Desktop>(server_->environment(), PngPrefix(), ScreenWidth(), ScreenHeight());
    // The pointer starts in the middle of the screen, over the menu: out of the way.
    ASSERT_TRUE(desktop_->movePointer(0, 0));
  }

  // The screen Xvfb is started with for the test.
  virtual int ScreenWidth() const { return kScreenWidth; }
  virtual int ScreenHeight() const { return kScreenHeight; }
  std::string ScreenGeometry() const {
    return std::to_string(ScreenWidth()) + "x" + std::to_string(ScreenHeight()) + "x24";
  }

  void StartManager() {
    manager_ = desktop_->startManager("openbox", kWait);
    ASSERT_TRUE(manager_) << "openbox did not start";
  }

  // Starts the program and finds its menu, laid out at the scale.
  void StartProgram(std::vector<std::string> arguments = {}, const std::string& environment = "", double scale = 1) {
    arguments.insert(arguments.begin(), Program());
    Environment env = server_->environment();
    if (!environment.empty()) env = With(env, environment);
    program_ = std::make_unique<ChildProcess>(arguments, env);
    ASSERT_TRUE(program_->started());
    std::optional<ScreenWindow> menu = desktop_->waitForWindow(ProgramWindows(), {}, kWait);
    ASSERT_TRUE(menu) << "no main window " << desktop_->evidence(*program_, "no_menu");
    menu_ = *menu;
    EXPECT_EQ(menu_.width, Device(WindowWidth(MAINDLG), scale));
    EXPECT_EQ(menu_.height, Device(WindowHeight(MAINDLG), scale));
  }

  std::vector<std::string> ProgramWindows() const { return {"--pid", std::to_string(program_->pid())}; }

  ScreenWindow Open(int menuButton, const DialogTemplate& layout, double scale = 1) {
    Click(menu_, Control(MAINDLG, menuButton), scale);
    std::optional<ScreenWindow> window = desktop_->waitForWindow(ProgramWindows(), {menu_.id}, kWait);
    if (!window) {
      ADD_FAILURE() << layout.name << " did not open";
      return {};
    }
    EXPECT_EQ(window->width, Device(WindowWidth(layout), scale)) << layout.name;
    EXPECT_EQ(window->height, Device(WindowHeight(layout), scale)) << layout.name;
    return *window;
  }

  void Click(const ScreenWindow& window, const Box& control, double scale = 1) {
    ASSERT_TRUE(desktop_->movePointer(window.x + Device(control.centreX(), scale),
                                      window.y + Device(control.centreY(), scale)));
    ASSERT_TRUE(desktop_->click());
  }

  // Presses at a point of the window, moves the pointer by (dx, dy) in two steps and
  // lets go; returns where the window is then.
  ScreenWindow Drag(const ScreenWindow& window, int x, int y, int dx, int dy) {
    EXPECT_TRUE(desktop_->movePointer(window.x + x, window.y + y));
    EXPECT_TRUE(desktop_->pressButton());
    EXPECT_TRUE(desktop_->movePointer(window.x + x + dx / 2, window.y + y + dy / 2));
    EXPECT_TRUE(desktop_->movePointer(window.x + x + dx, window.y + y + dy));
    EXPECT_TRUE(desktop_->releaseButton());
    return Settled(window);
  }

  // The window's place once it has stopped changing.
  ScreenWindow Settled(const ScreenWindow& window) {
    const std::optional<ScreenWindow> settled = WaitUntilSteady<std::optional<ScreenWindow>>(
        [&] { return desktop_->geometry(window.id); },
        [](const std::optional<ScreenWindow>& a, const std::optional<ScreenWindow>& b) {
          return a && b && a->x == b->x && a->y == b->y;
        },
        kWait);
    return settled.value_or(window);
  }

  // Waits until the property holds what wanted says, or the wait is over; returns it.
  std::string AwaitProperty(const std::string& id, const std::string& name, bool (*wanted)(const std::string&)) {
    std::string value;
    WaitUntil([&] { return wanted(value = desktop_->property(id, name)); }, kWait);
    return value;
  }

  std::string WmState(const std::string& id) {
    const CommandResult result = RunCommand({"xprop", "-id", id, "WM_STATE"}, server_->environment(), kWait);
    if (result.out.find("Iconic") != std::string::npos) return "Iconic";
    if (result.out.find("Normal") != std::string::npos) return "Normal";
    return "none";
  }

  std::string Focus() {
    const CommandResult result = RunCommand({"xdotool", "getwindowfocus"}, server_->environment(), kWait);
    return result.out.substr(0, result.out.find('\n'));
  }

  // The screen shows the picture at (x, y) within the wait; else what differs, and a screenshot is kept.
  void ExpectShows(const std::string& what, int x, int y, const Picture& expected) {
    std::string difference = "import read no screen";
    std::optional<Screenshot> screen;
    WaitUntil(
        [&] {
          if (!(screen = desktop_->grab())) return false;
          difference = Difference(expected, Region(*screen, x, y, expected.width, expected.height));
          return difference.empty();
        },
        kScreenWait);
    ASSERT_TRUE(screen) << "import read no screen";
    std::string png;
    if (!difference.empty()) png = desktop_->savePng(*screen, what);
    EXPECT_EQ(difference, "") << what << " (screenshot " << png << ")";
  }

  // The region of the screen, as it stands once the program has answered.
  Picture Grab(int x, int y, int w, int h) {
    EXPECT_TRUE(WaitUntilQuiet(program_->pid(), kWait)) << "the program is still busy";
    const std::optional<Screenshot> screen = desktop_->grab();
    EXPECT_TRUE(screen) << "import read no screen";
    return screen ? Region(*screen, x, y, w, h) : Picture{};
  }

  void ExpectExit(int code) {
    const std::optional<int> exit = program_->waitExit(kWait);
    ASSERT_TRUE(exit) << "the program still runs";
    EXPECT_EQ(*exit, code) << program_->standardError();
  }

  std::unique_ptr<XServer> server_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<ChildProcess> manager_;
  std::unique_ptr<ChildProcess> program_;
  ScreenWindow menu_;
};

bool Something(const std::string& value) { return !value.empty(); }
bool NoFrame(const std::string& value) { return value == "0, 0, 0, 0"; }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- what the window manager is told ------------------------------------------------

TEST_F(TutorOnADesktop, ModalWindowsAreDialogsOfTheMenuAndOnlyTheMenuIsATaskBarEntry) {
  ASSERT_NO_FATAL_FAILURE(StartManager());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EXPECT_EQ(desktop_->property(menu_.id, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL");
  EXPECT_EQ(desktop_->property(menu_.id, "WM_WINDOW_ROLE"), "\"main-menu\"");
  EXPECT_EQ(desktop_->property(menu_.id, "WM_TRANSIENT_FOR"), "");
  EXPECT_FALSE(Contains(desktop_->property(menu_.id, "_NET_WM_STATE"), "SKIP_TASKBAR"));
  EXPECT_EQ(AwaitProperty(menu_.id, "_NET_FRAME_EXTENTS", Something), "0, 0, 0, 0");

  struct Modal {
    int menuButton;
    const DialogTemplate* layout;
    int closeButton;
    const char* role;
    const char* title;
  };
  const Modal modals[] = {{IDC_ACTIVE_VOICE, &MENSDLG, IDC_TENSE_EXIT, "active-voice", "J3-TENSE"},
                          {IDC_PASSIVE_VOICE, &PASSDLG, IDC_TENSE_CLOSE, "passive-voice", "J3-TENSE"},
                          {IDC_ABOUT, &ABTDLG, IDC_ABOUT_OK, "about", "About J3-Tense"}};
  for (const Modal& m : modals) {
    const ScreenWindow window = Open(m.menuButton, *m.layout);
    ASSERT_FALSE(window.id.empty());
    EXPECT_EQ(desktop_->windowName(window.id), m.title) << m.role;
    EXPECT_EQ(desktop_->property(window.id, "WM_WINDOW_ROLE"), std::string("\"") + m.role + "\"");
    EXPECT_EQ(desktop_->property(window.id, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG") << m.role;
    const std::string state = desktop_->property(window.id, "_NET_WM_STATE");
    EXPECT_TRUE(Contains(state, "_NET_WM_STATE_MODAL")) << m.role << ": " << state;
    EXPECT_TRUE(Contains(state, "_NET_WM_STATE_SKIP_TASKBAR")) << m.role << ": " << state;
    EXPECT_EQ(desktop_->property(window.id, "WM_TRANSIENT_FOR"), "window id # " + HexId(menu_.id)) << m.role;
    EXPECT_EQ(AwaitProperty(window.id, "_NET_FRAME_EXTENTS", Something), "0, 0, 0, 0") << m.role;
    Click(window, Control(*m.layout, m.closeButton));
    EXPECT_TRUE(desktop_->waitUntilGone(window.id, ProgramWindows(), kWait)) << m.role;
  }
  Click(menu_, Control(MAINDLG, IDC_MENU_EXIT));
  ExpectExit(0);
}

TEST_F(TutorOnADesktop, AMenuStartedBeforeTheManagerStaysBorderless) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(StartManager());
  // The manager takes the window it finds, and says what frame it gave it.
  EXPECT_EQ(AwaitProperty(menu_.id, "_NET_FRAME_EXTENTS", NoFrame), "0, 0, 0, 0");
  EXPECT_EQ(desktop_->property(menu_.id, "WM_TRANSIENT_FOR"), "") << "a dialog of the root";
  const std::optional<ScreenWindow> now = desktop_->geometry(menu_.id);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->width, menu_.width);
  EXPECT_EQ(now->height, menu_.height);
  Click(*now, Control(MAINDLG, IDC_MENU_CLOSE));  // the close face, where the menu now is
  ExpectExit(0);
}

// ---- the title strip ----------------------------------------------------------------

TEST_F(TutorOnADesktop, TheTitleStripDragsTheWindowAsATitleBarDoes) {
  ASSERT_NO_FATAL_FAILURE(StartManager());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ScreenWindow menu = Drag(menu_, 100, 10, 120, 80);
  EXPECT_EQ(menu.x - menu_.x, 120);
  EXPECT_EQ(menu.y - menu_.y, 80);
  const ScreenWindow clicked = Drag(menu, 100, 10, 0, 0);
  EXPECT_EQ(clicked.x, menu.x) << "a click on the strip moved the menu";
  EXPECT_EQ(clicked.y, menu.y);
  menu_ = clicked;

  const ScreenWindow tense = Open(IDC_ACTIVE_VOICE, MENSDLG);
  ASSERT_FALSE(tense.id.empty());
  const ScreenWindow moved = Drag(tense, 300, 8, 120, 80);
  EXPECT_EQ(moved.x - tense.x, 120);
  EXPECT_EQ(moved.y - tense.y, 80);
  // Its close face, on the strip, still closes it where it is now.
  Click(moved, Control(MENSDLG, IDC_TENSE_CLOSE));
  EXPECT_TRUE(desktop_->waitUntilGone(tense.id, ProgramWindows(), kWait));
  Click(menu_, Control(MAINDLG, IDC_MENU_CLOSE));
  ExpectExit(0);
}

// ---- the keyboard and the icons -------------------------------------------------------

TEST_F(TutorOnADesktop, AfterAClickOnTheDisabledMenuTabAndSpaceWorkInTheTenseWindow) {
  ASSERT_NO_FATAL_FAILURE(StartManager());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ScreenWindow tense = Open(IDC_ACTIVE_VOICE, MENSDLG);
  ASSERT_FALSE(tense.id.empty());
  // A tense window covers the menu: moved aside, it leaves the menu's left part showing.
  tense = Drag(tense, 300, 8, 200, 120);
  ASSERT_GT(tense.x, menu_.x + 40) << "the tense window still covers the menu";
  ASSERT_TRUE(desktop_->movePointer(menu_.x + 20, menu_.y + 100));
  ASSERT_TRUE(desktop_->click());
  ASSERT_TRUE(WaitUntilQuiet(program_->pid(), kWait)) << "the program is still busy with the click";
  ASSERT_TRUE(desktop_->key("Tab"));
  ASSERT_TRUE(desktop_->key("space"));

  const Box button = Control(MENSDLG, IDC_SIMPLE_PRESENT);
  const TenseLabelLayout normal = LayoutTenseLabel(0, 0), lit = LayoutTenseLabel(0, 1);
  std::vector<PicturePlacement> both(normal.begin(), normal.end());
  both.insert(both.end(), lit.begin(), lit.end());
  ExpectShows("simple_present_lit", tense.x + button.x, tense.y + button.y,
              ExpectedControl(button.w, button.h, kTenseLabelFirstBitmap, both));
  const Box row = Control(MENSDLG, IDC_FIRST_ROW_PICTURE);
  ExpectShows("first_row_filled", tense.x + row.x, tense.y + row.y,
              ExpectedControl(row.w, row.h, kTamilFirstBitmap, LayoutActiveRowPicture(BuildActiveRow(0, 0).pictures)));
  EXPECT_EQ(Focus(), tense.id);
}

TEST_F(TutorOnADesktop, IconifyingTheTenseWindowIconifiesTheMenuAndRestoringTheMenuRestoresBoth) {
  ASSERT_NO_FATAL_FAILURE(StartManager());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const ScreenWindow tense = Open(IDC_ACTIVE_VOICE, MENSDLG);
  ASSERT_FALSE(tense.id.empty());
  ASSERT_EQ(RunCommand({"xdotool", "windowminimize", tense.id}, server_->environment(), kWait).exitCode, 0);
  WaitUntil([&] { return WmState(menu_.id) == "Iconic" && WmState(tense.id) == "Iconic"; }, kWait);
  EXPECT_EQ(WmState(menu_.id), "Iconic");
  EXPECT_EQ(WmState(tense.id), "Iconic");

  // As a task bar does with the menu, the one entry there.
  ASSERT_EQ(RunCommand({"xdotool", "windowactivate", menu_.id}, server_->environment(), kWait).exitCode, 0);
  WaitUntil([&] { return WmState(menu_.id) == "Normal" && WmState(tense.id) == "Normal" && Focus() == tense.id; },
            kWait);
  EXPECT_EQ(WmState(menu_.id), "Normal");
  EXPECT_EQ(WmState(tense.id), "Normal");
  EXPECT_EQ(Focus(), tense.id) << "the keyboard is not with the tense window";
  Click(tense, Control(MENSDLG, IDC_TENSE_EXIT));
  EXPECT_TRUE(desktop_->waitUntilGone(tense.id, ProgramWindows(), kWait));
  Click(menu_, Control(MAINDLG, IDC_MENU_EXIT));
  ExpectExit(0);
}

// ---- at a scale ---------------------------------------------------------------------

struct ScaleCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string environment;
  double scale;
  int screenWidth, screenHeight;  // a screen that holds the biggest window at the scale
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class TutorAtAScale : public TutorOnADesktop, public ::testing::WithParamInterface<ScaleCase> {
 protected:
  int ScreenWidth() const override { return GetParam().screenWidth; }
  int ScreenHeight() const override { return GetParam().screenHeight; }
};

// What the memory display presents of a top-level window, frame included.
Picture Presented(UiSession& session, HWND topLevel) {
  const Framebuffer shown = session.display().presented(session.displayWindow(topLevel));
  Picture picture{shown.width, shown.height, {}};
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) picture.pixels.push_back(shown.pixels[y * shown.pitch + x] & 0xFFFFFF);
  return picture;
}

// The real program at 2x or 3x, or 1.5x between sets, on a real X server shows, pixel
// for pixel, what the windowing layer draws at that scale on the memory display (which
// the window tests hold to the art set of the scale, and at 1.5x to the 2x set filtered
// down): the menu, lit under the pointer, and every tense of both voices with its seven
// sentences and their Tamil, each click landing on the control it lands on at 1x.
TEST_P(TutorAtAScale, EveryWindowAndEverySentenceIsDrawnAtTheScale) {
  const ScaleCase& c = GetParam();
  const double n = c.scale;
  ASSERT_NO_FATAL_FAILURE(StartManager());
  ASSERT_NO_FATAL_FAILURE(StartProgram(c.arguments, c.environment, n));
  EXPECT_LE(std::abs(2 * menu_.x + menu_.width - ScreenWidth()), 1) << "not centred";
  UiSession reference{RunProgram, n};
  EXPECT_EQ(Difference(Presented(reference, MainWindow), Grab(menu_.x, menu_.y, menu_.width, menu_.height)), "")
      << "the menu as it opens";
  const Box passive = Control(MAINDLG, IDC_PASSIVE_VOICE);
  ASSERT_TRUE(desktop_->movePointer(menu_.x + Device(passive.centreX(), n), menu_.y + Device(passive.centreY(), n)));
  reference.moveToControl(MainWindow, IDC_PASSIVE_VOICE);
  EXPECT_EQ(Difference(Presented(reference, MainWindow), Grab(menu_.x, menu_.y, menu_.width, menu_.height)), "")
      << "Passive Voice lit";

  struct Voice {
    int menuButton;
    const DialogTemplate* layout;
    int tenses;
  };
  for (const Voice& voice : {Voice{IDC_ACTIVE_VOICE, &MENSDLG, 12}, Voice{IDC_PASSIVE_VOICE, &PASSDLG, 12}}) {
    const ScreenWindow window = Open(voice.menuButton, *voice.layout, n);
    ASSERT_FALSE(window.id.empty());
    HWND drawn = OpenFromMenu(reference, voice.menuButton);
    for (int t = 0; t < voice.tenses; ++t) {
      if (voice.layout == &PASSDLG && !HasPassiveForm(t)) continue;
      Click(window, Control(*voice.layout, IDC_FIRST_TENSE + t), n);
      reference.clickControl(drawn, IDC_FIRST_TENSE + t);
      const std::string difference =
          Difference(Presented(reference, drawn), Grab(window.x, window.y, window.width, window.height));
      EXPECT_EQ(difference, "") << voice.layout->name << ", tense " << t << " at " << n << "x";
      if (!difference.empty()) break;
    }
    Click(window, Control(*voice.layout, IDC_TENSE_EXIT), n);
    EXPECT_TRUE(desktop_->waitUntilGone(window.id, ProgramWindows(), kWait));
    reference.clickControl(drawn, IDC_TENSE_EXIT);
  }

  const ScreenWindow about = Open(IDC_ABOUT, ABTDLG, n);
  ASSERT_FALSE(about.id.empty());
  EXPECT_EQ(about.height, Device(WindowHeight(ABTDLG), n));
  EXPECT_EQ(desktop_->windowName(about.id), "About J3-Tense");
  Click(about, Control(ABTDLG, IDC_ABOUT_OK), n);
  EXPECT_TRUE(desktop_->waitUntilGone(about.id, ProgramWindows(), kWait));
  Click(menu_, Control(MAINDLG, IDC_MENU_EXIT), n);
  ExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(Sources, TutorAtAScale,
                         ::testing::Values(ScaleCase{"Option2", {"--scale", "2"}, "", 2, 1280, 1024},
                                           ScaleCase{"GdkScale2", {}, "GDK_SCALE=2", 2, 1280, 1024},
                                           ScaleCase{"Option3", {"--scale", "3"}, "", 3, 1920, 1440},
                                           ScaleCase{"OptionOneAndAHalf", {"--scale", "1.5"}, "", 1.5, 1280, 1024}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
