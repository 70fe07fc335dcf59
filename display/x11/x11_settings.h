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

// Gdk/WindowScalingFactor of the desktop's XSETTINGS; 0 where no settings manager runs,
// it has no such setting, or its property is larger than kMostXSettingsBytes (said in
// one line on standard error, and ignored).
int X11WindowScalingFactor(const X11Start& start);
// Xft.dpi as the server's resources (RESOURCE_MANAGER) write it; empty when not there.
std::string X11XftDpi(const X11Start& start);
// The work area the manager announces (_NET_WORKAREA), else the whole screen.
WindowSize X11WorkArea(const X11Start& start);

}  // namespace j3
