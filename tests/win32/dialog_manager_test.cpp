// The dialog manager on the memory display: focus and the subclass chain, Tab
// order, the commands of keys and clicks, nested modal windows, the window system.
#include <gtest/gtest.h>

#include "display/memory/memory_display.h"
#include "tests/win32/dialog_probe.h"

using namespace j3;

namespace {

// Drives a dialog through a session that feeds pointer, key and window events, then checks the
// focus, the active window and the log. The global probe ties the parts together: callbacks set
// before the dialog opens run inside its procedure, and logging procedures installed on controls
// append to the same log in order of arrival. Tests clear the log just before the action they
// examine. Variables captured by reference in callbacks are declared ahead of the session, so they
// outlive it.
constexpr int kA = 10, kB = 11, kC = 12, kE = 15, kD = 16;

// Gives 0 when no window has the focus and also when the dialog itself has it, so the two cases
// can't be told apart by this value.
int FocusId() { return GetFocus() != nullptr ? static_cast<int>(GetWindowLongPtrA(GetFocus(), GWLP_ID)) : 0; }

TEST(Focus, ReplacementProcedureSeesFocusAndPointerBeforeTheSavedOne) {
  WNDPROC before = nullptr, returned = nullptr;
  LONG_PTR after = 0;
  auto session = ProbeSession("TESTDLG", [&](Probe& p) {
    p.onInit = [&](HWND dialog) {
      // Read before the logging procedure goes in, since afterwards the original is reachable only
      // through the saved pointer.
      before = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(GetDlgItem(dialog, kA), GWLP_WNDPROC));
      InstallLogging(dialog, kA);
      InstallLogging(dialog, kC);
      returned = probe.saved[kA];
      after = GetWindowLongPtrA(GetDlgItem(dialog, kA), GWLP_WNDPROC);
    };
  });
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(returned, before) << "SetWindowLongPtrA returns the procedure it replaces";
  EXPECT_EQ(after, reinterpret_cast<LONG_PTR>(&LoggingProc));
  HWND dialog = session->activeWindow();
  ASSERT_NE(dialog, nullptr);

