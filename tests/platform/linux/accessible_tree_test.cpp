// What the Linux screen readers are shown, from the real windows on the memory display:
// the windows and their named buttons, each filled row's English and Tamil as the
// content builds them, the focused (lit) button; and the accessibility events the layer
// raises as the focus moves, windows come and go and texts change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/active_voice.h"
#include "content/compose_text.h"
#include "content/passive_voice.h"
#include "content/tamil_text.h"
#include "platform/linux/accessible_tree.h"
#include "resources/dialogs/resource.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/hover_buttons.h"
#include "tutor/tense_windows.h"

using namespace j3;

namespace {

// Keeps the order of the controls, so comparing the result with kMenu checks the order of the
// buttons as well as their wording.
std::vector<std::string> ButtonNames(const AccessibleWindow& window) {
  std::vector<std::string> names;
  for (const AccessibleControl& c : window.controls)
    if (c.kind == AccessibleControl::Kind::Button) names.push_back(c.name);
  return names;
}

// The pointers lead into window.controls, so the window must outlive them and stay unchanged.
// Callers hold the described windows in a local for as long as they read the rows.
std::vector<const AccessibleControl*> Rows(const AccessibleWindow& window) {
  std::vector<const AccessibleControl*> rows;
  for (const AccessibleControl& c : window.controls)
    if (c.kind == AccessibleControl::Kind::Row) rows.push_back(&c);
  return rows;
}

// Looks through every window, not just the active one, so an expected list of one entry also
// proves that nothing else is focused anywhere.
std::vector<std::string> Focused(const std::vector<AccessibleWindow>& windows) {
  std::vector<std::string> names;
  for (const AccessibleWindow& w : windows)
    for (const AccessibleControl& c : w.controls)
      if (c.focused) names.push_back(w.title + ": " + c.name);
  return names;
}

// The order matters: it is compared element by element with the controls as the tree lists them.
const std::vector<std::string> kMenu = {"Active Voice",  "Passive Voice", "Exit",    "About",
                                        "J3-Tense logo", "Close",         "Minimise"};

class AccessibleTreeTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts with a freshly run program and
  // no button lit by an earlier one.
  UiSession session{RunProgram};
};

TEST_F(AccessibleTreeTest, TheMenuIsOneWindowOfNamedButtonsWithNothingLit) {
  const std::vector<AccessibleWindow> windows = DescribeAccessibleWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].title, "J3-Tense");
  EXPECT_FALSE(windows[0].dialog);
  EXPECT_TRUE(windows[0].active);
  EXPECT_TRUE(windows[0].enabled);
  EXPECT_EQ(ButtonNames(windows[0]), kMenu);
  EXPECT_EQ(Focused(windows), std::vector<std::string>{});
}

// The lit button is the focused one, however the focus moved: Tab, the pointer, and
// the menu's own surface taking it back.
TEST_F(AccessibleTreeTest, TheFocusedButtonIsTheLitOne) {
  session.key(DisplayKey::Tab);
  EXPECT_EQ(Focused(DescribeAccessibleWindows()), std::vector<std::string>{"J3-Tense: Active Voice"});
  // Ties what is reported to the menu's own hover state: the button called focused is the one
  // whose flag is set.
  EXPECT_EQ(MenuButtons[0].HoverFlag, 1);
  session.key(DisplayKey::Tab);
  EXPECT_EQ(Focused(DescribeAccessibleWindows()), std::vector<std::string>{"J3-Tense: Passive Voice"});
  HWND menu = session.activeWindow();
  // The pointer jumps from Passive Voice, lit by the keyboard, to About. The single expected entry
  // shows that the old button lost the focus as the new one took it.
  session.moveToControl(menu, IDC_ABOUT);
  EXPECT_EQ(Focused(DescribeAccessibleWindows()), std::vector<std::string>{"J3-Tense: About"});
  session.moveTo(menu, 5, 150);  // the window's own surface: every button goes dark
  EXPECT_EQ(Focused(DescribeAccessibleWindows()), std::vector<std::string>{});
}

