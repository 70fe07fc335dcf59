// Which build of the program the end-to-end tests drive: the Linux program, or the
// Windows build under Wine (J3_TENSE_PLATFORM=windows, set where those runs are
// registered). An expectation that must differ by platform asks here and says why.
#pragma once

#include <string>

#include "win32/dialog_font.h"

enum class Platform { Linux, Windows };

Platform PlatformUnderTest();

// The program under test: the one just built, or another copy of it named by
// J3_TENSE_PROGRAM (the installed package's, or the Windows build under Wine).
std::string ProgramUnderTest();

// The labels' glyphs: the Linux program draws our dialog font; the Windows build
// draws the system's 8-point MS Sans Serif, under Wine Wine's own bitmap face.
const j3::DialogFont& LabelFont();

// The class a window manager and a desktop entry know the program's windows by:
// ours, set for SDL; under Wine, the name of the program file.
std::string ExpectedWindowClass();
