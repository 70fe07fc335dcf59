// The green title strip at the top of the menu and the tense windows stands for the
// caption they do not have: a press on it drags the window, as a title bar does. Its
// close and minimise faces are buttons of their own, which take their presses first.
#pragma once

#include <windows.h>

// For a dialog's WM_LBUTTONDOWN at point (client pixels): a press on the strip starts
// the drag, the Win32 way (WM_NCLBUTTONDOWN with HTCAPTION). True if it did.
bool DragByTitleStrip(HWND window, LPARAM point);
