// The default window procedures: DefWindowProcA behind every class, and the
// procedure of dialogs, which asks their DLGPROC first.
#pragma once

#include "win32/handles.h"

namespace j3 {

// The procedure a dialog built from a template starts with.
LRESULT CALLBACK DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace j3
