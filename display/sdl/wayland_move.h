// The title strip's drag on SDL's Wayland driver: a Wayland client cannot place its
// windows, so it asks the compositor to move one (xdg_toplevel.move) with the serial
// of the press that holds it. SDL keeps its seat and serials to itself, so the driver
// listens to the pointer of a seat of its own on SDL's connection, on a queue of its own.
#pragma once

#include <SDL.h>

namespace j3 {

// Binds the seat on the window's Wayland connection; false where SDL does not run on
// Wayland or there is no seat with a pointer. Before the first press.
bool WatchWaylandPointer(SDL_Window* window);
// While the left button pressed on the window is held: the compositor moves the window
// with the pointer until the release. False if there is no such press.
bool BeginWaylandMove(SDL_Window* window);
// The descriptor of the window's Wayland connection, or -1 where SDL does not run on Wayland.
int WaylandConnectionOf(SDL_Window* window);

}  // namespace j3
