// The wayland driver: each top-level dialog an xdg-shell toplevel of fixed size drawn
// through wl_shm, input from the compositor's seats, keys through xkbcommon. The
// program's display where a Wayland compositor is all there is.
#pragma once

#include <memory>
#include <string>

#include "display/display.h"

namespace j3 {

// Connects to the compositor WAYLAND_DISPLAY names; nullptr, with the reason in one
// line in *error, when there is none, it is no Wayland compositor, it lacks what the
// windows need (shared memory, xdg-shell) or has no seat to use them with. The
// windows keep their size; they are drawn scale times as finely (1 to 4), or with 0
// at the scale of the outputs they are on, the compositor's preferred one where it
// says so (fractional scales drawn at the next whole one, then fitted).
std::unique_ptr<Display> OpenWaylandDisplay(std::string* error, double scale = 0);

}  // namespace j3
