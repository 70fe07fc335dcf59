// What the desktop says of the scale it wants and the room it leaves: the XSETTINGS a
// settings manager keeps (Gdk/WindowScalingFactor), the X resource Xft.dpi, the work area.
#pragma once

#include <xcb/xcb.h>

#include <string>

#include "display/scale/scale_choice.h"
#include "display/x11/x11_driver.h"

namespace j3 {

// The most of the XSETTINGS property that is read: a real one holds a few kilobytes.
inline constexpr std::uint32_t kMostXSettingsBytes = 64 * 1024;

// What the desktop says, asked all at once.
struct X11Desktop {
  // Gdk/WindowScalingFactor of the desktop's XSETTINGS; 0 where no settings manager
  // runs, it has no such setting, or its property is larger than kMostXSettingsBytes
  // (said in one line on standard error, and ignored).
  int windowScalingFactor = 0;
  std::string xftDpi;   // Xft.dpi as the server's resources (RESOURCE_MANAGER) write it; empty when not there
  WindowSize workArea;  // the work area the manager announces (_NET_WORKAREA), else the whole screen
};

// With settings false, the scale is decided already: only the work area is read.
X11Desktop X11ReadDesktop(const X11Start& start, bool settings);

}  // namespace j3