// Every tense of both voices: seven rows, each the English the label shows (one blank
// between words) and the Tamil the picture shows, in the order of the rows.
TEST_F(AccessibleTreeTest, EachFilledRowHoldsItsEnglishAndItsTamil) {
  HWND active = OpenFromMenu(session, IDC_ACTIVE_VOICE);
  std::vector<AccessibleWindow> windows = DescribeAccessibleWindows();
  // The menu comes first and the tense window second; the indices below rely on that order, so the
  // count is asserted before they are used.
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_FALSE(windows[0].enabled) << "the menu takes no input while the tense window is open";
  EXPECT_FALSE(windows[0].active);
  EXPECT_TRUE(windows[1].dialog);
  EXPECT_TRUE(windows[1].active);
  EXPECT_EQ(Rows(windows[1]).size(), 0u) << "no row before a tense is chosen";
  // The tense buttons have consecutive ids, so tense 11 is the button IDC_FIRST_TENSE + 11. All
  // are clicked in one window, so each fill must also replace the rows of the tense before.
  for (TenseIndex tense = 0; tense < 12; ++tense) {
    session.clickControl(active, IDC_FIRST_TENSE + tense);
    const std::vector<AccessibleWindow> now = DescribeAccessibleWindows();
    ASSERT_EQ(now.size(), 2u);
    const std::vector<const AccessibleControl*> rows = Rows(now[1]);
    // Fatal on purpose: the loop below indexes rows by number and would read past the end if one
    // were missing.
    ASSERT_EQ(rows.size(), 7u) << "active tense " << tense;
    for (int r = 0; r < kRowCount; ++r) {
      // The expected text comes from the same builders the content uses, so this checks that the
      // tree agrees with the content, not that the sentences are right.
      const ActiveRow row = BuildActiveRow(tense, r);
      EXPECT_EQ(rows[r]->name, SingleSpacedText(row.text.view()).view()) << "active tense " << tense << ", row " << r;
      EXPECT_EQ(rows[r]->tamil, BuildActiveTamilText(row.pictures).view()) << "active tense " << tense << ", row " << r;
    }
  }
  // The menu takes no input while the tense window is open, so that must close before the passive
  // one can be opened.
  session.clickControl(active, IDC_TENSE_EXIT);
  ASSERT_EQ(DescribeAccessibleWindows().size(), 1u);
  HWND passive = OpenFromMenu(session, IDC_PASSIVE_VOICE);
  // Only eight of the twelve tenses are tried in the passive. Their buttons keep the active
  // numbering, with gaps at 3, 7, 9 and 11, and PassiveButtonMap turns a button's number into the
  // tense that BuildPassiveRow expects.
  for (TenseIndex tense : {0, 1, 2, 4, 5, 6, 8, 10}) {
    session.clickControl(passive, IDC_FIRST_TENSE + tense);
    const std::vector<AccessibleWindow> now = DescribeAccessibleWindows();
    ASSERT_EQ(now.size(), 2u);
    const std::vector<const AccessibleControl*> rows = Rows(now[1]);
    ASSERT_EQ(rows.size(), 7u) << "passive tense " << tense;
    for (int r = 0; r < kRowCount; ++r) {
      const PassiveRow row = BuildPassiveRow(PassiveButtonMap(tense), r);
      EXPECT_EQ(rows[r]->name, SingleSpacedText(row.text.view()).view()) << "passive tense " << tense << ", row " << r;
      EXPECT_EQ(rows[r]->tamil, BuildPassiveTamilText(r, row.phrasePicture).view())
          << "passive tense " << tense << ", row " << r;
    }
  }
}

// ---- the layer's accessibility events --------------------------------------------------

struct Event {
  DWORD event;
  int id;  // the window's control id, or 0 for a top-level window
  bool operator==(const Event&) const = default;
};

// Global because a WinEvent callback is given no pointer of the caller's own. It outlives each
// test, so it has to be cleared between them.
std::vector<Event> gEvents;

