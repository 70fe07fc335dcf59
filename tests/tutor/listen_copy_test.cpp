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
#include "resources/dialogs/resource.h"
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
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.clickControl(window, IDC_PRESENT_CONTINUOUS);  // Present continuous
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
  HWND active = Open(IDC_ACTIVE_VOICE);
  for (TenseIndex tense = 0; tense < 12; ++tense) {
    session.clickControl(active, IDC_FIRST_TENSE + tense);
    if (tense == 5) session.clickControl(active, IDC_FIRST_ROW_PICTURE + 2);  // a row read first
    CtrlC();
    std::string expected;
    for (int r = 0; r < kRowCount; ++r) {
      const ActiveRow row = BuildActiveRow(tense, r);
      expected += std::string(SingleSpacedText(row.text.view()).view()) + "\t" +
                  BuildActiveTamilText(row.pictures).c_str() + "\n";
    }
    EXPECT_EQ(Clipboard(), expected) << "active tense " << tense;
  }
  session.clickControl(active, IDC_TENSE_EXIT);
  HWND passive = Open(IDC_PASSIVE_VOICE);
  for (TenseIndex tense : {0, 1, 2, 4, 5, 6, 8, 10}) {
    session.clickControl(passive, IDC_FIRST_TENSE + tense);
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
  HWND window = Open(IDC_PASSIVE_VOICE);
  CtrlC();
  EXPECT_EQ(ClipboardWrites(), 0) << "no tense chosen";
  session.clickControl(window, IDC_SIMPLE_PAST);
  session.key(DisplayKey::C);
  EXPECT_EQ(ClipboardWrites(), 0) << "C without Ctrl";
  CtrlC();
  EXPECT_EQ(ClipboardWrites(), 1);
  session.clickControl(window, IDC_TENSE_EXIT);
  CtrlC();
  EXPECT_EQ(ClipboardWrites(), 1) << "the main menu again, its filter gone with the window";
}

// ---- listen ---------------------------------------------------------------------------

TEST_F(ListenCopyTest, AClickOnAFilledRowSpeaksItsEnglishThenItsTamil) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.clickControl(window, IDC_FIRST_ROW_PICTURE + 3);
  EXPECT_TRUE(speech.requests().empty()) << "an empty row says nothing";
  session.clickControl(window, IDC_SIMPLE_FUTURE);  // Simple Future
  session.clickControl(window, IDC_FIRST_ROW_PICTURE + 3);
  session.clickControl(window, IDC_FIRST_ROW_PICTURE + 6);
  ASSERT_EQ(speech.requests().size(), 2u);
  EXPECT_EQ(speech.requests()[0].english, "SHE  WILL  WRITE");
  EXPECT_EQ(speech.requests()[0].tamil, "அவள் எழுதுவாள்");
  EXPECT_EQ(speech.requests()[1].english, "THEY  WILL  WRITE");
  EXPECT_EQ(speech.requests()[1].tamil, "அவர்கள் எழுதுவார்கள்");
}

// The digit keys 1 to 7, of the main keys and of the keypad, read rows 1 to 7.
TEST_F(ListenCopyTest, DigitsOneToSevenReadTheRows) {
  HWND window = Open(IDC_PASSIVE_VOICE);
  session.key(DisplayKey::Digit3);
  EXPECT_TRUE(speech.requests().empty()) << "no tense chosen yet";
  session.clickControl(window, IDC_FUTURE_PERFECT);  // Future perfect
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
  EXPECT_EQ(TenseButtons[IDC_FUTURE_PERFECT - IDC_FIRST_TENSE].HoverFlag, 1) << "the tense stays lit";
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
    HWND window = Open(IDC_ACTIVE_VOICE);
    session.clickControl(window, IDC_SIMPLE_PRESENT);
    session.clickControl(window, IDC_FIRST_ROW_PICTURE);
    ASSERT_TRUE(speech.speaking()) << "way " << way;
    if (way == 0)
      session.clickControl(window, IDC_TENSE_EXIT);
    else if (way == 1)
      session.clickControl(window, IDC_TENSE_CLOSE);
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
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.clickControl(window, IDC_FUTURE_PERFECT_CONTINUOUS);  // Future perfect continuous, lit and focused
  HWND picture = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + 1);
  const Picture before = PresentedControl(session, picture);
  for (int r = 0; r < kRowCount; ++r)
    for (int half : {IDC_FIRST_ROW_LABEL, IDC_FIRST_ROW_PICTURE}) {
      speech.clear();
      session.moveToControl(window, half + r);
      EXPECT_EQ(GetCursor(), HandCursor) << "control " << half + r;
      session.clickControl(window, half + r);
      ASSERT_EQ(speech.requests().size(), 1u) << "control " << half + r;
      EXPECT_EQ(speech.requests()[0].english, std::string(BuildActiveRow(11, r).text.view())) << "control " << half + r;
      EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_FUTURE_PERFECT_CONTINUOUS)) << "control " << half + r;
      EXPECT_EQ(TenseButtons[11].HoverFlag, 1) << "control " << half + r;
    }
  EXPECT_EQ(Difference(before, PresentedControl(session, picture)), "");
  for (int r = 0; r < kRowCount; ++r) EXPECT_EQ(RowFilled[r], 1);
  // Off the rows, the arrow again; a press on one row let go on another reads neither.
  session.moveToControl(window, IDC_TENSE_EXIT);
  session.moveTo(window, 5, 300);
  EXPECT_NE(GetCursor(), HandCursor);
  speech.clear();
  session.moveToControl(window, IDC_FIRST_ROW_PICTURE + 2);
  session.press();
  session.moveToControl(window, IDC_FIRST_ROW_PICTURE + 3);
  session.release();
  EXPECT_TRUE(speech.requests().empty());
}

