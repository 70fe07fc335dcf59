// The dialog manager's keyboard rules, as IsDialogMessage applies them to a key of a
// dialog's loop: the message filters first, then Tab and Shift+Tab among the tab
// stops, the arrows within the group, Space to the focused button, Enter and Escape.
#pragma once

#include "display/display.h"
#include "win32/window.h"

namespace j3 {

// A key went down (repeat: the window system's auto-repeat) or up in the dialog.
void DialogKeyDown(Window* dialog, DisplayKey key, bool shift, bool repeat);
void DialogKeyUp(Window* dialog, DisplayKey key);

}  // namespace j3
