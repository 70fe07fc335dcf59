// The program's module: its dialog templates and embedded bitmaps, cursors and icon.
#pragma once

#include <windows.h>

HINSTANCE ProgramInstance();
