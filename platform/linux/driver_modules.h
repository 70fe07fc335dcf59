// The display drivers the program does not take on X11 (wayland, sdl), each a module
// loaded only when the program takes it, so that on X11 the program links and maps none
// of libwayland, SDL or what they bring.
#pragma once

#include <memory>
#include <string>

#include "display/display.h"
#include "display/scale/scale_choice.h"

namespace j3 {

enum class DriverModule { Wayland, Sdl };

// Loads the driver's module (j3-tense-wayland.so, j3-tense-sdl.so) and opens its
// display, as its own Open...Display does; nullptr, with the reason in *error, also when
// the module cannot be loaded. The module is looked for beside the program (the build
// folder), then in the program's own folder of the installed libraries.
std::unique_ptr<Display> LoadDisplayModule(DriverModule driver, std::string* error, double scale, WindowSize biggest);

}  // namespace j3
