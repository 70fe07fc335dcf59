// The program's module: its dialog templates and embedded bitmaps and cursors.
#pragma once

#include "windows/services/windowing.h"

HINSTANCE ProgramInstance();
