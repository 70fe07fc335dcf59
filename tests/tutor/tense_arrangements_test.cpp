// The tense windows held upright and on their side: their templates against the
// landscape ones (the same controls in the same order), laid out for a phone's screen
// (every control inside, none over another, touch-sized tenses, the rows beneath them at
// full width or beside them), and the real windows on a memory display turned while
// they are open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "display/memory/memory_display.h"
#include "resources/dialogs/dialogs.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/main_window.h"
#include "win32/arrangement.h"
#include "win32/dialog_font.h"

using namespace j3;

namespace {

constexpr int kFrame = 3;
constexpr int kTouchTarget = 24;  // WCAG 2.5.8, in CSS pixels at 1x
constexpr int kWordPictureHeight = 16;
constexpr int kPassivePictureWidth = 250;
constexpr int kTamilFirstBitmap = 1;
constexpr int kPassiveFirstBitmap = 71;
// The blanks each window paints into a label before its sentence.
constexpr std::size_t kActiveBlanks = 65;
constexpr std::size_t kPassiveBlanks = 136;

// Each arrangement, with the phone's screen in CSS pixels that its window and frame
// must fit at 1x, and whether its rows stand beneath the tenses or beside them.
struct Case {
  const DialogTemplate* landscape;
  const DialogTemplate* arranged;
  int tenses;
  int screenWidth, screenHeight;
  bool rowsBeneath;
};
const Case kCases[] = {{&MENSDLG, &MENSUPDLG, 12, 360, 640, true},
                       {&PASSDLG, &PASSUPDLG, 8, 360, 640, true},
                       {&MENSDLG, &MENSSIDEDLG, 12, 640, 360, false},
                       {&PASSDLG, &PASSSIDEDLG, 8, 640, 360, false}};

bool IsTense(int id) { return id >= IDC_FIRST_TENSE && id <= IDC_LAST_TENSE; }
bool IsRowPicture(int id) { return id >= IDC_FIRST_ROW_PICTURE && id <= IDC_LAST_ROW_PICTURE; }
bool IsRowLabel(int id) { return id >= IDC_FIRST_ROW_LABEL && id <= IDC_LAST_ROW_LABEL; }
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}
const DialogItemTemplate* Item(const DialogTemplate& t, int id) {
  for (const DialogItemTemplate& item : t.items)
    if (item.id == id) return &item;
  return nullptr;
}
// What a person sees as a thing of its own: every control with an id, and the lines
// between the rows; not the group box around them, the edges or the title strip, which
// the faces stand on.
bool StandsAlone(const DialogItemTemplate& item) {
  return item.id != -1 || (item.style & SS_TYPEMASK) == SS_ETCHEDHORZ;
}

TEST(TenseArrangements, HaveTheLandscapeControlsInTheirOrder) {
  for (const Case& pair : kCases) {
    ASSERT_TRUE(pair.landscape->upright == pair.arranged || pair.landscape->sideways == pair.arranged)
        << pair.landscape->name;
    ASSERT_EQ(pair.arranged->items.size(), pair.landscape->items.size()) << pair.arranged->name;
    EXPECT_STREQ(pair.arranged->role, pair.landscape->role);
    for (std::size_t i = 0; i < pair.arranged->items.size(); ++i) {
      const DialogItemTemplate &u = pair.arranged->items[i], &l = pair.landscape->items[i];
      EXPECT_EQ(u.id, l.id) << pair.arranged->name << " item " << i;
      EXPECT_STREQ(u.windowClass, l.windowClass) << pair.arranged->name << " item " << i;
      EXPECT_EQ(u.textOrdinal, l.textOrdinal) << pair.arranged->name << " item " << i;
      EXPECT_EQ(u.text == nullptr, l.text == nullptr) << pair.arranged->name << " item " << i;
      if (u.text != nullptr && l.text != nullptr) {
        EXPECT_STREQ(u.text, l.text) << pair.arranged->name << " item " << i;
      }
      // Tab stops, groups and what takes no input stay as they were.
      constexpr DWORD kBehaviour = WS_TABSTOP | WS_GROUP | WS_DISABLED | 0xF;
      EXPECT_EQ(u.style & kBehaviour, l.style & kBehaviour) << pair.arranged->name << " item " << i;
    }
  }
}