  struct Step {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  // The steps build on each other: each starts with the focus and pointer the previous one left,
  // so they can't be reordered or run alone. The deactivation, for example, takes the focus from C
  // because the pointer was last moved there.
  const std::vector<Step> steps = {
      {"pointer onto A",
       [&] { session->moveToControl(dialog, kA); },
       {"10 mousemove", "10 setfocus from 0", "draw 10 focus focused"}},
      {"pointer within A", [&] { session->moveTo(GetDlgItem(dialog, kA), 1, 1); }, {"10 mousemove"}},
      {"pointer onto C",
       [&] { session->moveToControl(dialog, kC); },
       // the focus moves first; the paint pass then draws each button once
       {"12 mousemove", "10 killfocus to 12", "12 setfocus from 10", "draw 10 focus", "draw 12 focus focused"}},
      {"window deactivated", [&] { session->deactivate(dialog); }, {"12 killfocus to 0", "draw 12 focus"}},
      {"window activated again", [&] { session->activate(dialog); }, {"12 setfocus from 0", "draw 12 focus focused"}},
      {"Tab from C",
       [&] { session->key(DisplayKey::Tab); },
       {"12 killfocus to 15", "draw 12 focus", "draw 15 focus focused"}},
  };
  for (const Step& step : steps) {
    probe.log.clear();
    step.act();
    // The joined text compares order as well as content, so an extra draw or a focus message out
    // of turn fails the step.
    EXPECT_EQ(Joined(probe.log), Joined(step.expected)) << step.name;
  }
}

TEST(Focus, TabMovesAmongEnabledTabStopsAndWraps) {
  // On activation the dialog itself gets the focus and, unless its procedure keeps
  // it, passes it on to its first tab stop, as on Windows.
  struct Row {
    INT_PTR initResult;
    bool keepsFocus;
    int initialFocus;
  };
  // The focus stays on the dialog only in the first row. A result of 1 from WM_INITDIALOG asks for
  // the default focus on A, and a WM_SETFOCUS left to the default handling passes it to A as well.
  for (const Row row : {Row{0, true, 0}, Row{1, true, kA}, Row{0, false, kA}, Row{1, false, kA}}) {
    auto session = ProbeSession("TESTDLG", [&](Probe& p) {
      p.initResult = row.initResult;
      p.keepsFocus = row.keepsFocus;
    });
    EXPECT_EQ(FocusId(), row.initialFocus) << "WM_INITDIALOG returning " << row.initResult
                                           << (row.keepsFocus ? ", WM_SETFOCUS kept" : ", WM_SETFOCUS left");
  }
  auto session = ProbeSession("TESTDLG");
  struct Press {
    bool shift;
    int focus;
  };
  // B is disabled and never appears. The first press enters the dialog at A, the fifth wraps from
  // D to A, and the first Shift+Tab wraps back from A to D.
  const Press presses[] = {{false, kA}, {false, kC}, {false, kE}, {false, kD}, {false, kA},
                           {true, kD},  {true, kE},  {true, kC},  {true, kA}};
  int n = 0;
  for (const Press& p : presses) {
    session->key(DisplayKey::Tab, p.shift);
    EXPECT_EQ(FocusId(), p.focus) << "press " << n++ << (p.shift ? " (Shift+Tab)" : " (Tab)");
  }
}

// As on Windows: a dialog given the focus itself keeps it or passes it to its first tab
// stop, and its keys still reach it; with no window focused, keys reach none.
TEST(Focus, TheDialogItselfOrNoWindowAtAll) {
  struct Row {
    const char* name;
    bool keepsFocus;
    bool toDialog;  // SetFocus(dialog), else SetFocus(nullptr)
    int focus;
    int focusAfterTab;
  };
  const Row rows[] = {{"SetFocus(dialog), kept", true, true, 0, kA},
                      {"SetFocus(dialog), left to the default", false, true, kA, kC},
                      {"SetFocus(nullptr)", true, false, 0, 0}};
  for (const Row& row : rows) {
    auto session = ProbeSession("TESTDLG", [&](Probe& p) { p.keepsFocus = row.keepsFocus; });
    HWND dialog = session->activeWindow();
    ASSERT_NE(dialog, nullptr) << row.name;
    // Puts the focus on C first, so that the next call has a focus to take away and the result
    // can't be a leftover of the opening.
    SetFocus(GetDlgItem(dialog, kC));
    // With null, no window receives the Tab that follows and the focus stays at 0. With the
    // dialog, the Tab goes on from wherever the focus ended up: to A from the dialog itself, to C
    // from A.
    SetFocus(row.toDialog ? dialog : nullptr);
    EXPECT_EQ(FocusId(), row.focus) << row.name;
    session->key(DisplayKey::Tab);
    EXPECT_EQ(FocusId(), row.focusAfterTab) << row.name << ", then Tab";
  }
}

TEST(Input, KeysAndClicksGiveTheirCommands) {
  struct Row {
    const char* name;
    std::function<void(UiSession&, HWND)> act;
    std::vector<std::string> commands;
  };
  // An entry reads as control id, notification code and sending control. Enter and Escape give 1
  // and 2, IDOK and IDCANCEL, with no control behind them; a double-click gives an ordinary click
  // and then code 5, BN_DOUBLECLICKED.
  const std::vector<Row> rows = {
      {"Enter", [](UiSession& s, HWND) { s.key(DisplayKey::Enter); }, {"command 1 0 from 0"}},
      {"Escape", [](UiSession& s, HWND) { s.key(DisplayKey::Escape); }, {"command 2 0 from 0"}},
      {"other key", [](UiSession& s, HWND) { s.key(DisplayKey::Other); }, {}},
      {"Space without focus", [](UiSession& s, HWND) { s.key(DisplayKey::Space); }, {}},
      {"Space on C",
       [](UiSession& s, HWND) {
         // The first Tab reaches A and the second C, so Space acts on C.
         s.key(DisplayKey::Tab);
         s.key(DisplayKey::Tab);
         s.key(DisplayKey::Space);
       },
       {"command 12 0 from 12"}},
      {"click on A", [](UiSession& s, HWND d) { s.clickControl(d, kA); }, {"command 10 0 from 10"}},
      {"double-click on A",
       [](UiSession& s, HWND d) { s.doubleClickControl(d, kA); },
       {"command 10 0 from 10", "command 10 5 from 10"}},
      {"press on A, release outside",
       [](UiSession& s, HWND d) {
         s.moveToControl(d, kA);
         s.press();
         // The press has started on A, but the command depends on where the button is released, so
         // leaving A first gives none.
         s.moveTo(d, 150, 140);
         s.release();
       },
       {}},
      {"press outside, release on A",
       [](UiSession& s, HWND d) {
         // The reverse case: A never saw the press, so a release over it is no click.
         s.moveTo(d, 150, 140);
         s.press();
         s.moveToControl(d, kA);
         s.release();
       },
       {}},
      {"click on disabled B", [](UiSession& s, HWND d) { s.clickControl(d, kB); }, {}},
  };
  // A new dialog for each row keeps focus and log entries from carrying over.
  for (const Row& row : rows) {
    auto session = ProbeSession("TESTDLG");
    HWND dialog = session->activeWindow();
    ASSERT_NE(dialog, nullptr) << row.name;
    row.act(*session, dialog);
    EXPECT_EQ(Joined(Entries("command")), Joined(row.commands)) << row.name;
  }
}

TEST(Input, ClickGivesTheFocusOnPressAndCapturesThePointer) {
  auto session = ProbeSession("TESTDLG", [](Probe& p) { p.onInit = [](HWND d) { InstallLogging(d, kA); }; });
  HWND dialog = session->activeWindow();
  session->moveTo(dialog, 150, 140);
  session->moveToControl(dialog, kA);
  session->press();
  EXPECT_EQ(FocusId(), kA) << "focus after the press";
  probe.log.clear();
  // The point is outside A, so the move can reach A only through the capture taken on the press.
  session->moveTo(dialog, 150, 140);
  EXPECT_EQ(Joined(Entries("10 mousemove")), "10 mousemove") << "a move while pressed goes to the button";
  session->release();
  EXPECT_EQ(GetCapture(), nullptr) << "capture after the release";
}

// Procedure of the nested dialog. It leaves its messages to the default handling by returning 0,
// and ends only on the command of control 20; the command of Enter is logged and the dialog stays
// open.
INT_PTR CALLBACK ChildProc(HWND child, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) InstallLogging(child, 20);
  if (message == WM_COMMAND) {
    probe.log.push_back("child command " + std::to_string(LOWORD(wParam)));
    // The 7 becomes the return value of the DialogBoxParamA call that opened the child.
    if (LOWORD(wParam) == 20) EndDialog(child, 7);
  }
  if (message == WM_DESTROY) probe.log.push_back("destroy child");
  return 0;
}

