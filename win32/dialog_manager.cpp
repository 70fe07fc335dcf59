// The dialog manager: DialogBoxParamA and its modal loop, input from the display
// (pointer, buttons, keys, the window system), activation and the keyboard focus.
#include "win32/dialog_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "win32/bitmap.h"
#include "win32/button.h"
#include "win32/cursor.h"
#include "win32/dialog_template.h"
#include "win32/paint.h"
#include "win32/resources.h"
#include "win32/static_control.h"

using namespace j3;

namespace {

constexpr WPARAM kLeftButtonDown = 0x0001;

HWND gFocus = nullptr;
HWND gActive = nullptr;
HWND gCapture = nullptr;
bool gButtonDown = false;
bool gShutdown = false;

// ---- building a dialog from its template ---------------------------------------

void AddControl(Window* dialog, const DialogItemTemplate& item) {
  auto control = std::make_unique<Window>();
  control->id = item.id;
  control->style = item.style;
  const int x = DialogUnitsToPixelsX(item.x), y = DialogUnitsToPixelsY(item.y);
  control->rect = {x, y, x + DialogUnitsToPixelsX(item.cx), y + DialogUnitsToPixelsY(item.cy)};
  control->text = item.text != nullptr ? item.text : "";
  const char* windowClass = item.windowClass != nullptr ? item.windowClass : "";
  if (strcasecmp(windowClass, "BUTTON") == 0) {
    control->kind = WindowKind::Button;
    control->proc = ButtonProc;
  } else if (strcasecmp(windowClass, "STATIC") == 0) {
    control->kind = WindowKind::Static;
    control->proc = StaticProc;
  } else {
    control->proc = DefWindowProcA;
  }
  if (control->kind == WindowKind::Static && (item.style & SS_TYPEMASK) == SS_BITMAP) {
    control->bitmap = LoadBitmapA(dialog->module, MAKEINTRESOURCEA(item.textOrdinal));
    if (control->bitmap != nullptr)  // the control takes the bitmap's own size
      control->rect = {x, y, x + control->bitmap->width, y + control->bitmap->height};
  }
  AddChildWindow(dialog, std::move(control));
}

Window* BuildDialog(const DialogTemplate& dialogTemplate, HINSTANCE module, Window* owner, DLGPROC proc) {
  Display* display = GetDisplay();
  const int w = DialogUnitsToPixelsX(dialogTemplate.cx), h = DialogUnitsToPixelsY(dialogTemplate.cy);
  DisplayWindow* displayWindow =
      display->createWindow(w + 2 * kFrameWidth, h + 2 * kFrameWidth, owner != nullptr ? owner->display : nullptr);
  if (displayWindow == nullptr) return nullptr;
  ShowProgramIcon(displayWindow);
  auto dialog = std::make_unique<Window>();
  dialog->kind = WindowKind::Dialog;
  dialog->proc = DialogWindowProc;
  dialog->dialogProc = proc;
  dialog->style = dialogTemplate.style & ~WS_VISIBLE;
  dialog->rect = {0, 0, w, h};
  dialog->module = module;
  dialog->owner = owner;
  dialog->activating = true;
  dialog->display = displayWindow;
  dialog->framebuffer = display->framebuffer(displayWindow);
  Window* built = AddTopLevelWindow(std::move(dialog));
  for (const DialogItemTemplate& item : dialogTemplate.items) AddControl(built, item);
  return built;
}

void DestroyDialog(Window* dialog) {
  SendMessageA(dialog, WM_DESTROY, 0, 0);
  for (std::size_t i = 0; i < dialog->children.size(); ++i)
    SendMessageA(dialog->children[i].get(), WM_DESTROY, 0, 0);
  DisplayWindow* displayWindow = dialog->display;
  RemoveTopLevelWindow(dialog);
  if (GetDisplay() != nullptr) GetDisplay()->destroyWindow(displayWindow);
}

// ---- focus order -----------------------------------------------------------------

bool TakesFocus(const Window* control) {
  if (!IsVisible(control) || !IsEnabled(control)) return false;
  if (control->kind == WindowKind::Static) return false;
  return control->kind != WindowKind::Button || IsInteractiveButton(const_cast<Window*>(control));
}

bool IsTabStop(const Window* control) { return TakesFocus(control) && (control->style & WS_TABSTOP) != 0; }

HWND FirstTabStop(Window* dialog) {
  for (auto& child : dialog->children)
    if (IsTabStop(child.get())) return child.get();
  return nullptr;
}

// Tab and Shift+Tab: the next or previous tab stop in template order, wrapping.
void MoveFocus(Window* dialog, int step) {
  const auto& children = dialog->children;
  const int n = static_cast<int>(children.size());
  int current = -1;
  for (int i = 0; i < n; ++i)
    if (children[static_cast<std::size_t>(i)].get() == gFocus) current = i;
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

bool TakesPointer(Window* control) {
  if (!IsVisible(control) || !IsEnabled(control)) return false;
  switch (control->kind) {
    case WindowKind::Button: return IsInteractiveButton(control);
    case WindowKind::Static: return StaticTakesPointer(control);
    default: return true;
  }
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
  if (IsLiveWindow(gCapture)) {
    target.window = gCapture;
    Window* captureTop = TopLevelOf(gCapture);
    POINT offset = FramebufferOrigin(gCapture);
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
  if (gActive != top) ActivateWindow(top);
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
HWND FocusIn(Window* dialog) { return IsLiveWindow(gFocus) && gFocus->parent == dialog ? gFocus : nullptr; }

void OnKey(Window* dialog, DisplayKey key, bool shift, bool repeat) {
  if (!IsEnabled(dialog)) {
    RaiseModal();
    return;
  }
  switch (key) {
    case DisplayKey::Tab:
      MoveFocus(dialog, shift ? -1 : 1);
      break;
    case DisplayKey::Space:
      // The button presses on the first key-down and clicks on the key-up; a held
      // key's repeats reach it marked as such, so they press nothing again.
      if (HWND focus = FocusIn(dialog); focus != nullptr && IsInteractiveButton(focus) && IsEnabled(focus))
        SendMessageA(focus, WM_KEYDOWN, VK_SPACE, MAKELPARAM(1, repeat ? KF_REPEAT : 0));
      break;
    case DisplayKey::Enter:
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
      break;
    case DisplayKey::Escape:
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      break;
    case DisplayKey::Other:
      break;
  }
}

void OnKeyUp(Window* dialog, DisplayKey key) {
  if (key != DisplayKey::Space || !IsEnabled(dialog)) return;
  if (HWND focus = FocusIn(dialog); focus != nullptr && IsInteractiveButton(focus))
    SendMessageA(focus, WM_KEYUP, VK_SPACE, MAKELPARAM(1, KF_REPEAT | KF_UP));
}

// Another program destroyed the window: that is a close request which cannot be
// refused. A window under a modal one is closed once the modal one has ended.
void OnDestroyed(Window* top) {
  top->displayGone = true;
  if (IsEnabled(top)) SendMessageA(top, WM_CLOSE, 0, 0);
  else CloseModalsAbove(top);
}

[[noreturn]] void DisplayLost() {
  std::fputs("j3-tense: the display was lost\n", stderr);
  std::exit(1);
}

void Dispatch(const DisplayEvent& event) {
  using Type = DisplayEvent::Type;
  if (event.type == Type::DisplayLost) DisplayLost();
  if (event.type == Type::Shutdown) {
    gShutdown = true;
    return;
  }
  Window* top = FindTopLevel(event.window);
  const bool key = event.type == Type::Key || event.type == Type::KeyUp;
  if (top == nullptr && key && IsLiveWindow(gActive)) top = gActive;
  if (top == nullptr) return;
  switch (event.type) {
    case Type::PointerMove: OnPointerMove(top, event.x, event.y); break;
    case Type::ButtonDown: OnButtonDown(top, event.x, event.y, event.clicks); break;
    case Type::ButtonUp: OnButtonUp(top, event.x, event.y); break;
    case Type::Key: OnKey(top, event.key, event.shift, event.repeat); break;
    case Type::KeyUp: OnKeyUp(top, event.key); break;
    case Type::Destroyed: OnDestroyed(top); break;
    case Type::CloseRequest:
      if (IsEnabled(top)) SendMessageA(top, WM_CLOSE, 0, 0);
      else RaiseModal();
      break;
    case Type::Activated:
      top->iconic = false;
      if (IsEnabled(top)) ActivateWindow(top);
      else RaiseModal();
      break;
    case Type::Deactivated: DeactivateWindow(top); break;
    case Type::Exposed:
      top->iconic = false;
      top->framebuffer = GetDisplay()->framebuffer(top->display);
      top->fullPaint = true;
      break;
    default: break;
  }
}

// Takes events without waiting while there are any; paints and presents once the
// queue is empty, then waits.
void RunModalLoop(Window* dialog) {
  Display* display = GetDisplay();
  const bool inPointer = InPointerCursor();
  RestorePointerCursor(false);
  while (IsLiveWindow(dialog) && !dialog->ended && !gShutdown) {
    DisplayEvent event{};
    if (!display->nextEvent(&event, false)) {
      PaintAndPresent();
      if (dialog->ended || gShutdown) break;
      if (!display->nextEvent(&event, true)) continue;
    }
    Dispatch(event);
  }
  RestorePointerCursor(inPointer);
}

void CloseDialog(Window* dialog, Window* owner, bool reenableOwner) {
  if (IsLiveWindow(owner)) {
    if (reenableOwner) EnableWindow(owner, TRUE);
    ActivateWindow(owner);
  } else {
    DeactivateWindow(dialog);
  }
  DestroyDialog(dialog);
  if (!IsLiveWindow(owner)) return;
  if (owner->closeWhenEnabled && IsEnabled(owner)) {
    SendMessageA(owner, WM_CLOSE, 0, 0);
    return;
  }
  if (GetDisplay() != nullptr && !owner->displayGone) GetDisplay()->raise(owner->display);
}

}  // namespace

// ---- dialog units --------------------------------------------------------------

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const long long magnitude = product < 0 ? -product : product;
  const long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
  const long long quotient = (magnitude + divisor / 2) / divisor;  // half away from zero
  return static_cast<int>(negative ? -quotient : quotient);
}

int j3::DialogUnitsToPixelsX(int units) { return MulDiv(units, 3, 2); }
int j3::DialogUnitsToPixelsY(int units) { return MulDiv(units, 13, 8); }

// ---- dialogs -----------------------------------------------------------------

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init) {
  if (GetDisplay() == nullptr) return -1;
  const DialogTemplate* dialogTemplate = FindDialogTemplate(instance, templateName);
  if (dialogTemplate == nullptr) return -1;
  if (TopLevelWindows().empty()) {  // a new run, perhaps on a new display
    BeginDisplaySession();
    gShutdown = false;
    gButtonDown = false;
  }
  if (gShutdown) return 0;
  Window* ownerTop = IsLiveWindow(owner) ? TopLevelOf(owner) : nullptr;
  Window* dialog = BuildDialog(*dialogTemplate, instance, ownerTop, proc);
  if (dialog == nullptr) return -1;

  if (SendMessageA(dialog, WM_INITDIALOG, 0, init) != 0) SetFocus(FirstTabStop(dialog));
  bool disabledOwner = false;
  if (!dialog->ended) {
    if (IsLiveWindow(ownerTop) && IsEnabled(ownerTop)) {
      EnableWindow(ownerTop, FALSE);
      disabledOwner = true;
    }
    GetDisplay()->showWindow(dialog->display);
    dialog->style |= WS_VISIBLE;
    dialog->fullPaint = true;
    ActivateWindow(dialog);
    RunModalLoop(dialog);
  }
  const INT_PTR result = dialog->ended ? dialog->result : 0;
  CloseDialog(dialog, ownerTop, disabledOwner);
  return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!IsLiveWindow(dialog) || dialog->parent != nullptr) return FALSE;
  dialog->ended = true;
  dialog->result = result;
  return TRUE;
}

