// The program's icon: LoadIconA from the module's .ico files, and the icon every
// top-level window shows in the window system's task bar (on Windows, the program
// file's icon does this).
#pragma once

#include "display/display.h"
#include "win32/handles.h"

namespace j3 {

void SetProgramIcon(HICON icon);
// Gives a new top-level window the program's icon, if one is set.
void ShowProgramIcon(DisplayWindow* window);

}  // namespace j3