TEST(Modal, NestedWindowDisablesItsOwnerAndGivesBackFocusAndResult) {
  INT_PTR childResult = 0;
  auto session = ProbeSession("TESTDLG", [&](Probe& p) {
    p.onInit = [](HWND d) { InstallLogging(d, kA); };
    p.onCommand = [&](HWND d, int id) {
      // Runs the child's own message loop inside the owner's command handler, so childResult is
      // not assigned until the child ends.
      if (id == kA) childResult = DialogBoxParamA(TestModule(), "CHILDDLG", d, ChildProc, 0);
    };
  });
  HWND dialog = session->activeWindow();
  session->clickControl(dialog, kA);
  HWND child = session->activeWindow();
  // Stops the test if no child opened, because the clicks below would go to the wrong window.
  ASSERT_NE(child, dialog) << "the child is active";
  EXPECT_EQ(IsWindowEnabled(dialog), FALSE) << "owner while the child runs";
  EXPECT_EQ(Joined(Entries("10 killfocus")), "10 killfocus to 0") << "the owner's focus left with its activation";
  EXPECT_EQ(GetParent(child), dialog) << "a dialog's parent is its owner";

  probe.log.clear();
  // Both a click and a close request are aimed at the disabled owner. Neither may leave a trace in
  // the log; the click only brings the child forward.
  session->clickControl(dialog, kC);
  session->closeRequest(dialog);
  EXPECT_EQ(Joined(probe.log), "") << "input to the disabled owner";
  EXPECT_EQ(session->activeWindow(), child) << "the click raised the child";
  session->key(DisplayKey::Enter);
  EXPECT_EQ(Joined(Entries("child command")), "child command 1") << "keys go to the child";

  probe.log.clear();
  session->clickControl(child, 20);
  EXPECT_EQ(childResult, 7) << "DialogBoxParamA's result";
  EXPECT_EQ(IsWindowEnabled(dialog), TRUE) << "owner after the child ended";
  EXPECT_EQ(session->activeWindow(), dialog);
  // A had the focus from the click that opened the child, and it returns there without any new
  // input.
  EXPECT_EQ(FocusId(), kA) << "the owner's focus is back";
  EXPECT_EQ(Joined(Entries("10 setfocus")), "10 setfocus from 0");
  EXPECT_EQ(Joined(Entries("destroy")), "destroy child") << "the child window";
  EXPECT_EQ(Joined(Entries("20 destroy")), "20 destroy") << "WM_DESTROY through the replacement procedure";
}

