// The About window, opened from the real main menu on the memory display.
#include "tutor/about_window.h"

#include <gtest/gtest.h>

#include "display/memory/memory_display.h"
#include "pictures/picture_catalog.h"
#include "resources/dialogs/resource.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/hover_buttons.h"
#include "tutor/main_window.h"

using namespace j3;

namespace {

// googletest builds a new fixture for each test, so each one starts the program in its own
// session. AboutOkButton is a global and outlives a window, which is why the tests check its flag
// after opening.
class AboutWindowTest : public ::testing::Test {
 protected:
  UiSession session{RunProgram};

  HWND Open() { return OpenFromMenu(session, IDC_ABOUT); }

  // Builds the expected face at the button's actual size and compares it with what was presented;
  // an empty Difference means equal. Dark is picture 3 alone, lit is pictures 3 and 4 both placed
  // at 0. The text in when tells which step failed.
  void ExpectOkFace(HWND window, bool lit, const char* when) {
    HWND ok = GetDlgItem(window, IDC_ABOUT_OK);
    const SIZE size = ClientSize(ok);
    const PicturePlacement normal{3, 0};
    const PicturePlacement both[] = {{3, 0}, {4, 0}};
    const Picture expected =
        lit ? ExpectedControl(size.cx, size.cy, 95, both) : ExpectedControl(size.cx, size.cy, 95, {&normal, 1});
    EXPECT_EQ(Difference(expected, PresentedControl(session, ok)), "") << when;
  }
};

TEST_F(AboutWindowTest, OpensWithOkDarkAndItsPictures) {
  HWND window = Open();
  // The flag and the painted face are checked apart, since either could change without the other.
  EXPECT_EQ(AboutOkButton.HoverFlag, 0);
  ExpectOkFace(window, false, "at opening");
  const int pictures[][2] = {{IDC_ABOUT_NAME, 0}, {IDC_ABOUT_FIRST_LINE, 1}, {IDC_ABOUT_SECOND_LINE, 2}};
  for (const auto& [id, picture] : pictures) {
    HWND control = GetDlgItem(window, id);
    const SIZE size = ClientSize(control);
    const PicturePlacement placement{picture, 0};
    EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, 95, {&placement, 1}), PresentedControl(session, control)),
              "")
        << "control " << id;
  }
  SavePngIfAsked(session, window, "about_window.png");
}

TEST_F(AboutWindowTest, OkLightsUnderThePointerAndDarkensOverTheWindow) {
  HWND window = Open();
  session.moveToControl(window, IDC_ABOUT_OK);
  EXPECT_EQ(AboutOkButton.HoverFlag, 1);
  EXPECT_EQ(GetCursor(), HandCursor);
  ExpectOkFace(window, true, "under the pointer");

  session.moveTo(window, 10, 150);  // the window's own surface, inside the grey frame
  EXPECT_EQ(AboutOkButton.HoverFlag, 0);
  // Leaving OK does more than darken it: the focus it took from the pointer passes to the name
  // picture.
  EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_ABOUT_NAME));
  EXPECT_EQ(GetCursor(), ArrowCursor);
  ExpectOkFace(window, false, "after the pointer left");
}

TEST_F(AboutWindowTest, TabLightsOkAndClicksOnThePicturesOnlyMoveTheFocus) {
  HWND window = Open();
  session.key(DisplayKey::Tab);  // 801
  session.key(DisplayKey::Tab);  // 802
  // The third Tab reaches OK and lights it with no pointer over it, so the focus alone is enough.
  session.key(DisplayKey::Tab);  // 800
  EXPECT_EQ(AboutOkButton.HoverFlag, 1);
  for (int id : {IDC_ABOUT_NAME, IDC_ABOUT_FIRST_LINE, IDC_ABOUT_SECOND_LINE}) {
    // Lights OK afresh on each round; otherwise the flag would still be 0 from the round before
    // and the last check would prove nothing.
    session.moveToControl(window, IDC_ABOUT_OK);
    session.clickControl(window, id);
    EXPECT_EQ(session.activeWindow(), window) << "control " << id;
    EXPECT_EQ(GetFocus(), GetDlgItem(window, id)) << "control " << id;
    EXPECT_EQ(AboutOkButton.HoverFlag, 0) << "control " << id;
  }
}

TEST_F(AboutWindowTest, SpaceHeldOnOkClosesItOnceWhenLetGo) {
  // The menu's About button has the focus again once About closes: auto-repeats that
  // reached it as new presses would open About again, and again.
  HWND window = Open();
  session.moveToControl(window, IDC_ABOUT_OK);
  ASSERT_EQ(GetFocus(), GetDlgItem(window, IDC_ABOUT_OK));
  // Holding without letting go must leave the window open: the click comes with the release.
  session.holdKey(DisplayKey::Space, 20);
  EXPECT_EQ(session.activeWindow(), window) << "pressed, not yet clicked";
  EXPECT_EQ(AboutOkButton.HoverFlag, 1);
  session.letGoKey(DisplayKey::Space);
  EXPECT_EQ(session.activeWindow(), MainWindow);
  // One window is the menu alone, so this also catches an About window that opened again without
  // becoming active.
  EXPECT_EQ(session.display().windows().size(), 1u) << "no window opened again";
}

TEST_F(AboutWindowTest, SpaceLetGoAfterTheFocusMovedClicksNothing) {
  HWND window = Open();
  session.moveToControl(window, IDC_ABOUT_OK);
  session.holdKey(DisplayKey::Space, 2);
  session.moveTo(window, 10, 150);  // the surface takes the focus from OK
  // OK got the press but no longer has the focus at the release, so the two do not make a click.
  session.letGoKey(DisplayKey::Space);
  EXPECT_EQ(session.activeWindow(), window);
}

TEST_F(AboutWindowTest, OnlyOkAndTheWindowSystemCloseIt) {
  HWND window = Open();
  session.key(DisplayKey::Enter);
  session.key(DisplayKey::Escape);
  // One check covers both keys: had either closed the window, the menu would be active here.
  EXPECT_EQ(session.activeWindow(), window);
  session.clickControl(window, IDC_ABOUT_OK);
  EXPECT_EQ(session.activeWindow(), MainWindow);

  // Opened again in the same session, right after a click that had the pointer on OK, so a flag
  // left over from the first window would show.
  window = Open();
  EXPECT_EQ(AboutOkButton.HoverFlag, 0);  // dark again, although it was lit when it closed
  ExpectOkFace(window, false, "reopened");
  session.closeRequest(window);
  EXPECT_EQ(session.activeWindow(), MainWindow);
  // Closing About by the window system ends only that window, not the program.
  EXPECT_TRUE(session.running());
}

}  // namespace
