// Which display driver the tutor opens: X11 wherever DISPLAY is set (Xwayland on
// GNOME and KDE included), native Wayland where only WAYLAND_DISPLAY is; the
// environment variable J3_DISPLAY_DRIVER forces one, for testing.
#pragma once

#include <string>

enum class DisplayDriver { X11, Wayland, Sdl };

struct DisplayDriverChoice {
  DisplayDriver driver = DisplayDriver::X11;
  std::string error;  // J3_DISPLAY_DRIVER names no driver: the one line that says so
};

// From the three variables' values (nullptr when unset; empty counts as unset).
DisplayDriverChoice ChooseDisplayDriver(const char* forced, const char* display, const char* waylandDisplay);
