// The BUTTON class: owner-drawn buttons (clicks, double-clicks, focus drawing)
// and group boxes (an etched frame with its text).
#pragma once

#include <windows.h>

namespace j3 {

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace j3
