// The tutor's windows as a desktop sees them, on the memory display: what each window
// is called, how the menu and its modal window go down to icons and come back as one,
// and the title strip that drags a window as a title bar does.
#include <gtest/gtest.h>

#include "display/memory/memory_display.h"
#include "resources/dialogs/resource.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/main_window.h"

using namespace j3;

namespace {

constexpr int kActiveVoice = IDC_ACTIVE_VOICE;
constexpr int kPassiveVoice = IDC_PASSIVE_VOICE;
constexpr int kAbout = IDC_ABOUT;
constexpr int kMenuClose = IDC_MENU_CLOSE;
constexpr int kMenuMinimise = IDC_MENU_MINIMISE;
constexpr int kTenseClose = IDC_TENSE_CLOSE;

class DesktopTest : public ::testing::Test {
 protected:
  UiSession session{RunProgram};

  HWND Open(int menuButton) {
    session.clickControl(MainWindow, menuButton);
    HWND window = session.activeWindow();
    EXPECT_NE(window, MainWindow) << "menu button " << menuButton << " opened nothing";
    return window;
  }

  POINT Corner(HWND window) {
    RECT r{};
    EXPECT_TRUE(GetWindowRect(window, &r));
    return {r.left, r.top};
  }

  bool Minimized(HWND window) { return session.display().isMinimized(session.displayWindow(window)); }
  bool Shown(HWND window) { return session.display().isShown(session.displayWindow(window)); }
};

// ---- names -------------------------------------------------------------------------

struct NameCase {
  const char* what;
  int menuButton;  // 0: the menu itself
  const char* title;
  const char* role;
};

const NameCase kNames[] = {
    {"menu", 0, "J3-Tense", "main-menu"},
    {"active", kActiveVoice, "J3-TENSE", "active-voice"},
    {"passive", kPassiveVoice, "J3-TENSE", "passive-voice"},
    {"about", kAbout, "About J3-Tense", "about"},
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class WindowNames : public DesktopTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(WindowNames, SayWhatTheWindowIsAndWhoseDialogItIs) {
  const NameCase& c = GetParam();
  HWND window = c.menuButton == 0 ? MainWindow : Open(c.menuButton);
  DisplayWindow* shown = session.displayWindow(window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(session.display().title(shown), c.title);
  EXPECT_EQ(session.display().role(shown), c.role);
  // A dialog of the menu; the menu a window of its own.
  EXPECT_EQ(session.display().owner(shown), c.menuButton == 0 ? nullptr : session.displayWindow(MainWindow));
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowNames, ::testing::ValuesIn(kNames),
                         [](const auto& param) { return std::string(param.param.what); });

// ---- icons -------------------------------------------------------------------------

struct IconCase {
  const char* what;
  bool minimiseMenu;  // else the tense window
  bool restoreMenu;   // else the tense window
};

const IconCase kIcons[] = {
    {"TenseDownMenuBack", false, true},
    {"TenseDownTenseBack", false, false},
    {"MenuDownMenuBack", true, true},
    {"MenuDownTenseBack", true, false},
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.what; }

class Icons : public DesktopTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(Icons, TheMenuAndItsModalWindowGoDownAndComeBackTogether) {
  const IconCase& c = GetParam();
  HWND tense = Open(kActiveVoice);
  session.minimize(c.minimiseMenu ? MainWindow : tense);
  EXPECT_TRUE(Minimized(MainWindow)) << "the menu";
  EXPECT_TRUE(Minimized(tense)) << "the tense window";
  EXPECT_TRUE(IsIconic(MainWindow));
  EXPECT_TRUE(IsIconic(tense));

  session.restore(c.restoreMenu ? MainWindow : tense);
  EXPECT_TRUE(Shown(MainWindow)) << "the menu";
  EXPECT_TRUE(Shown(tense)) << "the tense window";
  EXPECT_FALSE(IsIconic(MainWindow));
  EXPECT_FALSE(IsIconic(tense));
  // The modal window is on top and has the keyboard: Tab and Space choose a tense.
  EXPECT_EQ(session.display().activeWindow(), session.displayWindow(tense));
  EXPECT_EQ(session.display().windows().back(), session.displayWindow(tense));
  session.key(DisplayKey::Tab);
  EXPECT_EQ(GetFocus(), GetDlgItem(tense, IDC_SIMPLE_PRESENT));
  session.key(DisplayKey::Space);
  EXPECT_EQ(WindowText(GetDlgItem(tense, IDC_FIRST_ROW_LABEL)), "I  WRITE");
}

INSTANTIATE_TEST_SUITE_P(Windows, Icons, ::testing::ValuesIn(kIcons),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(DesktopTest, TheMenuAloneGoesDownAndComesBackByItsFace) {
  session.clickControl(MainWindow, kMenuMinimise);
  EXPECT_TRUE(Minimized(MainWindow));
  session.restore(MainWindow);
  EXPECT_TRUE(Shown(MainWindow));
  EXPECT_EQ(GetActiveWindow(), MainWindow);
}

// ---- the title strip ----------------------------------------------------------------

struct DragCase {
  const char* what;
  int menuButton;  // 0: the menu itself
  int x, y;        // where the press lands, in client pixels
  bool moves;
};

const DragCase kDrags[] = {
    {"MenuStripLeft", 0, 5, 3, true},
    {"MenuStripLastRow", 0, 200, 19, true},
    {"MenuBelowTheStrip", 0, 200, 20, false},
    {"MenuLogo", 0, 200, 60, false},
    {"ActiveStrip", kActiveVoice, 300, 8, true},
    {"ActiveBelowTheStrip", kActiveVoice, 300, 25, false},
    {"PassiveStrip", kPassiveVoice, 100, 0, true},
    {"AboutHasNoStrip", kAbout, 100, 3, false},
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

class TitleStrip : public DesktopTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TitleStrip, DragsTheWindowByTheDistanceThePointerMoved) {
  const DragCase& c = GetParam();
  HWND window = c.menuButton == 0 ? MainWindow : Open(c.menuButton);
  const POINT before = Corner(window);
  session.moveTo(window, c.x, c.y);
  session.press();
  session.moveBy(60, 40);
  session.moveBy(60, 40);
  session.release();
  const POINT after = Corner(window);
  EXPECT_EQ(after.x - before.x, c.moves ? 120 : 0);
  EXPECT_EQ(after.y - before.y, c.moves ? 80 : 0);
  EXPECT_FALSE(session.display().moving());
  EXPECT_EQ(GetActiveWindow(), window);
  // The pointer left where it was let go; the window goes on taking it in its own pixels.
  session.moveBy(-300, -300);
  EXPECT_EQ(Corner(window).x, after.x) << "moved after the release";
}

INSTANTIATE_TEST_SUITE_P(Presses, TitleStrip, ::testing::ValuesIn(kDrags),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(DesktopTest, AClickOnTheStripWithoutMovingChangesNothing) {
  HWND tense = Open(kActiveVoice);
  session.moveToControl(tense, IDC_PRESENT_PERFECT_CONTINUOUS);
  ASSERT_EQ(GetFocus(), GetDlgItem(tense, IDC_PRESENT_PERFECT_CONTINUOUS));
  const POINT before = Corner(tense);
  session.click(tense, 300, 8);
  EXPECT_EQ(Corner(tense).x, before.x);
  EXPECT_EQ(Corner(tense).y, before.y);
  EXPECT_EQ(GetActiveWindow(), tense);
  EXPECT_EQ(WindowText(GetDlgItem(tense, IDC_FIRST_ROW_LABEL)), " ") << "no tense was chosen";
}

TEST_F(DesktopTest, TheFacesOnTheStripAreButtonsStill) {
  HWND tense = Open(kActiveVoice);
  const POINT before = Corner(tense);
  // Pressed, dragged off and let go: a button neither moves its window nor clicks.
  session.moveToControl(tense, kTenseClose);
  session.press();
  session.moveBy(120, 80);
  session.release();
  EXPECT_EQ(Corner(tense).x, before.x);
  EXPECT_EQ(GetActiveWindow(), tense) << "the close face closed on a release off it";
  // Dragged by the strip, the window's close face closes it where it now is.
  session.moveTo(tense, 300, 8);
  session.press();
  session.moveBy(-40, 30);
  session.release();
  session.clickControl(tense, kTenseClose);
  EXPECT_EQ(GetActiveWindow(), MainWindow);

  session.moveTo(MainWindow, 100, 5);
  session.press();
  session.moveBy(25, 25);
  session.release();
  session.clickControl(MainWindow, kMenuMinimise);
  EXPECT_TRUE(IsIconic(MainWindow));
  session.restore(MainWindow);
  session.clickControl(MainWindow, kMenuClose);
  EXPECT_FALSE(session.running());
  EXPECT_EQ(session.exitCode(), 0);
}

}  // namespace
