// The two tense windows, opened from the real main menu and driven on the memory display.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"
#include "display/memory/memory_display.h"
#include "pictures/picture_catalog.h"
#include "resources/dialogs/resource.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/hover_buttons.h"
#include "tutor/main_window.h"
#include "tutor/tense_windows.h"
#include "win32/dialog_font.h"

using namespace j3;

namespace {

// Each strip's pictures have consecutive bitmap ids, and ExpectedControl adds a placement's
// picture index to the strip's first id. With 54, for example, picture 0 is bitmap 54 and picture
// 3 is bitmap 57.
constexpr int kTamilFirstBitmap = 1;
constexpr int kPassiveFirstBitmap = 71;
constexpr int kTenseLabelFirstBitmap = 54;

// GoogleTest builds a new fixture for each test, so each starts the program afresh on its own
// session. The helpers compare two things: the program's own state (RowFilled, HoverFlag, focus)
// and the pixels presented for a control, against a picture computed from the bitmaps.
class TenseWindowTest : public ::testing::Test {
 protected:
  UiSession session{RunProgram};

  // Opens a tense window from the menu (101 active, 102 passive) and returns it.
  HWND Open(int menuButton) { return OpenFromMenu(session, menuButton); }

  // One character per entry of TenseButtons, in array order: the tense buttons from 501 on, then
  // Exit as the thirteenth. A flag that is neither 0 nor 1 becomes '?', so it can't match an
  // expected string of zeros and ones.
  std::string LitTenseButtons() {
    std::string lit;
    for (const HoverButton& b : TenseButtons) lit += b.HoverFlag == 1 ? '1' : (b.HoverFlag == 0 ? '0' : '?');
    return lit;
  }

  // Every label shows one blank and every row picture button is empty.
  void ExpectEmptyRows(HWND window, const char* when) {
    for (int r = 0; r < kRowCount; ++r) {
      // An empty label holds a single blank, not an empty string.
      EXPECT_EQ(WindowText(GetDlgItem(window, IDC_FIRST_ROW_LABEL + r)), " ") << when << ", row " << r;
      HWND button = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r);
      const SIZE size = ClientSize(button);
      // With no placements ExpectedControl returns plain ground, so the bitmap id 1 passed here is
      // never looked up.
      EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, 1, {}), PresentedControl(session, button)), "")
          << when << ", row " << r;
    }
  }

  // The label shows exactly text in dark red: nothing right of its width but the face.
  void ExpectLabel(HWND label, std::string_view text, const std::string& what) {
    EXPECT_EQ(WindowText(label), text) << what;
    const SIZE size = ClientSize(label);
    // The same dialog font that measures the text sets the border: from this column on, a dark red
    // pixel can only be left over from an earlier, longer sentence.
    const int width = TheDialogFont().textWidth(text);
    int inked = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) {
        const std::uint32_t p = session.pixel(label, x, y);
        // A failed ASSERT leaves only this helper, so one bad label reports its first wrong pixel
        // instead of hundreds, and the calling test goes on to the next row.
        if (x >= width)
          ASSERT_EQ(p, kFace) << what << ": trace at (" << x << ", " << y << ")";
        else
          ASSERT_TRUE(p == kFace || p == kDarkRed) << what << ": colour " << std::hex << p;
        inked += p == kDarkRed;
      }
    // A label left blank would pass the colour checks above, since a pure face colour is allowed
    // everywhere; counting the red pixels catches that.
    EXPECT_GT(inked, 0) << what << ": no text drawn";
  }

  // Row r shows its text over its pictures, placed from the strip that begins at firstBitmap.
  void ExpectRow(HWND window, int r, std::string_view text, std::span<const PicturePlacement> placements,
                 int firstBitmap, const std::string& what) {
    ExpectLabel(GetDlgItem(window, IDC_FIRST_ROW_LABEL + r), text, what);
    HWND button = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r);
    const SIZE size = ClientSize(button);
    // Comparing the Difference text with "" rather than testing a bool puts the description of the
    // mismatch into the failure message.
    EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, firstBitmap, placements), PresentedControl(session, button)),
              "")
        << what;
  }

  // The tense counts from 0, so button 503 is tense 2. Expected text and pictures come from the
  // same content functions the program is built on: this checks that the window shows the content,
  // not that the sentences are right.
  void ExpectActiveRows(HWND window, TenseIndex tense) {
    for (int r = 0; r < kRowCount; ++r) {
      const ActiveRow row = BuildActiveRow(tense, r);
      ExpectRow(window, r, row.text.view(), LayoutActiveRowPicture(row.pictures), kTamilFirstBitmap,
                "tense " + std::to_string(tense) + ", row " + std::to_string(r));
    }
  }

  void ExpectPassiveRows(HWND window, PassiveIndex passive) {
    for (int r = 0; r < kRowCount; ++r) {
      const PassiveRow row = BuildPassiveRow(passive, r);
      // The phrase picture is the passive index plus 7, so the eight passive tenses 0 to 7 use
      // pictures 7 to 14 of the strip.
      ExpectRow(window, r, row.text.view(), LayoutPassiveRowPicture(r, passive + 7), kPassiveFirstBitmap,
                "passive tense " + std::to_string(passive) + ", row " + std::to_string(r));
    }
  }
};

