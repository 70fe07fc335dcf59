// Input from the display, as the dialog manager hands it out: the pointer to the
// control under it (or the one holding the capture), keys to the focused control
// and the dialog (Tab, Space, Enter, Escape), and what the window system asks.
#include "win32/input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "display/display.h"
#include "win32/cursor.h"
#include "win32/focus.h"

using namespace j3;

namespace {

constexpr WPARAM kLeftButtonDown = 0x0001;

bool gButtonDown = false;
bool gShutdown = false;
// The modifiers as the key message being handled found them, for GetKeyState.
bool gControlDown = false;
bool gShiftDown = false;

// ---- focus order -----------------------------------------------------------------

// What a control wants of the dialog manager, as it says itself.
LRESULT DialogCode(Window* control) { return SendMessageA(control, WM_GETDLGCODE, 0, 0); }

// Tab and Shift+Tab: the next or previous tab stop in template order, wrapping.
void MoveFocus(Window* dialog, int step) {
  const auto& children = dialog->children;
  const int n = static_cast<int>(children.size());
  int current = -1;
  for (int i = 0; i < n; ++i)
    if (children[static_cast<std::size_t>(i)].get() == GetFocus()) current = i;
  for (int k = 1; k <= n; ++k) {
    const int i = current < 0 ? (step > 0 ? k - 1 : n - k) : ((current + step * k) % n + n) % n;
    Window* candidate = children[static_cast<std::size_t>(i)].get();
    if (IsTabStop(candidate)) {
      SetFocus(candidate);
      return;
    }
  }
}

// ---- pointer -----------------------------------------------------------------

// A control that answers HTTRANSPARENT lets the pointer through to what lies beneath.
bool TakesPointer(Window* control) {
  return IsVisible(control) && IsEnabled(control) && SendMessageA(control, WM_NCHITTEST, 0, 0) != HTTRANSPARENT;
}

// The topmost control under a client point that takes the pointer; others let it through.
Window* ControlAt(Window* dialog, POINT client) {
  for (auto it = dialog->children.rbegin(); it != dialog->children.rend(); ++it) {
    Window* control = it->get();
    if (Contains(RectInParentClient(control), client) && TakesPointer(control)) return control;
  }
  return nullptr;
}

struct PointerTarget {
  HWND window = nullptr;
  LPARAM position = 0;  // in the target's client pixels
};

PointerTarget TargetOf(Window* top, int x, int y, bool allowHitTest) {
  PointerTarget target;
  POINT local{x - kFrameWidth, y - kFrameWidth};
  if (IsLiveWindow(GetCapture())) {
    target.window = GetCapture();
    Window* captureTop = TopLevelOf(GetCapture());
    POINT offset = FramebufferOrigin(GetCapture());
    if (captureTop != top && GetDisplay() != nullptr) {
      int ax = 0, ay = 0, bx = 0, by = 0;
      GetDisplay()->position(top->display, &ax, &ay);
      GetDisplay()->position(captureTop->display, &bx, &by);
      offset.x += bx - ax;
      offset.y += by - ay;
    }
    local = {x - offset.x, y - offset.y};
  } else if (allowHitTest) {
    // The frame is not client area: a point on it, or outside the window as the
    // pointer leaves, reaches no window.
    if (!Contains(top->rect, local)) return target;
    Window* control = ControlAt(top, local);
    target.window = control != nullptr ? control : top;
    if (control != nullptr) local = {local.x - control->rect.left, local.y - control->rect.top};
  }
  target.position = MAKELPARAM(local.x, local.y);
  return target;
}

// A click or key on a window that a modal window has disabled brings that one forward.
void RaiseModal() {
  const auto& tops = TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* modal = *it;
    if (!IsEnabled(modal)) continue;
    if (GetDisplay() != nullptr && !modal->displayGone) GetDisplay()->raise(modal->display);
    ActivateWindow(modal);
    return;
  }
}

// Closes the modal windows above a window, innermost first, and then the window.
void CloseModalsAbove(Window* top) {
  const auto& tops = TopLevelWindows();
  for (auto it = std::find(tops.begin(), tops.end(), top); it != tops.end(); ++it) (*it)->closeWhenEnabled = true;
  Window* innermost = tops.back();
  if (IsEnabled(innermost)) SendMessageA(innermost, WM_CLOSE, 0, 0);
}

