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
// The control the arrows move the focus to from a control of the dialog: the next
// (or, with previous, the one before) in template order, wrapping, that is visible
// and enabled; from is returned when there is no other. The templates set no
// WS_GROUP, so a dialog is one group.
HWND NextInGroup(Window* dialog, HWND from, bool previous);

}  // namespace j3
