// The BUTTON class: owner-drawn buttons (clicks, double-clicks, focus drawing)
// and group boxes (an etched frame with its text).
#pragma once

#include <windows.h>

namespace j3 {

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
// Buttons that take the focus and clicks; group boxes take neither.
bool IsInteractiveButton(HWND window);

}  // namespace j3