TEST_F(TenseWindowTest, OpensEmptyAndDarkWithItsTitle) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  EXPECT_EQ(WindowText(window), "J3-TENSE");
  EXPECT_EQ(LitTenseButtons(), "0000000000000");
  // The tense window is modal: its owner stays disabled until it closes, so a test must close one
  // window before it can open another from the menu.
  EXPECT_FALSE(IsWindowEnabled(MainWindow));
  ExpectEmptyRows(window, "fresh active window");
  for (int id = IDC_FIRST_TENSE; id <= IDC_LAST_TENSE; ++id) {
    HWND button = GetDlgItem(window, id);
    const SIZE size = ClientSize(button);
    // The second argument picks the face: 0 gives the normal words, 1 the lit words that are drawn
    // on top of them.
    const TenseLabelLayout face = LayoutTenseLabel(id - IDC_FIRST_TENSE, 0);
    EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, kTenseLabelFirstBitmap, {face.begin(), face.end()}),
                         PresentedControl(session, button)),
              "")
        << "tense button " << id;
  }
}

TEST_F(TenseWindowTest, EveryActiveTenseFillsAllSevenRows) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  // Relies on the tense ids being consecutive and in TenseIndex order, as id - IDC_FIRST_TENSE is
  // used as the index. The window stays open throughout, so each tense is also checked over the
  // rows of the one before.
  for (int id = IDC_FIRST_TENSE; id <= IDC_LAST_TENSE; ++id) {
    session.clickControl(window, id);
    for (int r = 0; r < kRowCount; ++r) ASSERT_EQ(RowFilled[r], 1) << "row " << r;
    ExpectActiveRows(window, id - IDC_FIRST_TENSE);
  }
}

// Paints of the controls a tense click changes, and of the group box above them.
std::map<HWND, WNDPROC> gCountedProcs;
// Looking up a control that was never painted adds it with a count of 0, so a missing paint fails
// the comparison with 1 just as a second paint does.
std::map<HWND, int> gPaints;

// Counts the paint and hands the message on. The original procedure must still get WM_PAINT: it
// draws the control and validates its update region, without which Windows would keep sending the
// message.
LRESULT CALLBACK CountsPaints(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++gPaints[control];
  return CallWindowProcA(gCountedProcs[control], control, message, wParam, lParam);
}

