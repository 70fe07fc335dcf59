// The STATIC class: labels coloured by their parent, bitmaps, frames and lines.
#pragma once

#include <windows.h>

namespace j3 {

LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// Where a control stands when placed at rect: a bitmap static takes its bitmap's size
// there (unless SS_REALSIZECONTROL), every other control the rectangle.
RECT PlacedRect(HWND control, const RECT& rect);

}  // namespace j3