void OnPointerMove(Window* top, int x, int y) {
  BeginPointerCursor();
  const PointerTarget target = TargetOf(top, x, y, IsEnabled(top));
  if (target.window != nullptr)
    SendMessageA(target.window, WM_MOUSEMOVE, gButtonDown ? kLeftButtonDown : 0, target.position);
  EndPointerCursor();
}

void OnButtonDown(Window* top, int x, int y, int clicks) {
  if (!IsEnabled(top)) {
    RaiseModal();
    return;
  }
  if (GetActiveWindow() != top) ActivateWindow(top);
  gButtonDown = true;
  const PointerTarget target = TargetOf(top, x, y, true);
  SendMessageA(target.window, clicks >= 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, kLeftButtonDown, target.position);
}

void OnButtonUp(Window* top, int x, int y) {
  gButtonDown = false;
  const PointerTarget target = TargetOf(top, x, y, IsEnabled(top));
  if (target.window != nullptr) SendMessageA(target.window, WM_LBUTTONUP, 0, target.position);
}

// ---- keys and the window system -----------------------------------------------

// The focused control of the dialog, if it is one of its own.
HWND FocusIn(Window* dialog) {
  HWND focus = GetFocus();
  return IsLiveWindow(focus) && focus->parent == dialog ? focus : nullptr;
}

bool TakesSpace(HWND control) { return control != nullptr && (DialogCode(control) & DLGC_BUTTON) != 0; }

WPARAM VirtualKey(DisplayKey key) {
  switch (key) {
    case DisplayKey::Tab: return VK_TAB;
    case DisplayKey::Enter: return VK_RETURN;
    case DisplayKey::Escape: return VK_ESCAPE;
    case DisplayKey::Space: return VK_SPACE;
    case DisplayKey::C: return 'C';
    case DisplayKey::Other: break;
    default: break;
  }
  if (key >= DisplayKey::Digit1 && key <= DisplayKey::Digit7)
    return '1' + static_cast<WPARAM>(static_cast<int>(key) - static_cast<int>(DisplayKey::Digit1));
  if (key >= DisplayKey::Keypad1 && key <= DisplayKey::Keypad7)
    return VK_NUMPAD1 + static_cast<WPARAM>(static_cast<int>(key) - static_cast<int>(DisplayKey::Keypad1));
  return 0;
}

// The dialog loop shows a key message to the message filters first, addressed to the
// focused control (or the dialog), as Win32's loop does; a filter may take it.
bool FilterTookKey(Window* dialog, UINT message, DisplayKey key, LPARAM flags) {
  const WPARAM virtualKey = VirtualKey(key);
  if (virtualKey == 0) return false;
  HWND focus = FocusIn(dialog);
  MSG msg{focus != nullptr ? focus : dialog, message, virtualKey, flags, 0, {0, 0}};
  return CallMsgFilterA(&msg, MSGF_DIALOGBOX) != FALSE;
}

void OnKey(Window* dialog, DisplayKey key, bool shift, bool repeat) {
  if (!IsEnabled(dialog)) {
    RaiseModal();
    return;
  }
  if (KeysGoNowhere()) return;  // as on Windows, where they reach the dialog manager of no window
  if (FilterTookKey(dialog, WM_KEYDOWN, key, MAKELPARAM(1, repeat ? KF_REPEAT : 0))) return;
  switch (key) {
    case DisplayKey::Tab: MoveFocus(dialog, shift ? -1 : 1); break;
    case DisplayKey::Space:
      // The button presses on the first key-down and clicks on the key-up; a held
      // key's repeats reach it marked as such, so they press nothing again.
      if (HWND focus = FocusIn(dialog); TakesSpace(focus) && IsEnabled(focus))
        SendMessageA(focus, WM_KEYDOWN, VK_SPACE, MAKELPARAM(1, repeat ? KF_REPEAT : 0));
      break;
    case DisplayKey::Enter: SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); break;
    case DisplayKey::Escape: SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); break;
    default: break;
  }
}

