// The sdl driver: one borderless SDL window per top-level dialog, real pointer,
// keyboard and cursors. The program's default display.
#pragma once

#include <memory>
#include <string>

#include "display/display.h"
#include "display/scale/scale_choice.h"

namespace j3 {

// Starts SDL's video; nullptr, with the reason in *error, when there is no display or
// none the windows can be drawn on. Every window is shown scale times as large (1 to
// 4); with 0, GDK_SCALE chooses, else the desktop's XSETTINGS, else Xft.dpi, else 1.
// No scale is taken at which biggest (the program's biggest window at 1x, 0 x 0 when
// not known) would not fit the screen's work area; a --scale lowered for it is said
// in one line on standard error.
std::unique_ptr<Display> OpenSdlDisplay(std::string* error, double scale = 0, WindowSize biggest = {});

}  // namespace j3
