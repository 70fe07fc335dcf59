// The About window: who made the program, as pictures, and an OK button that
// lights under the pointer and closes it.
#pragma once

#include <windows.h>

extern HWND AboutOkHandle;     // button 800 of the open About window
extern HWND AboutFocusTarget;  // control 801, given the focus when the pointer is over the window

INT_PTR CALLBACK AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void DrawAboutButton(int id, const DRAWITEMSTRUCT& item);
