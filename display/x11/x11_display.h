// The x11 driver: one X window per top-level dialog on XCB, its pixels through MIT-SHM
// (a plain put-image where the server refuses shared memory), the keys through
// xkbcommon, the clipboard as ICCCM has it. The program's display wherever DISPLAY is set.
#pragma once

#include <memory>
#include <string>

#include "display/display.h"
#include "display/scale/scale_choice.h"

namespace j3 {

// Connects to the X server DISPLAY names; nullptr, with the reason in *error, when
// there is none or its screen cannot be drawn on. Every window is shown scale times as
// large (1 to 4); with 0, GDK_SCALE chooses, else the desktop's XSETTINGS, else Xft.dpi,
// else 1, never so large that biggest (the program's biggest window at 1x) leaves the
// screen's work area (a --scale lowered for it is said in one line).
std::unique_ptr<Display> OpenX11Display(std::string* error, double scale = 0, WindowSize biggest = {});

}  // namespace j3
