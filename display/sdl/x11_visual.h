// The X visual the tutor's windows are made with. SDL draws a window surface only in
// the pixel formats it knows; on a screen of another depth (30 bits, as some drivers
// give 10-bit monitors, or 8) the windows are made with a 24- or 32-bit true-colour
// visual of the same screen instead, where there is one. Kept apart from the driver
// because Xlib's names would meet ours there.
#pragma once

#include <SDL.h>

#include <string>

namespace j3 {

// Whether SDL draws windows on the screen's own visual; else, the visual to give it
// (SDL_HINT_VIDEO_X11_WINDOW_VISUALID), or, with none, why the screen cannot be drawn.
struct X11VisualChoice {
  bool defaultWorks = true;
  std::string visualId;  // "0x2a"
  std::string problem;   // "the display's depth of 8 bits ..."
};
// display: the X display name SDL opened (DISPLAY).
X11VisualChoice ChooseX11Visual(const char* display);

// SDL makes a colormap for every window it creates and leaves it when it destroys the
// window, until the connection ends. Taken before SDL_DestroyWindow, freed after it.
struct X11Colormap {
  void* display = nullptr;
  unsigned long colormap = 0;
};
X11Colormap X11ColormapOf(SDL_Window* window);
void X11FreeColormap(const X11Colormap& colormap);

}  // namespace j3