// Takes one window through minimising, restoring and closing, then shuts a second session down
// while its dialog is still open.
TEST(WindowSystem, CloseMinimiseRestoreTitleAndShutdown) {
  auto session = ProbeSession("TESTDLG", [](Probe& p) {
    p.onInit = [](HWND d) {
      InstallLogging(d, kA);
      SetWindowTextA(d, "J3-Test");
    };
    p.onCommand = [](HWND d, int id) {
      if (id == IDOK) ShowWindow(d, SW_MINIMIZE);
    };
  });
  HWND dialog = session->activeWindow();
  MemoryDisplay& display = session->display();
  DisplayWindow* shown = display.activeWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(display.title(shown), "J3-Test");
  char text[16] = {};
  // The size of 4 includes the ending zero, so three characters fit and the result counts those
  // three.
  EXPECT_EQ(GetWindowTextA(dialog, text, 4), 3) << "GetWindowTextA truncates to the buffer";
  EXPECT_STREQ(text, "J3-");

  session->key(DisplayKey::Enter);
  EXPECT_TRUE(display.isMinimized(shown));
  EXPECT_EQ(IsIconic(dialog), TRUE);
  // Exposing the window stands for a restore made from outside the program; the dialog's own state
  // has to follow it.
  session->expose(dialog);
  EXPECT_EQ(IsIconic(dialog), FALSE) << "after the window system restored it";

  session->closeRequest(dialog);
  EXPECT_EQ(Joined(Entries("close")), "close");
  EXPECT_FALSE(session->running());
  EXPECT_EQ(session->exitCode(), 5) << "EndDialog's result";
  EXPECT_EQ(Joined(Entries("10 destroy")), "10 destroy");

  auto second = ProbeSession("TESTDLG");
  EXPECT_TRUE(second->running());
  second.reset();  // a Shutdown ends the modal run with 0
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST(Cursors, EachPointerMoveStartsFromTheArrow) {
  auto session = ProbeSession("TESTDLG", [](Probe& p) {
    // Loaded once for the session and kept in the probe, so the handle can be compared with
    // GetCursor below.
    p.hand = LoadCursorA(TestModule(), MAKEINTRESOURCEA(kHandCursor));
    p.onInit = [](HWND d) { InstallLogging(d, kA); };
  });
  HWND dialog = session->activeWindow();
  MemoryDisplay& display = session->display();
  struct Step {
    const char* name;
    std::function<void()> move;
    bool hand;
  };
  // The order matters. The third step shows that the hand holds for a further move inside A, the
  // fourth that it goes away over C although C's handling sets no cursor.
  const Step steps[] = {
      {"over the dialog", [&] { session->moveTo(dialog, 150, 140); }, false},
      {"over A, which sets the hand", [&] { session->moveToControl(dialog, kA); }, true},
      {"within A", [&] { session->moveTo(GetDlgItem(dialog, kA), 2, 2); }, true},
      {"over C, which sets nothing", [&] { session->moveToControl(dialog, kC); }, false},
  };
  for (const Step& s : steps) {
    s.move();
    const MemoryDisplay::CursorImage* image = display.cursorImage(display.currentCursor());
    ASSERT_NE(image, nullptr) << s.name;
    // The arrow flag is the opposite of the expectation, so both directions are checked: hand
    // where it was set, arrow elsewhere.
    EXPECT_EQ(!image->arrow, s.hand) << s.name;
    if (s.hand) {
      EXPECT_EQ(image->hotX, 5) << s.name;
      EXPECT_EQ(image->hotY, 7) << s.name;
      EXPECT_EQ(GetCursor(), probe.hand) << s.name;
    }
  }
}

// A lost display ends the modal loops from the innermost out, each dialog box
// returning -1 once its window is closed, so that every caller closes what it opened.
TEST(WindowSystem, LostDisplayEndsEveryModalLoopWithMinusOneAndClosesEveryWindow) {
  INT_PTR inner = 0;
  // Starts at -1, a size no list can have, so a handler that never got past the inner call is
  // distinguishable from one that found no windows.
  int windowsWhenInnerEnded = -1;
  auto session = ProbeSession("TESTDLG", [&](Probe& p) {
    p.onCommand = [&](HWND dialog, int id) {
      if (id != kA) return;
      inner = DialogBoxParamA(TestModule(), "CHILDDLG", dialog, ProbeDialogProc, 0);
      // Counted right after the inner call returns, while the owner is still open: 1 means that
      // the child is already gone, 2 would mean that it was still there.
      windowsWhenInnerEnded = static_cast<int>(dynamic_cast<MemoryDisplay&>(*GetDisplay()).windows().size());
    };
  });
  HWND dialog = session->activeWindow();
  session->clickControl(dialog, kA);
  ASSERT_NE(session->activeWindow(), dialog) << "the child dialog did not open";
  // Owner and child both have to be open, or the loss below would end a single loop and prove
  // nothing about nesting.
  ASSERT_EQ(session->display().windows().size(), 2u);
  probe.log.clear();
  ::testing::internal::CaptureStderr();
  session->display().queueEvent({DisplayEvent::Type::DisplayLost, nullptr});
  // The loss was only queued; this key gives the loops something to process, and it is one that
  // produces no command of its own.
  session->key(DisplayKey::Other);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "j3-tense: the display was lost\n");
  EXPECT_FALSE(session->running());
  EXPECT_EQ(inner, -1) << "the child's dialog box";
  EXPECT_EQ(windowsWhenInnerEnded, 1) << "the child's window is closed before its dialog box returns";
  EXPECT_EQ(session->exitCode(), -1) << "the owner's dialog box";
  EXPECT_TRUE(session->display().windows().empty()) << "every window is closed";
  // Owner and child share the same procedure here, so one entry from each makes two.
  EXPECT_EQ(Entries("destroy dialog").size(), 2u);
}

}  // namespace
