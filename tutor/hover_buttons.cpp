/*
 * Puts a procedure of ours in front of each button's own, so that moving the pointer onto a button
 * gives it the keyboard focus, and gaining or losing the focus sets its lit flag and asks for a
 * repaint. Each of the three procedures finds the button's entry and hands it to one shared
 * handler, which ends by calling the saved procedure, so the button still works as a button.
 */
#include "tutor/hover_buttons.h"

#include "base/check.h"
#include "pictures/picture_catalog.h"
#include "resources/dialogs/resource.h"

HoverButton TenseButtons[kTenseGroupSize];
HoverButton MenuButtons[kMenuGroupSize];
HWND MenuButtonHandles[kMenuGroupSize];
HoverButton AboutOkButton;

namespace {

enum class OnKillFocus { KeepCursor, ShowArrow };

// The one behaviour of every hover button; the three procedures differ only in
// how they find their entry and in the cursor step on losing the focus.
LRESULT HandleHoverMessage(HoverButton& entry, OnKillFocus killFocus, HWND button, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      entry.HoverFlag = 1;
      InvalidateRect(button, nullptr, FALSE);  // the lit face is drawn over the normal one
      break;
    case WM_KILLFOCUS:
      if (killFocus == OnKillFocus::ShowArrow) SetCursor(ArrowCursor);
      entry.HoverFlag = 0;
      InvalidateRect(button, nullptr, TRUE);  // cleared, then the normal face
      break;
    case WM_MOUSEMOVE:
      SetCursor(HandCursor);
      // Moves keep arriving while the pointer is over the button; the flag limits the repaint and
      // focus change to the first. SetFocus also darkens the button that had the focus, through
      // its WM_KILLFOCUS.
      if (entry.HoverFlag != 1) {
        entry.HoverFlag = 1;
        InvalidateRect(button, nullptr, FALSE);
        SetFocus(button);
      }
      break;
    default: break;
  }
  return CallWindowProcA(entry.SavedButtonProc, button, message, wParam, lParam);
}

HoverButton& TenseEntry(HWND button) {
  const auto id = static_cast<int>(GetWindowLongPtrA(button, GWLP_ID));
  // Exit's id lies just below the tense range, so it is taken out before the subtraction that maps
  // 501..512 to 0..11.
  if (id == IDC_TENSE_EXIT) return TenseButtons[kExitHoverIndex];
  J3_CHECK(id >= IDC_FIRST_TENSE && id <= IDC_LAST_TENSE, "TenseButtonProc installed on a control outside 500..512");
  return TenseButtons[id - IDC_FIRST_TENSE];
}

HoverButton& MenuEntry(HWND button) {
  // The handles must be stored before this procedure is installed, or the first message finds no
  // entry.
  for (int k = 0; k < kMenuGroupSize; ++k)
    if (MenuButtonHandles[k] == button) return MenuButtons[k];
  J3_CHECK(false, "MenuButtonProc installed on a control that is not a menu button");
  return MenuButtons[0];
}

}  // namespace

LRESULT CALLBACK TenseButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleHoverMessage(TenseEntry(button), OnKillFocus::ShowArrow, button, message, wParam, lParam);
}

LRESULT CALLBACK MenuButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleHoverMessage(MenuEntry(button), OnKillFocus::KeepCursor, button, message, wParam, lParam);
}

LRESULT CALLBACK AboutOkProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleHoverMessage(AboutOkButton, OnKillFocus::ShowArrow, button, message, wParam, lParam);
}

void InstallHoverButton(HoverButton& entry, HWND button, WNDPROC replacement) {
  // Install once per live button: a second call would save our own procedure here, and the handler
  // would then call itself without end.
  entry.SavedButtonProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC));
  SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacement));
}