// ---- activation and focus ------------------------------------------------------

void j3::ActivateWindow(Window* top) {
  if (!IsLiveWindow(top) || gActive == top) return;
  if (IsLiveWindow(gActive)) DeactivateWindow(gActive);
  gActive = top;
  top->activating = false;
  SendMessageA(top, WM_ACTIVATE, WA_ACTIVE, 0);
  Window* saved = top->savedFocus;
  top->savedFocus = nullptr;
  if (gActive == top && IsLiveWindow(saved) && saved->parent == top) SetFocus(saved);
}

void j3::DeactivateWindow(Window* top) {
  if (!IsLiveWindow(top) || gActive != top) return;
  if (IsLiveWindow(gFocus) && TopLevelOf(gFocus) == top) {
    top->savedFocus = gFocus;
    SetFocus(nullptr);
  }
  SendMessageA(top, WM_ACTIVATE, WA_INACTIVE, 0);
  if (gActive == top) gActive = nullptr;
}

void j3::ForgetWindow(Window* window) {
  if (gFocus == window) gFocus = nullptr;
  if (gActive == window) gActive = nullptr;
  if (gCapture == window) gCapture = nullptr;
  for (Window* top : TopLevelWindows())
    if (top->savedFocus == window) top->savedFocus = nullptr;
}

