// Input from the display, as the dialog manager hands it out: the pointer to the
// control under it (or the one holding the capture), keys to the dialog's keyboard
// rules (win32/dialog_keys.cpp), a disabled owner's input to its modal window, and
// what the window system asks.
#include "win32/input.h"
#include "win32/device_scale.h"

#include <algorithm>
#include <cstdio>

#include "display/display.h"
#include "win32/arrangement.h"
#include "win32/cursor.h"
#include "win32/dialog_keys.h"
#include "win32/focus.h"

using namespace j3;

namespace {

constexpr WPARAM kLeftButtonDown = 0x0001;

// What input knows of a run on a display; a new run starts from {}.
struct InputState {
  bool buttonDown = false;
  bool shutdown = false;
  bool displayLost = false;
  // The modifiers as the key message being handled found them, for GetKeyState.
  bool controlDown = false;
  bool shiftDown = false;
};
InputState gInput;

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
      offset.x += ToLayout(bx, top->scale) - ToLayout(ax, top->scale);
      offset.y += ToLayout(by, top->scale) - ToLayout(ay, top->scale);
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
    SendMessageA(target.window, WM_MOUSEMOVE, gInput.buttonDown ? kLeftButtonDown : 0, target.position);
  EndPointerCursor();
}

void OnButtonDown(Window* top, int x, int y, int clicks) {
  if (!IsEnabled(top)) {
    RaiseModal();
    return;
  }
  if (GetActiveWindow() != top) ActivateWindow(top);
  gInput.buttonDown = true;
  const PointerTarget target = TargetOf(top, x, y, true);
  SendMessageA(target.window, clicks >= 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, kLeftButtonDown, target.position);
}

void OnButtonUp(Window* top, int x, int y) {
  gInput.buttonDown = false;
  const PointerTarget target = TargetOf(top, x, y, IsEnabled(top));
  if (target.window != nullptr) SendMessageA(target.window, WM_LBUTTONUP, 0, target.position);
}

// ---- keys and the window system -----------------------------------------------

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
  NotifyWinEvent(EVENT_SYSTEM_MINIMIZESTART, top, OBJID_WINDOW, CHILDID_SELF);
  for (Window* other : TopLevelWindows()) {
    if (other == top || other->iconic || other->displayGone) continue;
    other->iconic = true;
    GetDisplay()->minimize(other->display);
  }
}

void OnRestored(Window* top) {
  top->iconic = false;
  NotifyWinEvent(EVENT_SYSTEM_MINIMIZEEND, top, OBJID_WINDOW, CHILDID_SELF);
  top->framebuffer = GetDisplay()->framebuffer(top->display);
  top->fullPaint = true;
  for (Window* other : TopLevelWindows()) {  // owners first: the modal window ends on top
    if (other == top || !other->iconic || other->displayGone) continue;
    other->iconic = false;
    GetDisplay()->restore(other->display);
  }
  RaiseModal();
}

// Nothing shows any window now: every modal loop ends, and each dialog box returns
// -1, as a failed one does, so that its caller closes what it opened.
void OnDisplayLost() {
  if (gInput.displayLost) return;
  std::fputs("j3-tense: the display was lost\n", stderr);
  gInput.displayLost = true;
  for (Window* top : TopLevelWindows()) top->displayGone = true;
}

}  // namespace

void j3::DispatchDisplayEvent(const DisplayEvent& event) {
  using Type = DisplayEvent::Type;
  if (event.type == Type::DisplayLost) {
    OnDisplayLost();
    return;
  }
  if (event.type == Type::Shutdown) {
    gInput.shutdown = true;
    return;
  }
  if (event.type == Type::Rearranged) {
    RearrangeDialogs();
    ShowCursorAtScale();
    return;
  }
  Window* top = FindTopLevel(event.window);
  const bool key = event.type == Type::Key || event.type == Type::KeyUp;
  if (event.type == Type::Key) {
    gInput.controlDown = event.ctrl;
    gInput.shiftDown = event.shift;
  }
  if (top == nullptr && key && IsLiveWindow(GetActiveWindow())) top = GetActiveWindow();
  if (top == nullptr) return;
  // The display gives device pixels; the windows are laid out in layout pixels.
  const int x = ToLayout(event.x, top->scale), y = ToLayout(event.y, top->scale);
  switch (event.type) {
    case Type::PointerMove: OnPointerMove(top, x, y); break;
    case Type::ButtonDown: OnButtonDown(top, x, y, event.clicks); break;
    case Type::ButtonUp: OnButtonUp(top, x, y); break;
    case Type::Key:
      if (IsEnabled(top))
        DialogKeyDown(top, event.key, event.shift, event.repeat);
      else
        RaiseModal();
      break;
    case Type::KeyUp:
      if (IsEnabled(top)) DialogKeyUp(top, event.key);
      break;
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

void j3::BeginInputSession() { gInput = {}; }

bool j3::ShutdownRequested() { return gInput.shutdown || gInput.displayLost; }
bool j3::DisplayWasLost() { return gInput.displayLost; }

SHORT GetKeyState(int virtualKey) {
  const bool down = (virtualKey == static_cast<int>(VK_CONTROL) && gInput.controlDown) ||
                    (virtualKey == static_cast<int>(VK_SHIFT) && gInput.shiftDown);
  return static_cast<SHORT>(down ? 0x8000 : 0);
}