// Each label is written twice (blanks, then the sentence) and each picture button
// invalidated: each is painted once, and the group box that frames them is repaired once.
TEST_F(TenseWindowTest, ATenseClickPaintsEachRowControlOnceAndTheGroupBoxOnce) {
  for (const int menuButton : {IDC_ACTIVE_VOICE, IDC_PASSIVE_VOICE}) {
    HWND window = Open(menuButton);
    std::vector<HWND> rows;
    for (int r = 0; r < kRowCount; ++r) {
      rows.push_back(GetDlgItem(window, IDC_FIRST_ROW_LABEL + r));
      rows.push_back(GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r));
    }
    HWND groupBox = GetDlgItem(window, -1);  // the first control without an id frames the rows
    // Cleared only once the window of the previous pass has been closed, because a subclassed
    // control looks up its original procedure here for each message it gets.
    gCountedProcs.clear();
    for (HWND control : rows)
      gCountedProcs[control] = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountsPaints)));
    // The group box is subclassed like the rows but kept out of the rows vector, so that it has
    // its own check and message below.
    gCountedProcs[groupBox] =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(groupBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountsPaints)));
    // The first tense fills empty rows and the second replaces filled ones; both must cost the
    // same single paint.
    for (const int tense : {IDC_SIMPLE_PRESENT, IDC_SIMPLE_FUTURE}) {
      // Moving there first lights the button and shifts the focus, with whatever paints that
      // causes. Clearing the counts after the move and before the click leaves only the click's
      // own paints to be counted.
      session.moveToControl(window, tense);
      gPaints.clear();
      session.clickControl(window, tense);
      for (HWND control : rows)
        EXPECT_EQ(gPaints[control], 1) << "window " << menuButton << ", tense " << tense << ", control "
                                       << GetWindowLongPtrA(control, GWLP_ID);
      EXPECT_EQ(gPaints[groupBox], 1) << "window " << menuButton << ", tense " << tense << ": the group box";
    }
    // Closes the window so that the main window is enabled again for the next pass's Open.
    session.clickControl(window, IDC_TENSE_EXIT);
  }
}

TEST_F(TenseWindowTest, ShorterSentencesLeaveNoTraceOfLongerOnes) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.clickControl(window, IDC_FUTURE_PERFECT_CONTINUOUS);  // the longest sentences and pictures
  session.clickControl(window, IDC_SIMPLE_PRESENT);             // the shortest
  // ExpectLabel demands bare face colour to the right of the short sentence, and the picture
  // comparison covers the whole button, so remains of the longer row would show up in either.
  ExpectActiveRows(window, 0);
  session.clickControl(window, IDC_SIMPLE_PRESENT);  // the same again: the same rows
  ExpectActiveRows(window, 0);
}

TEST_F(TenseWindowTest, SpaceHeldOnATenseFillsItsRowsWhenLetGo) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  // Hovering gives the button the focus, which is what makes the Space key go to it.
  session.moveToControl(window, IDC_PRESENT_PERFECT);
  session.holdKey(DisplayKey::Space, 10);
  // A button clicks when Space is released, not when it goes down, so while the key is held the
  // rows must still be empty.
  for (int r = 0; r < kRowCount; ++r) EXPECT_EQ(RowFilled[r], 0) << "pressed only, row " << r;
  session.letGoKey(DisplayKey::Space);
  ExpectActiveRows(window, 2);

  session.holdKey(DisplayKey::Space, 10);  // now on Exit: closes once, on letting go
  // Hovering Exit takes the focus from 503 in the middle of a press. The press is dropped, so the
  // release that follows must neither click 503 nor close the window through Exit; only the next
  // full press and release does.
  session.moveToControl(window, IDC_TENSE_EXIT);
  EXPECT_EQ(session.activeWindow(), window) << "the press on 503 went with its focus";
  session.letGoKey(DisplayKey::Space);
  EXPECT_EQ(session.activeWindow(), window);
  session.holdKey(DisplayKey::Space, 10);
  EXPECT_EQ(session.activeWindow(), window);
  session.letGoKey(DisplayKey::Space);
  EXPECT_EQ(session.activeWindow(), MainWindow);
  EXPECT_EQ(session.display().windows().size(), 1u) << "the repeats opened nothing from the menu";
}

