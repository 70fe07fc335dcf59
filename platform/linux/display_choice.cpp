/*
 * Picks a display driver from the values of three environment variables, which the caller reads
 * and passes in; a forced name outranks the other two.
 */
#include "platform/linux/display_choice.h"

#include <string_view>

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

DisplayDriverChoice ChooseDisplayDriver(const char* forced, const char* display, const char* waylandDisplay) {
  DisplayDriverChoice choice;
  // An unrecognised name leaves driver at its X11 default, so callers must look at error before
  // they use driver.
  if (Set(forced)) {
    const std::string_view name = forced;
    if (name == "x11")
      choice.driver = DisplayDriver::X11;
    else if (name == "wayland")
      choice.driver = DisplayDriver::Wayland;
    else if (name == "sdl")
      choice.driver = DisplayDriver::Sdl;
    else
      choice.error = "J3_DISPLAY_DRIVER is \"" + std::string(name) + "\", which is none of wayland, x11 and sdl";
    return choice;
  }
  // Without either, X11's message says what is missing.
  choice.driver = !Set(display) && Set(waylandDisplay) ? DisplayDriver::Wayland : DisplayDriver::X11;
  return choice;
}
