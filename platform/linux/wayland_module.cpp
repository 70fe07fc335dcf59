// The wayland driver as a module the program loads only where it takes it (a session
// with no X server): elsewhere the program maps none of libwayland. driver_modules.cpp
// finds this entry by its name; the display it returns is the caller's to delete while
// the module stays loaded.
#include <string>

#include "display/wayland/wayland_display.h"

extern "C" __attribute__((visibility("default"))) j3::Display* J3OpenWaylandDisplay(std::string* error, double scale,
                                                                                    int, int) {
  return j3::OpenWaylandDisplay(error, scale).release();
}
