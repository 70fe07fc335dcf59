// The browser driver: each top-level window is a <canvas> on the page, input comes
// from the page's pointer and key events, and a wait sleeps on a promise (the program
// is built with Asyncify) so an idle tutor uses no CPU. Its JavaScript half is
// web_display.js, given to the link as a pre-js.
#pragma once

#include <memory>

#include "display/display.h"

namespace j3 {

// Told after each present, with the window's number on the page and its role: the
// moment to tell assistive technology what the window now shows.
using WebPresentedHook = void (*)(DisplayWindow* window, int pageNumber, const char* role);

// largestW x largestH: the biggest window the program will open, which decides the one
// scale all windows are shown at. largestScale: the most device pixels per layout pixel
// it draws at, 1 where it has only its 1x pictures and font (the page shows them larger).
std::unique_ptr<Display> OpenWebDisplay(int largestW, int largestH, WebPresentedHook presented = nullptr,
                                        double largestScale = 1);

}  // namespace j3