void OnKeyUp(Window* dialog, DisplayKey key) {
  if (!IsEnabled(dialog)) return;
  if (FilterTookKey(dialog, WM_KEYUP, key, MAKELPARAM(1, KF_REPEAT | KF_UP))) return;
  if (key != DisplayKey::Space) return;
  if (HWND focus = FocusIn(dialog); TakesSpace(focus))
    SendMessageA(focus, WM_KEYUP, VK_SPACE, MAKELPARAM(1, KF_REPEAT | KF_UP));
}

// Another program destroyed the window: that is a close request which cannot be
// refused. A window under a modal one is closed once the modal one has ended.
void OnDestroyed(Window* top) {
  top->displayGone = true;
  if (IsEnabled(top))
    SendMessageA(top, WM_CLOSE, 0, 0);
  else
    CloseModalsAbove(top);
}

// The program's windows go down to icons and come back together, as the menu and its
// modal window are one program to the user: a menu left on the screen under an
// iconified modal window would take no input. Each window is told once; the events
// of those the program iconified or restored itself find nothing left to do. Once
// back, the modal window is raised and given the keyboard, on each of the windows'
// returns: a manager may map a window without activating it, and the keyboard can
// only be given to a window that shows.
void OnMinimized(Window* top) {
  top->iconic = true;
  for (Window* other : TopLevelWindows()) {
    if (other == top || other->iconic || other->displayGone) continue;
    other->iconic = true;
    GetDisplay()->minimize(other->display);
  }
}

void OnRestored(Window* top) {
  top->iconic = false;
  top->framebuffer = GetDisplay()->framebuffer(top->display);
  top->fullPaint = true;
  for (Window* other : TopLevelWindows()) {  // owners first: the modal window ends on top
    if (other == top || !other->iconic || other->displayGone) continue;
    other->iconic = false;
    GetDisplay()->restore(other->display);
  }
  RaiseModal();
}

[[noreturn]] void DisplayLost() {
  std::fputs("j3-tense: the display was lost\n", stderr);
  std::exit(1);
}

}  // namespace

void j3::DispatchDisplayEvent(const DisplayEvent& event) {
  using Type = DisplayEvent::Type;
  if (event.type == Type::DisplayLost) DisplayLost();
  if (event.type == Type::Shutdown) {
    gShutdown = true;
    return;
  }
  Window* top = FindTopLevel(event.window);
  const bool key = event.type == Type::Key || event.type == Type::KeyUp;
  if (event.type == Type::Key) {
    gControlDown = event.ctrl;
    gShiftDown = event.shift;
  }
  if (top == nullptr && key && IsLiveWindow(GetActiveWindow())) top = GetActiveWindow();
  if (top == nullptr) return;
  switch (event.type) {
    case Type::PointerMove: OnPointerMove(top, event.x, event.y); break;
    case Type::ButtonDown: OnButtonDown(top, event.x, event.y, event.clicks); break;
    case Type::ButtonUp: OnButtonUp(top, event.x, event.y); break;
    case Type::Key: OnKey(top, event.key, event.shift, event.repeat); break;
    case Type::KeyUp: OnKeyUp(top, event.key); break;
    case Type::Destroyed: OnDestroyed(top); break;
    case Type::CloseRequest:
      if (IsEnabled(top))
        SendMessageA(top, WM_CLOSE, 0, 0);
      else
        RaiseModal();
      break;
    case Type::Activated:
      top->iconic = false;
      if (IsEnabled(top))
        ActivateWindow(top);
      else
        RaiseModal();
      break;
    case Type::Deactivated: DeactivateWindow(top); break;
    case Type::Exposed:
      top->iconic = false;
      top->framebuffer = GetDisplay()->framebuffer(top->display);
      top->fullPaint = true;
      break;
    case Type::Minimized: OnMinimized(top); break;
    case Type::Restored: OnRestored(top); break;
    default: break;
  }
}

void j3::BeginInputSession() {
  gShutdown = false;
  gButtonDown = false;
  gControlDown = false;
  gShiftDown = false;
}

bool j3::ShutdownRequested() { return gShutdown; }

SHORT GetKeyState(int virtualKey) {
  const bool down = (virtualKey == static_cast<int>(VK_CONTROL) && gControlDown) ||
                    (virtualKey == static_cast<int>(VK_SHIFT) && gShiftDown);
  return static_cast<SHORT>(down ? 0x8000 : 0);
}