TEST_F(TenseWindowTest, DoubleClickRefills) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.doubleClickControl(window, IDC_PRESENT_PERFECT_CONTINUOUS);
  // Tense 3 is button 504. The full pixel comparison shows that the second click leaves the same
  // rows as a single one would.
  ExpectActiveRows(window, 3);
}

TEST_F(TenseWindowTest, EveryPassiveTenseFillsItsRowsFromTheButtonsTense) {
  HWND window = Open(IDC_PASSIVE_VOICE);
  ExpectEmptyRows(window, "fresh passive window");
  // Listed by hand because the passive window has only eight of the tense buttons, so the id range
  // has gaps here.
  const int buttons[] = {IDC_SIMPLE_PRESENT,  IDC_PRESENT_CONTINUOUS, IDC_PRESENT_PERFECT, IDC_SIMPLE_PAST,
                         IDC_PAST_CONTINUOUS, IDC_PAST_PERFECT,       IDC_SIMPLE_FUTURE,   IDC_FUTURE_PERFECT};
  for (int id : buttons) {
    session.clickControl(window, id);
    // PassiveButtonMap turns the button's tense index into the passive index: 511 is tense 10 and
    // becomes passive 7, whose phrase picture is 14.
    const PassiveIndex passive = PassiveButtonMap(id - IDC_FIRST_TENSE);
    EXPECT_EQ(PassivePhrasePicture, passive + 7) << "button " << id;
    ExpectPassiveRows(window, passive);
  }
  EXPECT_EQ(PassivePhrasePicture, 14);  // 511 passes tense 10, passive 7
  // Going back to the first tense shows that the picture number is set anew by each click and
  // doesn't depend on the one before.
  session.clickControl(window, IDC_SIMPLE_PRESENT);
  EXPECT_EQ(PassivePhrasePicture, 7);
}

TEST_F(TenseWindowTest, PassiveWindowAfterAFilledActiveOneStartsEmpty) {
  HWND active = Open(IDC_ACTIVE_VOICE);
  session.moveToControl(active, IDC_PRESENT_PERFECT);
  session.clickControl(active, IDC_PRESENT_PERFECT);
  // Makes sure there is a lit button to leave behind; otherwise the check for a dark passive
  // window would prove nothing.
  ASSERT_EQ(LitTenseButtons().substr(0, 3), "001");
  session.clickControl(active, IDC_TENSE_EXIT);
  ASSERT_EQ(GetActiveWindow(), MainWindow);
  HWND passive = Open(IDC_PASSIVE_VOICE);
  // Both windows use the same TenseButtons array, so a flag left from the active window would
  // appear here as a lit button.
  EXPECT_EQ(LitTenseButtons(), "0000000000000");
  ExpectEmptyRows(passive, "passive after active");
}

TEST_F(TenseWindowTest, EnterAndEscapeCloseNothing) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  // The Windows dialog manager turns Escape into an IDCANCEL command and Enter into the default
  // button's command, or IDOK if there is none. The window must stay open through both.
  session.key(DisplayKey::Enter);
  session.key(DisplayKey::Escape);
  EXPECT_EQ(session.activeWindow(), window);
}

TEST_F(TenseWindowTest, ExitCloseFaceAndWindowSystemCloseIt) {
  // Way 0 is the Exit button, way 1 the close face and way 2 a close request from the window
  // system, tried on the passive window. Each pass needs the one before to have really closed its
  // window.
  for (int way = 0; way < 3; ++way) {
    HWND window = Open(way == 2 ? IDC_PASSIVE_VOICE : IDC_ACTIVE_VOICE);
    if (way == 0)
      session.clickControl(window, IDC_TENSE_EXIT);
    else if (way == 1)
      session.clickControl(window, IDC_TENSE_CLOSE);
    else
      session.closeRequest(window);
    EXPECT_EQ(session.activeWindow(), MainWindow) << "way " << way;
    EXPECT_TRUE(IsWindowEnabled(MainWindow)) << "way " << way;
  }
  // Closing a tense window, by whichever way, must not end the program itself.
  EXPECT_TRUE(session.running());
}

