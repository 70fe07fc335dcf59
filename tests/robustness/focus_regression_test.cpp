// Faults the monkey found, each replayed in the few steps that show it.
#include <gtest/gtest.h>

#include <string>

#include "resources/dialogs/resource.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/hover_buttons.h"
#include "tutor/main_window.h"

using namespace j3;

namespace {

std::string MenuFlags() {
  std::string flags;
  for (const HoverButton& b : MenuButtons) flags += static_cast<char>('0' + b.HoverFlag);
  return flags;
}

// The pointer over a menu button of the inactive menu lit the button, but the focus
// it asked for was refused: a lit button without the focus, and after reactivation
// a second lit one.
TEST(FoundByMonkey, PointerOverAnInactiveMenuLightsOnlyTheFocusedButton) {
  UiSession session(RunProgram);
  session.moveToControl(MainWindow, IDC_ACTIVE_VOICE);
  session.deactivate(MainWindow);
  ASSERT_EQ(session.activeWindow(), nullptr);
  ASSERT_EQ(MenuFlags(), "0000") << "deactivated, nothing is lit";

  session.moveToControl(MainWindow, IDC_PASSIVE_VOICE);
  EXPECT_EQ(session.activeWindow(), MainWindow) << "the focus given to 102 activates its window";
  EXPECT_EQ(GetFocus(), GetDlgItem(MainWindow, IDC_PASSIVE_VOICE));
  EXPECT_EQ(MenuFlags(), "0100");

  session.activate(MainWindow);
  EXPECT_EQ(GetFocus(), GetDlgItem(MainWindow, IDC_PASSIVE_VOICE));
  EXPECT_EQ(MenuFlags(), "0100") << "after the window system activates it again";
}

// A menu button pressed with the pointer and clicked with Space opens its window
// while the press is held: the disabled menu kept the pointer, so moves lit its
// buttons without the focus, and the late release clicked once more.
TEST(FoundByMonkey, AWindowOpenedDuringAPressTakesThePointerFromTheMenu) {
  UiSession session(RunProgram);
  session.moveToControl(MainWindow, IDC_ACTIVE_VOICE);
  session.press();
  session.key(DisplayKey::Space);
  HWND active = session.activeWindow();
  ASSERT_NE(active, MainWindow) << "Space opens the active-voice window";
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(MenuFlags(), "0000");

  session.moveToControl(MainWindow, IDC_PASSIVE_VOICE);
  EXPECT_EQ(MenuFlags(), "0000") << "a move over the disabled menu lights nothing";
  EXPECT_EQ(session.activeWindow(), active);

  session.closeRequest(active);
  ASSERT_EQ(session.activeWindow(), MainWindow);
  session.moveToControl(MainWindow, IDC_ACTIVE_VOICE);
  session.release();
  EXPECT_EQ(session.activeWindow(), MainWindow) << "the press held across the window gives no click";
  EXPECT_EQ(MenuFlags(), "1000");
}

}  // namespace
