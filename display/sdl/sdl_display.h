// The sdl driver: one borderless SDL window per top-level dialog, real pointer,
// keyboard and cursors. The program's default display.
#pragma once

#include <memory>
#include <string>

#include "display/display.h"

namespace j3 {

// Starts SDL's video; nullptr, with the reason in *error, when there is no display.
std::unique_ptr<Display> OpenSdlDisplay(std::string* error);

}  // namespace j3
