// What SDL does not tell us of our X windows: that another program destroyed one
// (xdotool windowclose, xkill on a window), where the pointer is on the screen. SDL
// hands on the raw X events for this;
// kept apart from the driver because Xlib's names would meet ours there.
#pragma once

#include <SDL.h>

namespace j3 {

// Asks SDL to pass every X event on as an SDL_SYSWMEVENT as well.
void WatchX11Events();
// The X window of an SDL window, or 0 when the window is not an X11 one.
unsigned long X11WindowOf(SDL_Window* window);
// The descriptor of the window's X connection, or -1 when the window is not an X11 one.
int X11ConnectionOf(SDL_Window* window);
// The X window that the event says was destroyed, or 0 for any other event.
unsigned long X11DestroyedWindow(const SDL_Event& event);
// A press, move or release of the left button's pointer, in screen pixels. SDL gives
// only window pixels, which say nothing sound while the window itself is moving.
struct X11Pointer {
  enum class Kind { Press, Motion, Release };
  Kind kind = Kind::Motion;
  unsigned long window = 0;  // the X window the event was reported to
  int x = 0;
  int y = 0;
  int windowX = 0;  // the same point in that window's pixels
  int windowY = 0;
};
// False for any other event (other buttons included).
bool X11PointerOnScreen(const SDL_Event& event, X11Pointer* pointer);
// The window whose state the event says its manager changed (WM_STATE or
// _NET_WM_STATE), with whether it is now minimised by the user; 0 for any other event.
// Managers mark windows on other workspaces Iconic too, so where the manager keeps
// _NET_WM_STATE_HIDDEN, that alone says minimised; WM_STATE only where it does not.
// SDL's own minimised event is no help: it comes with every unmapping, a window closed
// or on another workspace as much as one iconified.
unsigned long X11StateChange(const SDL_Event& event, bool* minimized);
// Readies a window another program destroyed for SDL_DestroyWindow. SDL hides a
// shown window first and waits for the server to confirm it unmapped; a window that
// is gone is never confirmed, and SDL would wait for ever.
void X11ReleaseDestroyedWindow(SDL_Window* window);

}  // namespace j3