HWND SetFocus(HWND window) {
  HWND old = gFocus;
  if (window != nullptr && !IsLiveWindow(window)) return nullptr;
  Window* top = window != nullptr ? TopLevelOf(window) : nullptr;
  if (top != nullptr && top->activating) {  // given the focus when it is activated
    top->savedFocus = window != top ? window : nullptr;
    return old;
  }
  if (top != nullptr && top != gActive) {
    // Focus given to an inactive enabled window makes it the program's active window
    // first, so that a control never takes the focus (and a hover button never lights)
    // in a window that is not active. It is not raised: a pointer passing over the
    // tutor must not take the keyboard from the program the user is typing in.
    if (!IsEnabled(top)) return nullptr;
    ActivateWindow(top);
    if (top != gActive) return nullptr;
    old = gFocus;
  }
  HWND gainer = window != top ? window : nullptr;
  if (gainer == gFocus) return old;
  HWND loser = gFocus;
  if (loser != nullptr) SendMessageA(loser, WM_KILLFOCUS, reinterpret_cast<WPARAM>(gainer), 0);
  gFocus = gainer;
  if (gainer != nullptr) SendMessageA(gainer, WM_SETFOCUS, reinterpret_cast<WPARAM>(loser), 0);
  return old;
}

HWND GetFocus() { return gFocus; }
HWND GetActiveWindow() { return gActive; }

HWND SetCapture(HWND window) {
  HWND old = gCapture;
  if (IsLiveWindow(window)) gCapture = window;
  return old;
}

BOOL ReleaseCapture() {
  gCapture = nullptr;
  return TRUE;
}

HWND GetCapture() { return gCapture; }
