// The arrow keys in a dialog, case by case as Wine's USER32 moves the focus in the
// same two dialogs (a program of ours built with mingw-w64 sent each key through
// IsDialogMessageA and read GetFocus): within the group, wrapping, past disabled
// and hidden controls only.
#include <gtest/gtest.h>

#include "display/memory/memory_display.h"
#include "tests/win32/dialog_probe.h"

using namespace j3;

namespace {

int FocusId() { return GetFocus() != nullptr ? static_cast<int>(GetWindowLongPtrA(GetFocus(), GWLP_ID)) : 0; }

struct ArrowCase {
  const char* dialog;
  std::vector<int> enabled;  // controls enabled before the key
  std::vector<int> hidden;   // controls hidden before the key
  int from;
  DisplayKey key;
  int expected;
};

const char* KeyName(DisplayKey key) {
  switch (key) {
    case DisplayKey::Left: return "Left";
    case DisplayKey::Up: return "Up";
    case DisplayKey::Right: return "Right";
    case DisplayKey::Down: return "Down";
    default: return "?";
  }
}

void ExpectArrowCases(const std::vector<ArrowCase>& cases, const std::function<void(HWND)>& setUp = {}) {
  for (const ArrowCase& c : cases) {
    auto session = ProbeSession(c.dialog, [&](Probe& p) {
      p.onInit = [&](HWND dialog) {
        for (int id : c.enabled) EnableWindow(GetDlgItem(dialog, id), TRUE);
        for (int id : c.hidden) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        if (setUp) setUp(dialog);
      };
    });
    HWND dialog = session->activeWindow();
    ASSERT_NE(dialog, nullptr) << c.dialog;
    SetFocus(GetDlgItem(dialog, c.from));
    ASSERT_EQ(FocusId(), c.from) << c.dialog << ": the focus could not be put on " << c.from;
    session->key(c.key);
    EXPECT_EQ(FocusId(), c.expected) << c.dialog << ", " << KeyName(c.key) << " from " << c.from << ": expected "
                                     << c.expected << ", got " << FocusId();
  }
}

using K = DisplayKey;

// 503 is disabled, 504 hidden; statics, a group box and buttons without WS_TABSTOP
// take the focus as any control does.
const std::vector<ArrowCase> kOneGroup = {
    {"ONEGROUPDLG", {}, {}, 501, K::Down, 502}, {"ONEGROUPDLG", {}, {}, 501, K::Right, 502},
    {"ONEGROUPDLG", {}, {}, 501, K::Up, 802},   {"ONEGROUPDLG", {}, {}, 501, K::Left, 802},
    {"ONEGROUPDLG", {}, {}, 502, K::Down, 505}, {"ONEGROUPDLG", {}, {}, 502, K::Up, 501},
    {"ONEGROUPDLG", {}, {}, 505, K::Down, 601}, {"ONEGROUPDLG", {}, {}, 505, K::Up, 502},
    {"ONEGROUPDLG", {}, {}, 601, K::Down, 602}, {"ONEGROUPDLG", {}, {}, 601, K::Up, 505},
    {"ONEGROUPDLG", {}, {}, 602, K::Down, 701}, {"ONEGROUPDLG", {}, {}, 602, K::Up, 601},
    {"ONEGROUPDLG", {}, {}, 701, K::Down, 702}, {"ONEGROUPDLG", {}, {}, 701, K::Up, 602},
    {"ONEGROUPDLG", {}, {}, 702, K::Down, 900}, {"ONEGROUPDLG", {}, {}, 702, K::Up, 701},
    {"ONEGROUPDLG", {}, {}, 900, K::Down, 901}, {"ONEGROUPDLG", {}, {}, 900, K::Up, 702},
    {"ONEGROUPDLG", {}, {}, 901, K::Down, 802}, {"ONEGROUPDLG", {}, {}, 901, K::Up, 900},
    {"ONEGROUPDLG", {}, {}, 802, K::Down, 501}, {"ONEGROUPDLG", {}, {}, 802, K::Right, 501},
    {"ONEGROUPDLG", {}, {}, 802, K::Up, 901},   {"ONEGROUPDLG", {}, {}, 802, K::Left, 901},
};

TEST(ArrowKeys, MoveThroughTheOneGroupOfADialogWithoutGroupsAsUser32Does) { ExpectArrowCases(kOneGroup); }

// A control's dialog code does not take it out of the arrows' way: under USER32 a
// button answering DLGC_STATIC is reached as before.
LRESULT CALLBACK AnswersStatic(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_STATIC;
  return CallWindowProcA(probe.saved[static_cast<int>(GetWindowLongPtrA(control, GWLP_ID))], control, message, wParam,
                         lParam);
}

TEST(ArrowKeys, ReachAControlThatAnswersStaticAsUser32Does) {
  ExpectArrowCases(kOneGroup, [](HWND dialog) {
    for (int id : {701, 702}) {
      HWND control = GetDlgItem(dialog, id);
      probe.saved[id] = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AnswersStatic)));
    }
  });
}

