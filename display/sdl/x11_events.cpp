#include "display/sdl/x11_events.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace j3 {

void WatchX11Events() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

unsigned long X11DestroyedWindow(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return 0;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return 0;
  return message.msg.x11.event.xdestroywindow.window;
}

bool X11PointerOnScreen(const SDL_Event& event, X11Pointer* pointer) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return false;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = message.msg.x11.event;
  switch (x.type) {
    case ButtonPress:
    case ButtonRelease:
      if (x.xbutton.button != Button1) return false;
      *pointer = {x.type == ButtonPress ? X11Pointer::Kind::Press : X11Pointer::Kind::Release, x.xbutton.window,
                  x.xbutton.x_root, x.xbutton.y_root};
      return true;
    case MotionNotify:
      *pointer = {X11Pointer::Kind::Motion, x.xmotion.window, x.xmotion.x_root, x.xmotion.y_root};
      return true;
    default: return false;
  }
}

unsigned long X11StateChange(const SDL_Event& event, bool* iconic) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return 0;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != PropertyNotify) return 0;
  const XPropertyEvent& changed = message.msg.x11.event.xproperty;
  const Atom wmState = XInternAtom(changed.display, "WM_STATE", False);
  if (changed.atom != wmState) return 0;
  *iconic = false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (changed.state == PropertyNewValue &&
      XGetWindowProperty(changed.display, changed.window, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    *iconic = format == 32 && count >= 1 && reinterpret_cast<const long*>(data)[0] == IconicState;
  }
  if (data != nullptr) XFree(data);
  return changed.window;
}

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
  XPutBackEvent(info.info.x11.display, &unmapped);
}

}  // namespace j3
