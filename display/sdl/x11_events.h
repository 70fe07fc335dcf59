// What SDL does not tell us of our X windows: that another program destroyed one
// (xdotool windowclose, xkill on a window). SDL hands on the raw X events for this;
// kept apart from the driver because Xlib's names would meet ours there.
#pragma once

#include <SDL.h>

namespace j3 {

// Asks SDL to pass every X event on as an SDL_SYSWMEVENT as well.
void WatchX11Events();
// The X window of an SDL window, or 0 when the window is not an X11 one.
unsigned long X11WindowOf(SDL_Window* window);
// The X window that the event says was destroyed, or 0 for any other event.
unsigned long X11DestroyedWindow(const SDL_Event& event);
// Readies a window another program destroyed for SDL_DestroyWindow. SDL hides a
// shown window first and waits for the server to confirm it unmapped; a window that
// is gone is never confirmed, and SDL would wait for ever.
void X11ReleaseDestroyedWindow(SDL_Window* window);

}  // namespace j3
