#include "windows/services/display/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler gPrevious = nullptr;

int HandleXError(Display* display, XErrorEvent* error) {
  // A wake-up sent to a window closed meanwhile: nobody is waiting for it any more.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return gPrevious(display, error);
}

}  // namespace

void IgnoreStaleWakeupErrors() {
  // Xlib hands back its own default handler when none was set, so gPrevious is never null.
  if (gPrevious == nullptr) gPrevious = XSetErrorHandler(HandleXError);
}