TEST(TenseArrangements, FitAPhoneWithEveryControlInsideAndNoneOverAnother) {
  for (const Case& pair : kCases) {
    const DialogTemplate& t = *pair.arranged;
    const SIZE size = DialogSize(t);
    EXPECT_LE(size.cx + 2 * kFrame, pair.screenWidth) << t.name;
    EXPECT_LE(size.cy + 2 * kFrame, pair.screenHeight) << t.name;
    const RECT client{0, 0, size.cx, size.cy};
    std::vector<std::pair<RECT, int>> alone;
    for (const DialogItemTemplate& item : t.items) {
      const RECT r = ItemRect(item);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
          << t.name << ": control " << item.id << " at " << Describe(r) << " is not inside " << Describe(client);
      if (StandsAlone(item)) alone.push_back({r, item.id});
    }
    for (std::size_t i = 0; i < alone.size(); ++i)
      for (std::size_t j = i + 1; j < alone.size(); ++j)
        EXPECT_FALSE(Overlap(alone[i].first, alone[j].first))
            << t.name << ": control " << alone[i].second << " at " << Describe(alone[i].first) << " and control "
            << alone[j].second << " at " << Describe(alone[j].first);
  }
}

TEST(TenseArrangements, TensesAreTouchSizedWithTheRowsBeneathAtFullWidthOrBeside) {
  for (const Case& pair : kCases) {
    const DialogTemplate& t = *pair.arranged;
    const SIZE size = DialogSize(t);
    const RECT box = ItemRect(*std::find_if(t.items.begin(), t.items.end(), [](const DialogItemTemplate& item) {
      return item.id == -1 && (item.style & BS_TYPEMASK) == BS_GROUPBOX && std::strcmp(item.windowClass, "BUTTON") == 0;
    }));
    int tenses = 0, lowestTense = 0, highestRow = size.cy, rightmostTense = 0, leftmostRow = size.cx;
    for (const DialogItemTemplate& item : t.items) {
      const RECT r = ItemRect(item);
      if (IsTense(item.id) || item.id == IDC_TENSE_EXIT) {
        tenses += IsTense(item.id);
        EXPECT_GE(r.right - r.left, kTouchTarget) << t.name << ": control " << item.id;
        EXPECT_GE(r.bottom - r.top, kTouchTarget) << t.name << ": control " << item.id;
        if (IsTense(item.id)) {
          lowestTense = std::max(lowestTense, static_cast<int>(r.bottom));
          rightmostTense = std::max(rightmostTense, static_cast<int>(r.right));
        }
      }
      if (IsRowPicture(item.id) || IsRowLabel(item.id)) {
        highestRow = std::min(highestRow, static_cast<int>(r.top));
        leftmostRow = std::min(leftmostRow, static_cast<int>(r.left));
      }
      // A row's picture spans the frame around the rows but for its margins, as the
      // lines between rows do; upright, that frame spans the window.
      if (IsRowPicture(item.id) || (item.style & SS_TYPEMASK) == SS_ETCHEDHORZ) {
        EXPECT_LE(r.left, box.left + 6) << t.name << ": control " << item.id << " at " << Describe(r);
        EXPECT_GE(r.right, box.right - 6) << t.name << ": control " << item.id << " at " << Describe(r);
      }
    }
    EXPECT_EQ(tenses, pair.tenses) << t.name;
    if (pair.rowsBeneath) {
      EXPECT_LE(box.left, 4) << t.name;
      EXPECT_GE(box.right, size.cx - 4) << t.name;
      EXPECT_LT(lowestTense, highestRow) << t.name << ": the tenses reach down to " << lowestTense
                                         << ", the rows begin at " << highestRow;
    } else {
      EXPECT_LT(rightmostTense, leftmostRow)
          << t.name << ": the tenses reach across to " << rightmostTense << ", the rows begin at " << leftmostRow;
    }
  }
}

TEST(TenseArrangements, EveryRowsPicturesFitTheirButton) {
  for (const DialogTemplate* t : {&MENSUPDLG, &MENSSIDEDLG}) {
    const RECT active = ItemRect(*Item(*t, IDC_FIRST_ROW_PICTURE));
    for (TenseIndex tense = 0; tense < 12; ++tense)
      for (PersonIndex p = 0; p < 7; ++p) {
        const auto placements = LayoutActiveRowPicture(BuildActiveRow(tense, p).pictures);
        const int right = placements[2].x + TamilWordWidth[static_cast<std::size_t>(placements[2].picture)];
        EXPECT_LE(right, active.right - active.left) << t->name << ", tense " << tense << ", person " << p;
      }
  }
  // Upright, two lines: the agent, and beneath it the phrase from the left edge.
  const RECT upright = ItemRect(*Item(PASSUPDLG, IDC_FIRST_ROW_PICTURE));
  EXPECT_GE(upright.bottom - upright.top, 2 * kWordPictureHeight);
  EXPECT_LE(kPassivePictureWidth, upright.right - upright.left);
  // On its side, one line, as in the landscape window.
  const RECT sideways = ItemRect(*Item(PASSSIDEDLG, IDC_FIRST_ROW_PICTURE));
  EXPECT_LT(sideways.bottom - sideways.top, 2 * kWordPictureHeight);
  for (PersonIndex p = 0; p < 7; ++p)
    EXPECT_LE(LayoutPassiveRowPicture(p, 7)[1].x + kPassivePictureWidth, sideways.right - sideways.left)
        << "person " << p;
}

