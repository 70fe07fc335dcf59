#include "display/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace j3 {

namespace {

XErrorHandler gPrevious = nullptr;

int HandleXError(Display* display, XErrorEvent* error) {
  // A window that is gone: closed by us while a wake-up to it was on its way, or
  // destroyed by another program while SDL still talks to it. The program learns
  // of the second from the window's DestroyNotify and closes it.
  switch (error->error_code) {
    case BadWindow:
    case BadDrawable:
    case BadMatch: return 0;
    default: return gPrevious(display, error);
  }
}

// Xlib calls this on any connection, ours or SDL's, once it cannot talk to the server;
// it must not return. Only async-signal-safe calls: the process may be in any state.
int HandleLostConnection(Display*) {
  static const char kMessage[] = "j3-tense: the display was lost\n";
  ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)written;
  _exit(1);
}

}  // namespace

void InstallX11ErrorHandlers() {
  // Xlib hands back its own default handler when none was set, so gPrevious is never null.
  if (gPrevious != nullptr) return;
  gPrevious = XSetErrorHandler(HandleXError);
  XSetIOErrorHandler(HandleLostConnection);
}

}  // namespace j3