// Before a tense is chosen the rows are as the template has them: the arrow, and a
// click reads nothing and moves no focus.
TEST_F(ListenCopyTest, AnEmptyRowShowsTheArrowAndAClickDoesNothing) {
  HWND window = Open(IDC_PASSIVE_VOICE);
  session.moveToControl(window, IDC_SIMPLE_PRESENT);
  for (int r = 0; r < kRowCount; ++r)
    for (int half : {IDC_FIRST_ROW_LABEL, IDC_FIRST_ROW_PICTURE}) {
      session.moveToControl(window, half + r);
      EXPECT_NE(GetCursor(), HandCursor) << "control " << half + r;
      session.clickControl(window, half + r);
      EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_SIMPLE_PRESENT)) << "control " << half + r;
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

const std::vector<int> kActiveOrder{
    IDC_PRESENT_CONTINUOUS, IDC_PRESENT_PERFECT, IDC_PRESENT_PERFECT_CONTINUOUS, IDC_SIMPLE_PAST,
    IDC_PAST_CONTINUOUS,    IDC_PAST_PERFECT,    IDC_PAST_PERFECT_CONTINUOUS,    IDC_SIMPLE_FUTURE,
    IDC_FUTURE_CONTINUOUS,  IDC_FUTURE_PERFECT,  IDC_FUTURE_PERFECT_CONTINUOUS,  IDC_TENSE_EXIT,
    IDC_TENSE_CLOSE,        IDC_SIMPLE_PRESENT};
const std::vector<int> kPassiveOrder{
    IDC_PRESENT_CONTINUOUS, IDC_PRESENT_PERFECT, IDC_SIMPLE_PAST, IDC_PAST_CONTINUOUS, IDC_PAST_PERFECT,
    IDC_SIMPLE_FUTURE,      IDC_FUTURE_PERFECT,  IDC_TENSE_EXIT,  IDC_TENSE_CLOSE,     IDC_SIMPLE_PRESENT};

std::vector<int> Backwards(std::vector<int> order) {
  order.pop_back();  // 501, where the walk starts
  std::reverse(order.begin(), order.end());
  order.push_back(IDC_SIMPLE_PRESENT);
  return order;
}

class TabOrderTest : public ListenCopyTest, public ::testing::WithParamInterface<TabWalk> {};

TEST_P(TabOrderTest, WalksTheTenseButtonsExitAndTheCloseFace) {
  const TabWalk& walk = GetParam();
  HWND window = Open(walk.menuButton);
  if (walk.filled)
    session.clickControl(window, IDC_SIMPLE_PRESENT);
  else
    session.moveToControl(window, IDC_SIMPLE_PRESENT);
  ASSERT_EQ(GetFocus(), GetDlgItem(window, IDC_SIMPLE_PRESENT));
  for (std::size_t i = 0; i < walk.stops.size(); ++i) {
    session.key(DisplayKey::Tab, walk.shift);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, walk.stops[i])) << "press " << i + 1 << ", expected " << walk.stops[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, TabOrderTest,
    ::testing::Values(TabWalk{"ActiveEmpty", IDC_ACTIVE_VOICE, false, false, kActiveOrder},
                      TabWalk{"ActiveFilled", IDC_ACTIVE_VOICE, true, false, kActiveOrder},
                      TabWalk{"ActiveFilledBack", IDC_ACTIVE_VOICE, true, true, Backwards(kActiveOrder)},
                      TabWalk{"PassiveEmpty", IDC_PASSIVE_VOICE, false, false, kPassiveOrder},
                      TabWalk{"PassiveFilled", IDC_PASSIVE_VOICE, true, false, kPassiveOrder},
                      TabWalk{"PassiveEmptyBack", IDC_PASSIVE_VOICE, false, true, Backwards(kPassiveOrder)},
                      TabWalk{"PassiveFilledBack", IDC_PASSIVE_VOICE, true, true, Backwards(kPassiveOrder)}),
    [](const testing::TestParamInfo<TabWalk>& param) { return std::string(param.param.name); });

// Two Shift+Tabs back from Simple Present are Exit, whose Space closes the window.
TEST_F(ListenCopyTest, SpaceTwoShiftTabsBackInAFilledWindowIsExit) {
  HWND window = Open(IDC_ACTIVE_VOICE);
  session.clickControl(window, IDC_SIMPLE_PRESENT);
  session.key(DisplayKey::Tab, true);
  session.key(DisplayKey::Tab, true);
  session.key(DisplayKey::Space);
  EXPECT_TRUE(speech.requests().empty());
  EXPECT_EQ(session.activeWindow(), MainWindow);
}

}  // namespace
