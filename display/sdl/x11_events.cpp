/*
 * Reads the X events that SDL passes on as SDL_SYSWMEVENT and translates them into what the driver
 * needs: destroyed windows, pointer positions on the screen and changes of the minimized state.
 * WatchX11Events must come first, as the readers see no events without it. Each reader tests one
 * event by itself and keeps no state between calls; a result of 0 or false means that the event
 * was not of its kind.
 */
#include "display/sdl/x11_events.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace j3 {

void WatchX11Events() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version the caller was built with before it fills in the rest, and fails if it
  // is not set.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

// Returns -1 rather than 0 for a window that is not on X11, since 0 is a valid descriptor. The
// descriptor remains the connection's and must not be closed.
int X11ConnectionOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

unsigned long X11DestroyedWindow(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return 0;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return 0;
  return message.msg.x11.event.xdestroywindow.window;
}

// Writes to pointer only when it returns true. The root coordinates come first and the window's
// own second; the root ones do not shift when the window itself moves under the pointer.
bool X11PointerOnScreen(const SDL_Event& event, X11Pointer* pointer) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return false;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = message.msg.x11.event;
  switch (x.type) {
    case ButtonPress:
    case ButtonRelease:
      // X reports the wheel and the other buttons as button events too; only the left one counts
      // here.
      if (x.xbutton.button != Button1) return false;
      *pointer = {x.type == ButtonPress ? X11Pointer::Kind::Press : X11Pointer::Kind::Release,
                  x.xbutton.window,
                  x.xbutton.x_root,
                  x.xbutton.y_root,
                  x.xbutton.x,
                  x.xbutton.y};
      return true;
    case MotionNotify:
      *pointer = {X11Pointer::Kind::Motion, x.xmotion.window, x.xmotion.x_root,
                  x.xmotion.y_root,         x.xmotion.x,      x.xmotion.y};
      return true;
    default: return false;
  }
}

namespace {

// The 32-bit items of a window's property, or none.
std::vector<long> Items(::Display* display, Window window, Atom property, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // Xlib returns format 32 items as long, whatever the size of long. A missing property or one of
  // another type gives no items, and so does a window that is already gone.
  if (XGetWindowProperty(display, window, property, 0, 64, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 32)
    items.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
  if (data != nullptr) XFree(data);
  return items;
}

bool Holds(const std::vector<long>& items, Atom atom) {
  return std::find(items.begin(), items.end(), static_cast<long>(atom)) != items.end();
}

}  // namespace

// The event says only that a property changed, so both states are read afresh from the server.
// Writes minimized only when it returns a window.
unsigned long X11StateChange(const SDL_Event& event, bool* minimized) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return 0;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != PropertyNotify) return 0;
  const XPropertyEvent& changed = message.msg.x11.event.xproperty;
  enum { kWmState, kNetState, kHidden, kSupported, kCount };
  char* names[kCount] = {const_cast<char*>("WM_STATE"), const_cast<char*>("_NET_WM_STATE"),
                         const_cast<char*>("_NET_WM_STATE_HIDDEN"), const_cast<char*>("_NET_SUPPORTED")};
  Atom atoms[kCount];
  if (XInternAtoms(changed.display, names, kCount, False, atoms) == 0) return 0;
  if (changed.atom != atoms[kWmState] && changed.atom != atoms[kNetState]) return 0;
  const std::vector<long> wmState = Items(changed.display, changed.window, atoms[kWmState], atoms[kWmState]);
  // A withdrawn window may have no WM_STATE at all; the empty list then counts as not iconic.
  const bool iconic = !wmState.empty() && wmState[0] == IconicState;
  const std::vector<long> supported =
      Items(changed.display, DefaultRootWindow(changed.display), atoms[kSupported], XA_ATOM);
  // Where the window manager lists the hidden state, both signs must agree: iconic without hidden
  // is not minimized. Where it does not list it, WM_STATE decides alone.
  if (Holds(supported, atoms[kHidden]))
    *minimized = iconic && Holds(Items(changed.display, changed.window, atoms[kNetState], XA_ATOM), atoms[kHidden]);
  else
    *minimized = iconic;
  return changed.window;
}

// For a window that another program destroyed, before SDL takes down its own side: the server can
// no longer report an unmapping, and SDL would wait for it.
void X11ReleaseDestroyedWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // The confirmation it waits for, put at the head of its connection's queue. If SDL
  // does not wait, the event reaches its dispatch for a window it no longer knows.
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = info.info.x11.display;
  unmapped.xunmap.event = info.info.x11.window;
  unmapped.xunmap.window = info.info.x11.window;
  // Changes only Xlib's local queue and sends nothing to the server, so the vanished window causes
  // no X error here.
  XPutBackEvent(info.info.x11.display, &unmapped);
}

}  // namespace j3
