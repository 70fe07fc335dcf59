// The sdl driver: one borderless SDL window per top-level dialog, real pointer,
// keyboard and cursors. The program's default display.
#pragma once

#include <memory>
#include <string>

#include "display/display.h"

namespace j3 {

// Starts SDL's video; nullptr, with the reason in *error, when there is no display.
// Every window is shown scale times as large (1 to 4); with 0, GDK_SCALE chooses,
// else the X resource Xft.dpi, else 1.
std::unique_ptr<Display> OpenSdlDisplay(std::string* error, int scale = 0);

}  // namespace j3