TEST_F(TenseWindowTest, HoverLightsWithoutFillingAndStaysLitOverTheBackground) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.moveToControl(window, IDC_PRESENT_CONTINUOUS);
  EXPECT_EQ(LitTenseButtons(), "0100000000000");
  EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_PRESENT_CONTINUOUS));
  EXPECT_EQ(GetCursor(), HandCursor);
  // Hovering moves the light and the focus but isn't a click, so no row may be filled.
  for (int r = 0; r < kRowCount; ++r) EXPECT_EQ(RowFilled[r], 0);

  // From one tense button to the next: the old one shows the arrow as it goes dark.
  session.moveToControl(window, IDC_PRESENT_PERFECT);
  EXPECT_EQ(LitTenseButtons(), "0010000000000");
  EXPECT_EQ(GetCursor(), ArrowCursor);
  // A second move inside the button that is already lit brings the hand back.
  session.moveTo(GetDlgItem(window, IDC_PRESENT_PERFECT), 3, 3);
  EXPECT_EQ(GetCursor(), HandCursor);

  session.moveTo(window, 150, 420);  // the window's own surface
  // The light follows the focus, and the bare surface takes no focus, so 503 stays lit.
  EXPECT_EQ(LitTenseButtons(), "0010000000000");

  // The lit face is the normal face with the lit words drawn over it.
  HWND button = GetDlgItem(window, IDC_PRESENT_PERFECT);
  const SIZE size = ClientSize(button);
  const TenseLabelLayout normal = LayoutTenseLabel(2, 0), lit = LayoutTenseLabel(2, 1);
  std::vector<PicturePlacement> both(normal.begin(), normal.end());
  // The order matters: ExpectedControl draws placements in turn, so the lit words must come after
  // the normal ones to cover them.
  both.insert(both.end(), lit.begin(), lit.end());
  EXPECT_EQ(
      Difference(ExpectedControl(size.cx, size.cy, kTenseLabelFirstBitmap, both), PresentedControl(session, button)),
      "");
}

// The arrows move the focus, and so the light, within the tense buttons' group as
// USER32 does: a step at a time in template order, wrapping round the end of the
// group that the last row label starts (the close face lies in it, before 501).
TEST_F(TenseWindowTest, ArrowsMoveTheLightAmongTheTenseButtons) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.moveToControl(window, IDC_SIMPLE_PRESENT);
  struct Step {
    DisplayKey key;
    int focus;
    const char* lit;
  };
  // Each step starts from the focus the previous one left: 501, 502, 503, 502, 501, the close
  // face, 501. Down and Right go forward, Up and Left back. The close face has no entry in
  // TenseButtons, so the string is all zeros there.
  const Step steps[] = {
      {DisplayKey::Down, IDC_PRESENT_CONTINUOUS, "0100000000000"},
      {DisplayKey::Right, IDC_PRESENT_PERFECT, "0010000000000"},
      {DisplayKey::Up, IDC_PRESENT_CONTINUOUS, "0100000000000"},
      {DisplayKey::Left, IDC_SIMPLE_PRESENT, "1000000000000"},
      {DisplayKey::Up, IDC_TENSE_CLOSE, "0000000000000"},
      {DisplayKey::Down, IDC_SIMPLE_PRESENT, "1000000000000"},
  };
  for (const Step& step : steps) {
    // Read before the key is sent, as afterwards the focus has moved and the message could no
    // longer name the starting button.
    const int from = static_cast<int>(GetWindowLongPtrA(GetFocus(), GWLP_ID));
    session.key(step.key);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, step.focus)) << "from " << from << ": expected " << step.focus;
    EXPECT_EQ(LitTenseButtons(), step.lit) << "from " << from;
  }
  // The lit face is drawn over the normal one, as under the pointer; the face left is normal.
  session.key(DisplayKey::Down);
  // The steps ended on 501, so this Down lights 502: only 502 gets the lit words in its expected
  // face, and 501 must be back to normal.
  for (const int id : {IDC_SIMPLE_PRESENT, IDC_PRESENT_CONTINUOUS}) {
    HWND button = GetDlgItem(window, id);
    const SIZE size = ClientSize(button);
    const TenseLabelLayout normal = LayoutTenseLabel(id - IDC_FIRST_TENSE, 0),
                           lit = LayoutTenseLabel(id - IDC_FIRST_TENSE, 1);
    std::vector<PicturePlacement> faces(normal.begin(), normal.end());
    if (id == IDC_PRESENT_CONTINUOUS) faces.insert(faces.end(), lit.begin(), lit.end());
    EXPECT_EQ(
        Difference(ExpectedControl(size.cx, size.cy, kTenseLabelFirstBitmap, faces), PresentedControl(session, button)),
        "")
        << id;
  }
  // Sets the focus directly to save stepping through the whole group. The light follows the focus
  // however it was moved, and Down from 512 lands on Exit, the last flag.
  SetFocus(GetDlgItem(window, IDC_FUTURE_PERFECT_CONTINUOUS));
  session.key(DisplayKey::Down);
  EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_TENSE_EXIT)) << "Down from Future perfect continuous";
  EXPECT_EQ(LitTenseButtons(), "0000000000001");
}

