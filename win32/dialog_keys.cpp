// The keyboard rules of a dialog, as IsDialogMessage applies them: the message
// filters see a key first; then Tab, the arrows, Space, Enter and Escape, each as the
// focused control's dialog code (WM_GETDLGCODE) allows.
#include "win32/dialog_keys.h"

#include "win32/focus.h"

using namespace j3;

namespace {

// What a control wants of the dialog manager for this key, as it says itself.
LRESULT DialogCode(HWND control, WPARAM virtualKey) {
  return control != nullptr ? SendMessageA(control, WM_GETDLGCODE, virtualKey, 0) : 0;
}

// The focused control of the dialog, if it is one of its own.
HWND FocusIn(Window* dialog) {
  HWND focus = GetFocus();
  return IsLiveWindow(focus) && focus->parent == dialog ? focus : nullptr;
}

WPARAM VirtualKey(DisplayKey key) {
  switch (key) {
    case DisplayKey::Tab: return VK_TAB;
    case DisplayKey::Enter: return VK_RETURN;
    case DisplayKey::Escape: return VK_ESCAPE;
    case DisplayKey::Space: return VK_SPACE;
    case DisplayKey::Left: return VK_LEFT;
    case DisplayKey::Up: return VK_UP;
    case DisplayKey::Right: return VK_RIGHT;
    case DisplayKey::Down: return VK_DOWN;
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

// ---- Tab and the arrows ----------------------------------------------------------

int IndexOf(Window* dialog, HWND control) {
  const auto& children = dialog->children;
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i].get() == control) return static_cast<int>(i);
  return -1;
}

// Tab and Shift+Tab: the next or previous tab stop in template order, wrapping.
void MoveToTabStop(Window* dialog, int step) {
  const auto& children = dialog->children;
  const int n = static_cast<int>(children.size());
  const int current = IndexOf(dialog, GetFocus());
  for (int k = 1; k <= n; ++k) {
    const int i = current < 0 ? (step > 0 ? k - 1 : n - k) : ((current + step * k) % n + n) % n;
    Window* candidate = children[static_cast<std::size_t>(i)].get();
    if (IsTabStop(candidate)) {
      SetFocus(candidate);
      return;
    }
  }
}

bool StartsGroup(const Window* control) { return (control->style & WS_GROUP) != 0; }

// The control the arrows move the focus to from a control of the dialog: the next
// (or the one before) in template order that is visible and enabled, of any class,
// wrapping at the ends of its group; from itself when there is no other. A group is
// the run of controls that a WS_GROUP control starts, going round the end of the
// dialog; with none, the whole dialog (the program's templates have groups only in
// the tense windows, where each row label starts one).
HWND NextInGroup(Window* dialog, HWND from, bool previous) {
  const auto& children = dialog->children;
  const int n = static_cast<int>(children.size());
  const int at = IndexOf(dialog, from);
  if (at < 0) return nullptr;
  auto child = [&](int i) { return children[static_cast<std::size_t>((i % n + n) % n)].get(); };
  // The group's first control: going back round the end, the nearest one at or
  // before that starts a group; with none at all, the whole dialog is one group.
  int first = 0, size = n;
  for (int k = 0; k < n; ++k)
    if (StartsGroup(child(at - k))) {
      first = at - k;
      for (size = 1; size < n && !StartsGroup(child(first + size)); ++size) {
      }
      break;
    }
  const int offset = ((at - first) % n + n) % n;
  for (int k = 1; k < size; ++k) {
    Window* candidate = child(first + (offset + (previous ? size - k : k)) % size);
    if (IsVisible(candidate) && IsEnabled(candidate)) return candidate;
  }
  return from;
}

// The arrows: within the focused control's group, the next or previous control that
// is visible and enabled, wrapping at the group's ends; nothing moves the focus from
// the dialog itself but a step forward, to the first such control.
void MoveInGroup(Window* dialog, HWND focus, bool previous) {
  HWND next = nullptr;
  if (focus != nullptr) {
    next = NextInGroup(dialog, focus, previous);
  } else if (!previous) {
    for (auto& child : dialog->children)
      if (IsVisible(child.get()) && IsEnabled(child.get())) {
        next = child.get();
        break;
      }
  }
  if (next != nullptr && next != focus) SetFocus(next);
}

// ---- the keys ----------------------------------------------------------------------

bool TakesSpace(HWND control) { return (DialogCode(control, VK_SPACE) & DLGC_BUTTON) != 0; }

// The dialog loop shows a key message to the message filters first, addressed to the
// focused control (or the dialog), as Win32's loop does; a filter may take it.
bool FilterTookKey(Window* dialog, UINT message, WPARAM virtualKey, LPARAM flags) {
  HWND focus = FocusIn(dialog);
  MSG msg{focus != nullptr ? focus : dialog, message, virtualKey, flags, 0, {0, 0}};
  return CallMsgFilterA(&msg, MSGF_DIALOGBOX) != FALSE;
}

void Arrow(Window* dialog, WPARAM virtualKey, LPARAM flags) {
  HWND focus = FocusIn(dialog);
  // a control that takes the arrows itself is given them
  if ((DialogCode(focus, virtualKey) & DLGC_WANTARROWS) != 0) {
    SendMessageA(focus, WM_KEYDOWN, virtualKey, flags);
    return;
  }
  MoveInGroup(dialog, focus, virtualKey == VK_LEFT || virtualKey == VK_UP);
}

}  // namespace

void j3::DialogKeyDown(Window* dialog, DisplayKey key, bool shift, bool repeat) {
  if (KeysGoNowhere()) return;  // as on Windows, where they reach the dialog manager of no window
  const WPARAM virtualKey = VirtualKey(key);
  if (virtualKey == 0) return;
  const LPARAM flags = MAKELPARAM(1, repeat ? KF_REPEAT : 0);
  if (FilterTookKey(dialog, WM_KEYDOWN, virtualKey, flags)) return;
  switch (key) {
    case DisplayKey::Tab: MoveToTabStop(dialog, shift ? -1 : 1); break;
    case DisplayKey::Left:
    case DisplayKey::Up:
    case DisplayKey::Right:
    case DisplayKey::Down: Arrow(dialog, virtualKey, flags); break;
    case DisplayKey::Space:
      // The button presses on the first key-down and clicks on the key-up; a held
      // key's repeats reach it marked as such, so they press nothing again.
      if (HWND focus = FocusIn(dialog); focus != nullptr && TakesSpace(focus) && IsEnabled(focus))
        SendMessageA(focus, WM_KEYDOWN, VK_SPACE, flags);
      break;
    case DisplayKey::Enter: SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); break;
    case DisplayKey::Escape: SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); break;
    default: break;  // the letters and digits are the message filters' to take
  }
}

void j3::DialogKeyUp(Window* dialog, DisplayKey key) {
  const WPARAM virtualKey = VirtualKey(key);
  if (virtualKey == 0) return;
  if (FilterTookKey(dialog, WM_KEYUP, virtualKey, MAKELPARAM(1, KF_REPEAT | KF_UP))) return;
  if (key != DisplayKey::Space) return;
  if (HWND focus = FocusIn(dialog); focus != nullptr && TakesSpace(focus))
    SendMessageA(focus, WM_KEYUP, VK_SPACE, MAKELPARAM(1, KF_REPEAT | KF_UP));
}
