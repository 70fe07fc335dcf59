// The program's module: its dialog templates and embedded bitmaps, cursors and icon, and
// what the entry points of Linux and the browser reckon from them before the first window.
#pragma once

#include <windows.h>

#include <vector>

// The trophy the window system shows for the tutor's windows.
inline constexpr int kProgramIcon = 272;

HINSTANCE ProgramInstance();

// A larger art set the program fetched at its start (the hosted page's art-Nx.bin), as
// the module's and the dialog font's set: false, and nothing changed, where it is not one.
bool AdoptProgramArtSet(int set, std::vector<unsigned char> bytes);

// The biggest of the program's windows in pixels at 1x, frame included: no scale is
// taken at which it would not fit the screen.
void BiggestProgramWindow(int* w, int* h);
