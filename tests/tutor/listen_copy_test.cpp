// Reading a row aloud and copying the rows, in the real windows on the memory display:
// what the windows ask the speech for, and what they put on the clipboard.
#include <gtest/gtest.h>

#include <string>

#include "content/active_voice.h"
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
            "I  AM  WRITING\tநான் எழுதிக்கொண்டு இருக்கிறேன்\n"
            "IT  IS  WRITING\tஅது எழுதிக்கொண்டு இருக்கிறது\n"
            "HE  IS  WRITING\tஅவன் எழுதிக்கொண்டு இருக்கிறான்\n"
            "SHE  IS  WRITING\tஅவள் எழுதிக்கொண்டு இருக்கிறாள்\n"
            "WE  ARE  WRITING\tநாங்கள் எழுதிக்கொண்டு இருக்கிறோம்\n"
            "YOU  ARE  WRITING\tநீ எழுதிக்கொண்டு இருக்கிறாய்\n"
            "THEY  ARE  WRITING\tஅவர்கள் எழுதிக்கொண்டு இருக்கிறார்கள்\n");
}

// Every tense of both windows: the rows as the content builds them, whichever control
// has the focus (the copy follows the key, not the focus).
TEST_F(ListenCopyTest, CtrlCCopiesTheRowsOfEveryTenseOfBothVoices) {
  HWND active = Open(101);
  for (TenseIndex tense = 0; tense < 12; ++tense) {
    session.clickControl(active, 501 + tense);
    if (tense == 5) session.clickControl(active, 703);  // the focus on a row picture
    CtrlC();
    std::string expected;
    for (int r = 0; r < kRowCount; ++r) {
      const ActiveRow row = BuildActiveRow(tense, r);
      expected += std::string(row.text.view()) + "\t" + BuildActiveTamilText(row.pictures).c_str() + "\n";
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
      expected +=
          std::string(BuildPassiveRow(p, r).text.view()) + "\t" + BuildPassiveTamilText(r, p + 7).c_str() + "\n";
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

TEST_F(ListenCopyTest, SpaceOnARowSpeaksItOnceWhenLetGo) {
  HWND window = Open(102);
  session.clickControl(window, 511);  // Future perfect
  session.clickControl(window, 701);
  speech.clear();
  session.holdKey(DisplayKey::Space, 5);
  EXPECT_TRUE(speech.requests().empty()) << "pressed only";
  session.letGoKey(DisplayKey::Space);
  ASSERT_EQ(speech.requests().size(), 1u);
  EXPECT_EQ(speech.requests()[0].english, "BOOK  SHALL  HAVE  BEEN  WRITTEN  BY  ME");
  EXPECT_EQ(speech.requests()[0].tamil, "புத்தகம் என்னால் எழுதப்பட்டு இருக்கும்");
  // Tab reaches the next row, and Space reads that one.
  session.key(DisplayKey::Tab);
  session.key(DisplayKey::Space);
  ASSERT_EQ(speech.requests().size(), 2u);
  EXPECT_EQ(speech.requests()[1].english, "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  IT");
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

// A row picture is no hover button, and reading it changes nothing the window shows.
TEST_F(ListenCopyTest, ARowPictureNeitherLightsNorChangesTheRows) {
  HWND window = Open(101);
  session.clickControl(window, 512);
  HWND row = GetDlgItem(window, 702);
  const SIZE size = ClientSize(row);
  const Picture before = PresentedControl(session, row);
  session.moveToControl(window, 702);
  EXPECT_EQ(GetFocus(), GetDlgItem(window, 512)) << "the pointer alone moves no focus";
  EXPECT_NE(GetCursor(), HandCursor);
  session.clickControl(window, 702);
  EXPECT_EQ(Difference(before, PresentedControl(session, row)), "");
  EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, 1, LayoutActiveRowPicture(BuildActiveRow(11, 1).pictures)),
                       PresentedControl(session, row)),
            "");
  for (int r = 0; r < kRowCount; ++r) EXPECT_EQ(RowFilled[r], 1);
}

}  // namespace
