// Activation, the keyboard focus, the pointer capture and enabling.
#include "win32/focus.h"

#include "win32/paint_pass.h"

using namespace j3;

namespace {

// Who has the keyboard and the pointer; a window about to be freed leaves it
// (ForgetWindowTree).
struct FocusState {
  HWND control = nullptr;  // the window with the keyboard focus
  HWND active = nullptr;
  HWND capture = nullptr;
  // control is nullptr both when the active window itself has the focus and when no
  // window has it (SetFocus(nullptr)); as on Windows, keys reach the dialog in the
  // first case only.
  bool nowhere = false;
};
FocusState gFocus;

// The window itself is given the focus. As on Windows, a dialog passes it on to its
// first tab stop unless its procedure keeps it (answers non-zero).
void GiveWindowTheFocus(Window* top, HWND loser) {
  gFocus.nowhere = false;
  if (SendMessageA(top, WM_SETFOCUS, reinterpret_cast<WPARAM>(loser), 0) == 0 && gFocus.active == top &&
      gFocus.control == nullptr)
    if (HWND first = FirstTabStop(top)) SetFocus(first);
}

}  // namespace

// ---- activation and focus ------------------------------------------------------

void j3::ActivateWindow(Window* top) {
  if (!IsLiveWindow(top) || gFocus.active == top) return;
  if (IsLiveWindow(gFocus.active)) DeactivateWindow(gFocus.active);
  gFocus.active = top;
  top->activating = false;
  SendMessageA(top, WM_ACTIVATE, WA_ACTIVE, 0);
  if (gFocus.active == top) NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, top, OBJID_WINDOW, CHILDID_SELF);
  Window* saved = top->savedFocus;
  top->savedFocus = nullptr;
  if (gFocus.active != top) return;
  if (IsLiveWindow(saved) && saved->parent == top)
    SetFocus(saved);
  else
    GiveWindowTheFocus(top, nullptr);  // no control to give the focus back to
}

void j3::DeactivateWindow(Window* top) {
  if (!IsLiveWindow(top) || gFocus.active != top) return;
  if (IsLiveWindow(gFocus.control) && TopLevelOf(gFocus.control) == top) {
    top->savedFocus = gFocus.control;
    SetFocus(nullptr);
  }
  SendMessageA(top, WM_ACTIVATE, WA_INACTIVE, 0);
  if (gFocus.active == top) gFocus.active = nullptr;
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, top, OBJID_WINDOW, CHILDID_SELF);
}

void j3::ForgetWindowTree(Window* window) {
  for (auto& child : window->children) ForgetWindowTree(child.get());
  if (gFocus.control == window) gFocus.control = nullptr;
  if (gFocus.active == window) gFocus.active = nullptr;
  if (gFocus.capture == window) gFocus.capture = nullptr;
  for (Window* top : TopLevelWindows())
    if (top->savedFocus == window) top->savedFocus = nullptr;
}

HWND SetFocus(HWND window) {
  HWND old = gFocus.control;
  if (window != nullptr && !IsLiveWindow(window)) return nullptr;
  Window* top = window != nullptr ? TopLevelOf(window) : nullptr;
  if (top != nullptr && top->activating) {  // given the focus when it is activated
    top->savedFocus = window != top ? window : nullptr;
    return old;
  }
  if (top != nullptr && top != gFocus.active) {
    // Focus given to an inactive enabled window makes it the program's active window
    // first, so that a control never takes the focus (and a hover button never lights)
    // in a window that is not active. It is not raised: a pointer passing over the
    // tutor must not take the keyboard from the program the user is typing in.
    if (!IsEnabled(top)) return nullptr;
    ActivateWindow(top);
    if (top != gFocus.active) return nullptr;
    old = gFocus.control;
  }
  HWND gainer = window != top ? window : nullptr;
  if (gainer == gFocus.control && (gainer != nullptr || gFocus.nowhere == (window == nullptr))) return old;
  HWND loser = gFocus.control;
  if (loser != nullptr) SendMessageA(loser, WM_KILLFOCUS, reinterpret_cast<WPARAM>(gainer), 0);
  gFocus.control = gainer;
  gFocus.nowhere = window == nullptr;
  if (IsLiveWindow(loser)) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, loser, OBJID_WINDOW, CHILDID_SELF);
  if (gainer != nullptr) {
    SendMessageA(gainer, WM_SETFOCUS, reinterpret_cast<WPARAM>(loser), 0);
    if (gFocus.control == gainer) NotifyWinEvent(EVENT_OBJECT_FOCUS, gainer, OBJID_WINDOW, CHILDID_SELF);
  } else if (window != nullptr) {
    GiveWindowTheFocus(top, loser);
    // The window kept the focus itself rather than pass it on.
    if (gFocus.control == nullptr && gFocus.active == top)
      NotifyWinEvent(EVENT_OBJECT_FOCUS, top, OBJID_WINDOW, CHILDID_SELF);
  }
  return old;
}

bool j3::KeysGoNowhere() { return gFocus.nowhere; }

HWND GetFocus() { return gFocus.control; }

bool j3::IsTabStop(Window* control) {
  return IsVisible(control) && IsEnabled(control) && (control->style & WS_TABSTOP) != 0 &&
         (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) == 0;
}

HWND j3::FirstTabStop(Window* dialog) {
  for (auto& child : dialog->children)
    if (IsTabStop(child.get())) return child.get();
  return nullptr;
}

HWND GetActiveWindow() { return gFocus.active; }

HWND SetCapture(HWND window) {
  HWND old = gFocus.capture;
  if (IsLiveWindow(window)) gFocus.capture = window;
  return old;
}

BOOL ReleaseCapture() {
  gFocus.capture = nullptr;
  return TRUE;
}

HWND GetCapture() { return gFocus.capture; }

// ---- enabling ----------------------------------------------------------------

BOOL IsWindowEnabled(HWND window) { return IsLiveWindow(window) && IsEnabled(window) ? TRUE : FALSE; }

// Returns non-zero if the window was disabled before, as the original call does.
BOOL EnableWindow(HWND window, BOOL enable) {
  if (!IsLiveWindow(window)) return FALSE;
  const bool wasDisabled = !IsEnabled(window);
  if (wasDisabled == (enable == FALSE)) return wasDisabled ? TRUE : FALSE;
  if (enable != FALSE) {
    window->style &= ~WS_DISABLED;
  } else {
    window->style |= WS_DISABLED;
    if (GetFocus() == window) SetFocus(nullptr);
    // A control of a disabled window holds the pointer no longer: input would reach a
    // window that takes none, and its pending press must not click later.
    for (Window* held = GetCapture(); held != nullptr; held = held->parent)
      if (held == window) {
        GetCapture()->pressed = false;
        ReleaseCapture();
        break;
      }
  }
  SendMessageA(window, WM_ENABLE, enable != FALSE ? 1 : 0, 0);
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_WINDOW, CHILDID_SELF);
  if (!IsTopLevel(window)) InvalidateRect(window, nullptr, TRUE);
  return wasDisabled ? TRUE : FALSE;
}