// Each WS_GROUP control starts a group that runs to the next one, round the end of
// the dialog: 802, 501 .. 701 are the group that 602 starts.
TEST(ArrowKeys, StayWithinTheGroupAndWrapAtItsEndsAsUser32Does) {
  ExpectArrowCases({
      {"GROUPEDDLG", {}, {}, 501, K::Down, 502},
      {"GROUPEDDLG", {}, {}, 501, K::Up, 802},
      {"GROUPEDDLG", {}, {}, 502, K::Down, 500},
      {"GROUPEDDLG", {}, {}, 502, K::Up, 501},
      {"GROUPEDDLG", {}, {}, 500, K::Down, 602},
      {"GROUPEDDLG", {}, {}, 500, K::Up, 502},
      {"GROUPEDDLG", {}, {}, 601, K::Down, 601},
      {"GROUPEDDLG", {}, {}, 601, K::Up, 601},
      {"GROUPEDDLG", {}, {}, 602, K::Down, 900},
      {"GROUPEDDLG", {}, {}, 602, K::Up, 500},
      {"GROUPEDDLG", {}, {}, 900, K::Down, 901},
      {"GROUPEDDLG", {}, {}, 900, K::Up, 602},
      {"GROUPEDDLG", {}, {}, 901, K::Down, 802},
      {"GROUPEDDLG", {}, {}, 901, K::Up, 900},
      {"GROUPEDDLG", {}, {}, 802, K::Down, 501},
      {"GROUPEDDLG", {}, {}, 802, K::Up, 901},
      {"GROUPEDDLG", {701, 702}, {}, 500, K::Down, 701},
      {"GROUPEDDLG", {701, 702}, {}, 500, K::Up, 502},
      {"GROUPEDDLG", {701, 702}, {}, 701, K::Down, 602},
      {"GROUPEDDLG", {701, 702}, {}, 701, K::Up, 500},
      {"GROUPEDDLG", {701, 702}, {}, 601, K::Down, 702},
      {"GROUPEDDLG", {701, 702}, {}, 601, K::Up, 702},
      {"GROUPEDDLG", {701, 702}, {}, 702, K::Down, 601},
      {"GROUPEDDLG", {701, 702}, {}, 702, K::Up, 601},
      {"GROUPEDDLG", {701, 702}, {502}, 501, K::Down, 500},
  });
}

// The dialog keeping the focus itself (as the tense windows do): a step forward goes
// to its first control, a step back nowhere.
TEST(ArrowKeys, FromTheDialogItselfOnlyAStepForwardMovesAsUser32Does) {
  struct Case {
    DisplayKey key;
    int expected;
  };
  for (const Case c : {Case{K::Down, 501}, Case{K::Right, 501}, Case{K::Up, 0}, Case{K::Left, 0}}) {
    auto session = ProbeSession("GROUPEDDLG");
    HWND dialog = session->activeWindow();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(FocusId(), 0) << "the dialog keeps the focus";
    session->key(c.key);
    EXPECT_EQ(FocusId(), c.expected) << KeyName(c.key) << " from the dialog";
  }
}

// A control that takes the arrows itself (DLGC_WANTARROWS) is given the key and keeps
// the focus.
LRESULT CALLBACK WantsArrows(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_WANTARROWS | DLGC_BUTTON;
  if (message == WM_KEYDOWN) probe.log.push_back("keydown " + std::to_string(wParam));
  return CallWindowProcA(probe.saved[502], control, message, wParam, lParam);
}

TEST(ArrowKeys, AControlThatWantsThemIsGivenThemAndKeepsTheFocus) {
  auto session = ProbeSession("GROUPEDDLG", [](Probe& p) {
    p.onInit = [](HWND dialog) {
      probe.saved[502] = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(GetDlgItem(dialog, 502), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WantsArrows)));
    };
  });
  HWND dialog = session->activeWindow();
  SetFocus(GetDlgItem(dialog, 502));
  probe.log.clear();
  session->key(K::Down);
  EXPECT_EQ(FocusId(), 502);
  EXPECT_EQ(Joined(Entries("keydown")), "keydown " + std::to_string(VK_DOWN));
}

}  // namespace
