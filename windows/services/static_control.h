// The STATIC class: labels coloured by their parent, bitmaps, frames and lines.
#pragma once

#include "windows/services/windowing.h"

LRESULT StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// Statics take pointer input only with SS_NOTIFY.
bool StaticTakesPointer(HWND control);
