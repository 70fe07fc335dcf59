// The sdl driver as a module the program loads only where it takes it (when
// J3_DISPLAY_DRIVER asks for it): elsewhere the program maps none of SDL, nor what SDL
// brings. platform/linux/driver_modules.cpp finds this entry by its name; the
// display it returns is the caller's to delete while the module stays loaded.
#include <string>

#include "display/sdl/sdl_display.h"

extern "C" __attribute__((visibility("default"))) j3::Display* J3OpenSdlDisplay(std::string* error, double scale,
                                                                                int biggestW, int biggestH) {
  return j3::OpenSdlDisplay(error, scale, {biggestW, biggestH}).release();
}
