/*
 * Decides whether windows can use the screen's default visual and, if not, looks for a true-colour
 * one to use instead. ChooseX11Visual does this on a short-lived connection of its own, so its
 * answer holds only plain values. The colormap pair works on SDL's connection instead:
 * X11ColormapOf notes a window's colormap while the window exists, and X11FreeColormap frees it
 * later, while that connection is still open.
 */
#include "display/sdl/x11_visual.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace j3 {

namespace {

// The 0x00RRGGBB layout the program draws, whatever the visual's depth.
bool OurLayout(const XVisualInfo& v) {
  return v.c_class == TrueColor && v.red_mask == 0xFF0000 && v.green_mask == 0xFF00 && v.blue_mask == 0xFF;
}

// Depths SDL's X11 surfaces are drawn in (15, 16, 24 and 32 bits a pixel, true colour).
bool SdlDraws(const XVisualInfo& v) {
  return v.c_class == TrueColor && (v.depth == 15 || v.depth == 16 || v.depth == 24 || v.depth == 32);
}

}  // namespace

X11VisualChoice ChooseX11Visual(const char* name) {
  X11VisualChoice choice;
  ::Display* display = XOpenDisplay(name);
  if (display == nullptr) return choice;  // SDL has said what there is to say
  const int screen = DefaultScreen(display);
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(DefaultVisual(display, screen));
  int count = 0;
  XVisualInfo* own = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  const bool works = own != nullptr && count > 0 && SdlDraws(own[0]);
  const int depth = own != nullptr && count > 0 ? own[0].depth : DefaultDepth(display, screen);
  // The verdict and the depth were copied out above, because own is gone after this.
  if (own != nullptr) XFree(own);
  if (!works) {
    choice.defaultWorks = false;
    // The mask now selects by screen alone, so the visualid still in wanted is ignored.
    wanted.screen = screen;
    XVisualInfo* all = XGetVisualInfo(display, VisualScreenMask, &wanted, &count);
    const XVisualInfo* best = nullptr;
    // The lowest depth wins, and the first among equals: of depths 32, 24, 24 the second entry is
    // taken.
    for (int i = 0; all != nullptr && i < count; ++i)
      if (OurLayout(all[i]) && (all[i].depth == 24 || all[i].depth == 32) &&
          (best == nullptr || all[i].depth < best->depth))
        best = &all[i];
    char text[32];
    if (best != nullptr) {
      std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(best->visualid));
      choice.visualId = text;
    } else {
      choice.problem = "the display's depth of " + std::to_string(depth) +
                       " bits cannot be drawn, and its screen offers no 24- or 32-bit true-colour visual";
    }
    // best points into this list, so its id had to be turned into text first.
    if (all != nullptr) XFree(all);
  }
  XCloseDisplay(display);
  return choice;
}

X11Colormap X11ColormapOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  ::Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return {};
  // The default colormap is shared by the whole screen and must not be freed for one window.
  if (attributes.colormap == None || attributes.colormap == DefaultColormap(display, DefaultScreen(display))) return {};
  return {display, attributes.colormap};
}

void X11FreeColormap(const X11Colormap& colormap) {
  if (colormap.display == nullptr) return;
  XFreeColormap(static_cast<::Display*>(colormap.display), colormap.colormap);
}

}  // namespace j3