TEST_F(TenseWindowTest, CloseFaceNeverLights) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.moveToControl(window, IDC_SIMPLE_PRESENT);
  session.moveToControl(window, IDC_TENSE_CLOSE);
  EXPECT_NE(GetCursor(), HandCursor);
  // Unlike the arrow keys, the pointer doesn't move the focus to the close face, so the button lit
  // before stays lit.
  EXPECT_EQ(LitTenseButtons(), "1000000000000");  // the focus stayed on 501
  HWND face = GetDlgItem(window, IDC_TENSE_CLOSE);
  const SIZE size = ClientSize(face);
  // Picture 0 at the left edge: the expected face is bitmap 69 itself, on the green of the title
  // strip instead of the usual face colour.
  const PicturePlacement close{0, 0};
  EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, 69, {&close, 1}, 0x000000, kTitleGreen),
                       PresentedControl(session, face)),
            "");
}

TEST_F(TenseWindowTest, ExitFaceLightsLikeATenseFace) {
  HWND window = Open(IDC_PASSIVE_VOICE);
  session.moveToControl(window, IDC_TENSE_EXIT);
  EXPECT_EQ(LitTenseButtons(), "0000000000001");
  session.clickControl(window, IDC_SIMPLE_FUTURE);
  SavePngIfAsked(session, window, "passive_window.png");
  // Simple future is 509, so the ninth flag. The click takes the focus from Exit, which must go
  // dark: only one button is lit at a time.
  EXPECT_EQ(LitTenseButtons(), "0000000010000");
}

TEST_F(TenseWindowTest, MenuButtonGoesDarkWhileAWindowIsOpenAndLightsAgainAfter) {
  session.moveToControl(MainWindow, IDC_ACTIVE_VOICE);
  // The button has to be lit before the window opens, or finding it dark afterwards would show
  // nothing.
  ASSERT_EQ(MenuButtons[0].HoverFlag, 1);
  HWND window = Open(IDC_ACTIVE_VOICE);
  EXPECT_EQ(MenuButtons[0].HoverFlag, 0);
  session.clickControl(window, IDC_FUTURE_PERFECT_CONTINUOUS);
  SavePngIfAsked(session, window, "active_window.png");
  session.clickControl(window, IDC_TENSE_EXIT);
  // On closing, the focus goes back to the menu button that opened the window, and the light
  // returns with it.
  EXPECT_EQ(GetFocus(), GetDlgItem(MainWindow, IDC_ACTIVE_VOICE));
  EXPECT_EQ(MenuButtons[0].HoverFlag, 1);
}

}  // namespace