// An id of -1 counts as top-level too, so a window that GetParent reports as having a parent or
// owner is still recorded as 0 if it carries that id.
void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
  const bool top = GetParent(window) == nullptr || GetWindowLongPtrA(window, GWLP_ID) == -1;
  gEvents.push_back({event, top ? 0 : static_cast<int>(GetWindowLongPtrA(window, GWLP_ID))});
}

std::vector<Event> Only(DWORD kind) {
  std::vector<Event> found;
  for (const Event& e : gEvents)
    if (e.event == kind) found.push_back(e);
  return found;
}

class WinEventTest : public ::testing::Test {
 protected:
  // Runs after both members are initialised, so it also drops the events raised while the program
  // started.
  WinEventTest() { gEvents.clear(); }
  // The body runs before session is destroyed, so closing the program's windows records nothing.
  ~WinEventTest() override { UnhookWinEvent(hook_); }
  // Declared before session, so the hook is in place before the first window exists. The range
  // runs from the foreground event to the name change and takes in the show, destroy, focus and
  // state events between them. In-context delivery calls Record as an event is raised, so the
  // tests can read gEvents straight after a session call.
  HWINEVENTHOOK hook_ =
      SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_NAMECHANGE, nullptr, Record, 0, 0, WINEVENT_INCONTEXT);
  UiSession session{RunProgram};
};

// The first Tab finds nothing lit and raises only a focus event; the second raises the loser's
// state change and then the gainer's focus. The whole list is compared, so one extra event would
// fail the test.
TEST_F(WinEventTest, TabRaisesTheFocusOfTheGainerAfterTheStateOfTheLoser) {
  gEvents.clear();
  session.key(DisplayKey::Tab);
  session.key(DisplayKey::Tab);
  const std::vector<Event> expected = {{EVENT_OBJECT_FOCUS, IDC_ACTIVE_VOICE},
                                       {EVENT_OBJECT_STATECHANGE, IDC_ACTIVE_VOICE},
                                       {EVENT_OBJECT_FOCUS, IDC_PASSIVE_VOICE}};
  EXPECT_EQ(gEvents, expected);
}

TEST_F(WinEventTest, AWindowIsShownActivatedAndDestroyedAndAFillRenamesItsRows) {
  gEvents.clear();
  HWND active = OpenFromMenu(session, IDC_ACTIVE_VOICE);
  EXPECT_EQ(Only(EVENT_OBJECT_SHOW), std::vector<Event>({{EVENT_OBJECT_SHOW, 0}}));
  EXPECT_EQ(Only(EVENT_SYSTEM_FOREGROUND), std::vector<Event>({{EVENT_SYSTEM_FOREGROUND, 0}}));
  gEvents.clear();
  session.clickControl(active, IDC_SIMPLE_PRESENT);
  std::vector<Event> renamed;
  // Folds only neighbouring repeats: label 0, label 0, picture 0 becomes label 0, picture 0. A
  // fill that came back to an earlier control would still show up as an extra entry.
  for (const Event& e : Only(EVENT_OBJECT_NAMECHANGE))
    if (renamed.empty() || !(renamed.back() == e)) renamed.push_back(e);  // the blanks, then the sentence
  std::vector<Event> expected;
  for (int r = 0; r < kRowCount; ++r) {
    // Label and picture alternate row by row, so the rows must be filled one at a time from the
    // top, not all labels first.
    expected.push_back({EVENT_OBJECT_NAMECHANGE, IDC_FIRST_ROW_LABEL + r});
    expected.push_back({EVENT_OBJECT_NAMECHANGE, IDC_FIRST_ROW_PICTURE + r});
  }
  EXPECT_EQ(renamed, expected);
  gEvents.clear();
  session.clickControl(active, IDC_TENSE_EXIT);
  // One entry with id 0 means that only the window itself reports its end; its child controls must
  // raise no destroy event.
  EXPECT_EQ(Only(EVENT_OBJECT_DESTROY), std::vector<Event>({{EVENT_OBJECT_DESTROY, 0}}));
  EXPECT_EQ(Only(EVENT_SYSTEM_FOREGROUND), std::vector<Event>({{EVENT_SYSTEM_FOREGROUND, 0}}))
      << "the menu is active again";
}

}  // namespace