// Every sentence fits its label in the dialog font, and the blanks painted before it
// cover it (the labels erase nothing), in every arrangement.
TEST(TenseArrangements, EverySentenceFitsItsLabel) {
  const DialogFont& font = TheDialogFont();
  for (const Case& c : kCases) {
    const bool active = c.landscape == &MENSDLG;
    const int blanks = font.textWidth(std::string(active ? kActiveBlanks : kPassiveBlanks, ' '));
    for (int t = 0; t < (active ? 12 : 8); ++t)
      for (PersonIndex p = 0; p < 7; ++p) {
        const RowText text = active ? BuildActiveRow(t, p).text : BuildPassiveRow(t, p).text;
        const RECT label = ItemRect(*Item(*c.arranged, IDC_FIRST_ROW_LABEL + p));
        const int width = font.textWidth(text.view());
        EXPECT_LE(width, label.right - label.left) << c.arranged->name << ": \"" << text.view() << "\"";
        EXPECT_GE(blanks, width) << c.arranged->name << ": \"" << text.view() << "\"";
      }
  }
}

// ---- the real windows, turned ----------------------------------------------------

class ArrangedWindows : public ::testing::Test {
 protected:
  UiSession session{RunProgram};

  // Row r's picture as the upright passive window draws it: the agent on the first
  // line, the phrase beneath it.
  Picture ExpectedTwoLines(HWND button, int r, int phrase) {
    const SIZE size = ClientSize(button);
    const auto placements = LayoutPassiveRowPicture(r, phrase);
    const PicturePlacement agent[] = {placements[0]};
    const PicturePlacement beneath[] = {{placements[1].picture, 0}};
    Picture top = ExpectedControl(size.cx, kWordPictureHeight, kPassiveFirstBitmap, agent);
    const Picture bottom = ExpectedControl(size.cx, size.cy - kWordPictureHeight, kPassiveFirstBitmap, beneath);
    top.height = size.cy;
    top.pixels.insert(top.pixels.end(), bottom.pixels.begin(), bottom.pixels.end());
    return top;
  }

  SIZE WindowSize(HWND window) {
    DisplayWindow* shown = session.displayWindow(window);
    return {session.display().width(shown), session.display().height(shown)};
  }

  static SIZE Framed(const DialogTemplate& t) {
    const SIZE s = DialogSize(t);
    return {s.cx + 2 * kFrame, s.cy + 2 * kFrame};
  }
};

