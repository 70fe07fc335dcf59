// The STATIC class: labels coloured by their parent, bitmaps, frames and lines.
#pragma once

#include <windows.h>

namespace j3 {

LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace j3
