// The sdl driver, loaded from its module (j3-tense-sdl.so) only when the program takes
// it, so that on X11 the program links and maps none of SDL.
#pragma once

#include <memory>
#include <string>

#include "display/display.h"
#include "display/scale/scale_choice.h"

namespace j3 {

// As OpenSdlDisplay; nullptr, with the reason in *error, also when the module cannot be
// loaded. The module is looked for beside the program (the build folder), then in the
// program's own folder of the installed libraries.
std::unique_ptr<Display> LoadSdlDisplay(std::string* error, int scale, WindowSize biggest);

}  // namespace j3