TEST_F(ArrangedWindows, OpenUprightOnAnUprightScreenAndTurnBackWithTheirRows) {
  session.turn(Arrangement::Upright);
  HWND window = OpenFromMenu(session, IDC_ACTIVE_VOICE);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowSize(window).cx, Framed(MENSUPDLG).cx);
  EXPECT_EQ(WindowSize(window).cy, Framed(MENSUPDLG).cy);
  session.clickControl(window, IDC_FIRST_TENSE + 3);
  SavePngIfAsked(session, window, "upright-active.png");
  const TenseIndex tense = 3;
  for (int r = 0; r < 7; ++r) {
    HWND button = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r);
    const SIZE size = ClientSize(button);
    const auto placements = LayoutActiveRowPicture(BuildActiveRow(tense, r).pictures);
    EXPECT_EQ(
        Difference(ExpectedControl(size.cx, size.cy, kTamilFirstBitmap, placements), PresentedControl(session, button)),
        "")
        << "upright, row " << r;
  }
  // Turned while open: the same window, its controls where the landscape template has
  // them, the rows still filled and drawn as there.
  session.turn(Arrangement::AsDesigned);
  EXPECT_EQ(WindowSize(window).cx, Framed(MENSDLG).cx);
  EXPECT_EQ(WindowSize(window).cy, Framed(MENSDLG).cy);
  RECT label{};
  GetWindowRect(GetDlgItem(window, IDC_FIRST_ROW_LABEL), &label);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const RECT placed = ItemRect(*Item(MENSDLG, IDC_FIRST_ROW_LABEL));
  EXPECT_EQ(label.left - origin.x, placed.left);
  EXPECT_EQ(label.top - origin.y, placed.top);
  for (int r = 0; r < 7; ++r) {
    HWND button = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r);
    const SIZE size = ClientSize(button);
    const auto placements = LayoutActiveRowPicture(BuildActiveRow(tense, r).pictures);
    EXPECT_EQ(
        Difference(ExpectedControl(size.cx, size.cy, kTamilFirstBitmap, placements), PresentedControl(session, button)),
        "")
        << "turned back, row " << r;
    EXPECT_EQ(WindowText(GetDlgItem(window, IDC_FIRST_ROW_LABEL + r)), BuildActiveRow(tense, r).text.view());
  }
  // ...and a tense clicked where it now stands fills the rows.
  session.clickControl(window, IDC_FIRST_TENSE);
  EXPECT_EQ(WindowText(GetDlgItem(window, IDC_FIRST_ROW_LABEL)), BuildActiveRow(0, 0).text.view());
}

TEST_F(ArrangedWindows, PassiveRowsTakeTwoLinesUprightAndOneTurnedBack) {
  session.turn(Arrangement::Upright);
  HWND window = OpenFromMenu(session, IDC_PASSIVE_VOICE);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowSize(window).cy, Framed(PASSUPDLG).cy);
  const TenseIndex tense = 10;  // Future perfect: the widest phrase
  session.clickControl(window, IDC_FIRST_TENSE + tense);
  SavePngIfAsked(session, window, "upright-passive.png");
  const int phrase = BuildPassiveRow(PassiveButtonMap(tense), 0).phrasePicture;
  for (int r = 0; r < 7; ++r) {
    HWND button = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r);
    EXPECT_EQ(Difference(ExpectedTwoLines(button, r, phrase), PresentedControl(session, button)), "") << "row " << r;
  }
  session.turn(Arrangement::AsDesigned);
  EXPECT_EQ(WindowSize(window).cy, Framed(PASSDLG).cy);
  for (int r = 0; r < 7; ++r) {
    HWND button = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r);
    const SIZE size = ClientSize(button);
    const auto placements = LayoutPassiveRowPicture(r, phrase);
    EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, kPassiveFirstBitmap, placements),
                         PresentedControl(session, button)),
              "")
        << "turned back, row " << r;
  }
}

TEST_F(ArrangedWindows, TurnFromUprightToSidewaysWithTheirRows) {
  session.turn(Arrangement::Upright);
  HWND window = OpenFromMenu(session, IDC_ACTIVE_VOICE);
  ASSERT_NE(window, nullptr);
  session.clickControl(window, IDC_FIRST_TENSE + 7);
  session.turn(Arrangement::Sideways);
  SavePngIfAsked(session, window, "sideways-active.png");
  EXPECT_EQ(WindowSize(window).cx, Framed(MENSSIDEDLG).cx);
  EXPECT_EQ(WindowSize(window).cy, Framed(MENSSIDEDLG).cy);
  for (int r = 0; r < 7; ++r) {
    HWND button = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r);
    const SIZE size = ClientSize(button);
    const auto placements = LayoutActiveRowPicture(BuildActiveRow(7, r).pictures);
    EXPECT_EQ(
        Difference(ExpectedControl(size.cx, size.cy, kTamilFirstBitmap, placements), PresentedControl(session, button)),
        "")
        << "sideways, row " << r;
  }
  // Exit, where this arrangement has it, still ends the window.
  session.clickControl(window, IDC_TENSE_EXIT);
  EXPECT_EQ(session.activeWindow(), MainWindow);
}

TEST_F(ArrangedWindows, TheMenuAndAboutHaveOneArrangement) {
  session.turn(Arrangement::Upright);
  EXPECT_EQ(WindowSize(MainWindow).cx, Framed(MAINDLG).cx);
  session.turn(Arrangement::Sideways);
  EXPECT_EQ(WindowSize(MainWindow).cy, Framed(MAINDLG).cy);
  HWND about = OpenFromMenu(session, IDC_ABOUT);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(WindowSize(about).cx, Framed(ABTDLG).cx);
}

}  // namespace
