// The dialog manager: modal runs of dialogs built from templates, the event loop,
// pointer and keyboard input, activation and the keyboard focus.
#pragma once

#include "win32/window.h"

namespace j3 {

// Dialog units to pixels: base units 6 x 13, rounded half away from zero.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

// Activation of top-level windows; the focus leaves and comes back with it.
void ActivateWindow(Window* topLevel);
void DeactivateWindow(Window* topLevel);
// Drops every reference the manager keeps to a window about to be freed.
void ForgetWindow(Window* window);

}  // namespace j3
