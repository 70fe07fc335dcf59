// Reading a row aloud and copying the rows, in the real windows on the memory display:
// what the windows ask the speech for, and what they put on the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/active_voice.h"
#include "content/compose_text.h"
#include "content/passive_voice.h"
#include "content/tamil_text.h"
#include "display/memory/memory_display.h"
#include "pictures/picture_catalog.h"
#include "speech/recorded_speech.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/hover_buttons.h"
#include "tutor/main_window.h"
#include "tutor/tense_windows.h"

using namespace j3;

namespace {

class ListenCopyTest : public ::testing::Test {
 protected:
  ListenCopyTest() { SetSpeech(&speech); }
  ~ListenCopyTest() override { SetSpeech(nullptr); }

  RecordedSpeech speech;  // before the session, which ends the program on its way out
  UiSession session{RunProgram};

  HWND Open(int menuButton) { return OpenFromMenu(session, menuButton); }

  void CtrlC() { session.key(DisplayKey::C, false, true); }
  const std::string& Clipboard() { return session.display().clipboardText(); }
  int ClipboardWrites() { return session.display().clipboardWrites(); }
};

// ---- copy -----------------------------------------------------------------------------

TEST_F(ListenCopyTest, CtrlCCopiesTheSevenActiveRows) {
  HWND window = Open(101);
  session.clickControl(window, 502);  // Present continuous
  CtrlC();
  EXPECT_EQ(ClipboardWrites(), 1);
  EXPECT_EQ(Clipboard(),
            "I AM WRITING\tநான் எழுதிக்கொண்டு இருக்கிறேன்\n"
            "IT IS WRITING\tஅது எழுதிக்கொண்டு இருக்கிறது\n"
            "HE IS WRITING\tஅவன் எழுதிக்கொண்டு இருக்கிறான்\n"
            "SHE IS WRITING\tஅவள் எழுதிக்கொண்டு இருக்கிறாள்\n"
            "WE ARE WRITING\tநாங்கள் எழுதிக்கொண்டு இருக்கிறோம்\n"
            "YOU ARE WRITING\tநீ எழுதிக்கொண்டு இருக்கிறாய்\n"
            "THEY ARE WRITING\tஅவர்கள் எழுதிக்கொண்டு இருக்கிறார்கள்\n");
}

// Every tense of both windows: the rows as the content builds them, one blank between
// English words, whichever control has the focus (the copy follows the key, not the focus).
TEST_F(ListenCopyTest, CtrlCCopiesTheRowsOfEveryTenseOfBothVoices) {
  HWND active = Open(101);
  for (TenseIndex tense = 0; tense < 12; ++tense) {
    session.clickControl(active, 501 + tense);
    if (tense == 5) session.clickControl(active, 703);  // a row read first
    CtrlC();
    std::string expected;
    for (int r = 0; r < kRowCount; ++r) {
      const ActiveRow row = BuildActiveRow(tense, r);
      expected += std::string(SingleSpacedText(row.text.view()).view()) + "\t" +
                  BuildActiveTamilText(row.pictures).c_str() + "\n";
    }
    EXPECT_EQ(Clipboard(), expected) << "active tense " << tense;
  }
  session.clickControl(active, 500);
  HWND passive = Open(102);
  for (TenseIndex tense : {0, 1, 2, 4, 5, 6, 8, 10}) {
    session.clickControl(passive, 501 + tense);
    CtrlC();
    std::string expected;
    const PassiveIndex p = PassiveButtonMap(tense);
    for (int r = 0; r < kRowCount; ++r)
      expected += std::string(SingleSpacedText(BuildPassiveRow(p, r).text.view()).view()) + "\t" +
                  BuildPassiveTamilText(r, p + 7).c_str() + "\n";
    EXPECT_EQ(Clipboard(), expected) << "passive tense " << tense;
  }
  EXPECT_EQ(ClipboardWrites(), 20);
}

TEST_F(ListenCopyTest, NothingIsCopiedBeforeATenseOrOnTheMenuOrWithoutCtrl) {
  CtrlC();
  EXPECT_EQ(ClipboardWrites(), 0) << "the main menu";
  HWND window = Open(102);
  CtrlC();
  EXPECT_EQ(ClipboardWrites(), 0) << "no tense chosen";
  session.clickControl(window, 505);
  session.key(DisplayKey::C);
  EXPECT_EQ(ClipboardWrites(), 0) << "C without Ctrl";
  CtrlC();
  EXPECT_EQ(ClipboardWrites(), 1);
  session.clickControl(window, 500);
  CtrlC();
  EXPECT_EQ(ClipboardWrites(), 1) << "the main menu again, its filter gone with the window";
}

// ---- listen ---------------------------------------------------------------------------

TEST_F(ListenCopyTest, AClickOnAFilledRowSpeaksItsEnglishThenItsTamil) {
  HWND window = Open(101);
  session.clickControl(window, 704);
  EXPECT_TRUE(speech.requests().empty()) << "an empty row says nothing";
  session.clickControl(window, 509);  // Simple Future
  session.clickControl(window, 704);
  session.clickControl(window, 707);
  ASSERT_EQ(speech.requests().size(), 2u);
  EXPECT_EQ(speech.requests()[0].english, "SHE  WILL  WRITE");
  EXPECT_EQ(speech.requests()[0].tamil, "அவள் எழுதுவாள்");
  EXPECT_EQ(speech.requests()[1].english, "THEY  WILL  WRITE");
  EXPECT_EQ(speech.requests()[1].tamil, "அவர்கள் எழுதுவார்கள்");
}

// The digit keys 1 to 7, of the main keys and of the keypad, read rows 1 to 7.
TEST_F(ListenCopyTest, DigitsOneToSevenReadTheRows) {
  HWND window = Open(102);
  session.key(DisplayKey::Digit3);
  EXPECT_TRUE(speech.requests().empty()) << "no tense chosen yet";
  session.clickControl(window, 511);  // Future perfect
  const int focus = static_cast<int>(GetWindowLongPtrA(GetFocus(), GWLP_ID));
  for (int r = 0; r < kRowCount; ++r)
    for (DisplayKey first : {DisplayKey::Digit1, DisplayKey::Keypad1}) {
      speech.clear();
      session.key(static_cast<DisplayKey>(static_cast<int>(first) + r));
      ASSERT_EQ(speech.requests().size(), 1u) << "row " << r + 1;
      EXPECT_EQ(speech.requests()[0].english, std::string(BuildPassiveRow(7, r).text.view())) << "row " << r + 1;
      EXPECT_EQ(speech.requests()[0].tamil, BuildPassiveTamilText(r, 14).c_str()) << "row " << r + 1;
    }
  EXPECT_EQ(static_cast<int>(GetWindowLongPtrA(GetFocus(), GWLP_ID)), focus) << "the focus stays";
  EXPECT_EQ(TenseButtons[511 - 501].HoverFlag, 1) << "the tense stays lit";
  speech.clear();
  session.holdKey(DisplayKey::Digit2, 5);
  session.letGoKey(DisplayKey::Digit2);
  EXPECT_EQ(speech.requests().size(), 1u) << "a held key reads its row once";
  speech.clear();
  session.key(DisplayKey::Digit2, false, true);
  EXPECT_TRUE(speech.requests().empty()) << "Ctrl+2";
}

TEST_F(ListenCopyTest, ClosingTheWindowStopsTheSpeech) {
  for (int way = 0; way < 3; ++way) {
    HWND window = Open(101);
    session.clickControl(window, 501);
    session.clickControl(window, 701);
    ASSERT_TRUE(speech.speaking()) << "way " << way;
    if (way == 0)
      session.clickControl(window, 500);
    else if (way == 1)
      session.clickControl(window, 802);
    else
      session.closeRequest(window);
    EXPECT_FALSE(speech.speaking()) << "way " << way;
    EXPECT_EQ(session.activeWindow(), MainWindow) << "way " << way;
  }
}

// A filled row is one target: over its English label and over its Tamil pictures the
// pointer is the hand, and a click on either reads the row. Reading changes nothing
// else: the rows' pixels, the focus and the lit tense stay as they were.
TEST_F(ListenCopyTest, AFilledRowIsOneTargetAndReadingItChangesNothingElse) {
  HWND window = Open(101);
  session.clickControl(window, 512);  // Future perfect continuous, lit and focused
  HWND picture = GetDlgItem(window, 702);
  const Picture before = PresentedControl(session, picture);
  for (int r = 0; r < kRowCount; ++r)
    for (int half : {601, 701}) {
      speech.clear();
      session.moveToControl(window, half + r);
      EXPECT_EQ(GetCursor(), HandCursor) << "control " << half + r;
      session.clickControl(window, half + r);
      ASSERT_EQ(speech.requests().size(), 1u) << "control " << half + r;
      EXPECT_EQ(speech.requests()[0].english, std::string(BuildActiveRow(11, r).text.view())) << "control " << half + r;
      EXPECT_EQ(GetFocus(), GetDlgItem(window, 512)) << "control " << half + r;
      EXPECT_EQ(TenseButtons[11].HoverFlag, 1) << "control " << half + r;
    }
  EXPECT_EQ(Difference(before, PresentedControl(session, picture)), "");
  for (int r = 0; r < kRowCount; ++r) EXPECT_EQ(RowFilled[r], 1);
  // Off the rows, the arrow again; a press on one row let go on another reads neither.
  session.moveToControl(window, 500);
  session.moveTo(window, 5, 300);
  EXPECT_NE(GetCursor(), HandCursor);
  speech.clear();
  session.moveToControl(window, 703);
  session.press();
  session.moveToControl(window, 704);
  session.release();
  EXPECT_TRUE(speech.requests().empty());
}

// Before a tense is chosen the rows are as the template has them: the arrow, and a
// click reads nothing and moves no focus.
TEST_F(ListenCopyTest, AnEmptyRowShowsTheArrowAndAClickDoesNothing) {
  HWND window = Open(102);
  session.moveToControl(window, 501);
  for (int r = 0; r < kRowCount; ++r)
    for (int half : {601, 701}) {
      session.moveToControl(window, half + r);
      EXPECT_NE(GetCursor(), HandCursor) << "control " << half + r;
      session.clickControl(window, half + r);
      EXPECT_EQ(GetFocus(), GetDlgItem(window, 501)) << "control " << half + r;
    }
  EXPECT_TRUE(speech.requests().empty());
}

// ---- the keyboard's order -------------------------------------------------------------

// Tab and Shift+Tab from Simple Present walk the tense buttons, Exit and the close
// face, and no row, in an empty window and a filled one alike.
struct TabWalk {
  const char* name;
  int menuButton;
  bool filled;
  bool shift;
  std::vector<int> stops;  // the focus after each press
};

void PrintTo(const TabWalk& walk, std::ostream* out) { *out << walk.name; }

const std::vector<int> kActiveOrder{502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 500, 802, 501};
const std::vector<int> kPassiveOrder{502, 503, 505, 506, 507, 509, 511, 500, 802, 501};

std::vector<int> Backwards(std::vector<int> order) {
  order.pop_back();  // 501, where the walk starts
  std::reverse(order.begin(), order.end());
  order.push_back(501);
  return order;
}

class TabOrderTest : public ListenCopyTest, public ::testing::WithParamInterface<TabWalk> {};

TEST_P(TabOrderTest, WalksTheTenseButtonsExitAndTheCloseFace) {
  const TabWalk& walk = GetParam();
  HWND window = Open(walk.menuButton);
  if (walk.filled)
    session.clickControl(window, 501);
  else
    session.moveToControl(window, 501);
  ASSERT_EQ(GetFocus(), GetDlgItem(window, 501));
  for (std::size_t i = 0; i < walk.stops.size(); ++i) {
    session.key(DisplayKey::Tab, walk.shift);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, walk.stops[i])) << "press " << i + 1 << ", expected " << walk.stops[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, TabOrderTest,
                         ::testing::Values(TabWalk{"ActiveEmpty", 101, false, false, kActiveOrder},
                                           TabWalk{"ActiveFilled", 101, true, false, kActiveOrder},
                                           TabWalk{"ActiveFilledBack", 101, true, true, Backwards(kActiveOrder)},
                                           TabWalk{"PassiveEmpty", 102, false, false, kPassiveOrder},
                                           TabWalk{"PassiveFilled", 102, true, false, kPassiveOrder},
                                           TabWalk{"PassiveEmptyBack", 102, false, true, Backwards(kPassiveOrder)},
                                           TabWalk{"PassiveFilledBack", 102, true, true, Backwards(kPassiveOrder)}),
                         [](const testing::TestParamInfo<TabWalk>& param) { return std::string(param.param.name); });

// Two Shift+Tabs back from Simple Present are Exit, whose Space closes the window.
TEST_F(ListenCopyTest, SpaceTwoShiftTabsBackInAFilledWindowIsExit) {
  HWND window = Open(101);
  session.clickControl(window, 501);
  session.key(DisplayKey::Tab, true);
  session.key(DisplayKey::Tab, true);
  session.key(DisplayKey::Space);
  EXPECT_TRUE(speech.requests().empty());
  EXPECT_EQ(session.activeWindow(), MainWindow);
}

}  // namespace
