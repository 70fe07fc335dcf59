// Activation of top-level windows, the keyboard focus and the pointer capture, and
// enabling: who takes input. The focus leaves a window with its activation and
// comes back with it.
#pragma once

#include "win32/window.h"

namespace j3 {

void ActivateWindow(Window* topLevel);
void DeactivateWindow(Window* topLevel);
// Drops every reference to the window and its controls, which are about to be freed.
void ForgetWindowTree(Window* window);
// A control that Tab may give the focus to: visible, enabled, not a static, WS_TABSTOP.
bool IsTabStop(Window* control);
// The first control of the dialog that Tab would reach, or nullptr.
HWND FirstTabStop(Window* dialog);
// True after SetFocus(nullptr): no window has the focus, and keys reach none. (The
// active window itself having it is another matter: its keys reach it.)
bool KeysGoNowhere();

}  // namespace j3
