#include "display/sdl/x11_window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <climits>
#include <cstring>
#include <string>

#include "display/scale/xsettings.h"

namespace j3 {

namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

X11Window X11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

enum AtomIndex { kMotifHints, kType, kTypeDialog, kState, kStateModal, kStateSkipTaskbar, kAtomCount };
// clang-format off
char* kAtomNames[kAtomCount] = {
    const_cast<char*>("_MOTIF_WM_HINTS"),
    const_cast<char*>("_NET_WM_WINDOW_TYPE"), const_cast<char*>("_NET_WM_WINDOW_TYPE_DIALOG"),
    const_cast<char*>("_NET_WM_STATE"), const_cast<char*>("_NET_WM_STATE_MODAL"),
    const_cast<char*>("_NET_WM_STATE_SKIP_TASKBAR"),
};
// clang-format on

// The Motif window manager hints: only the decorations are given, and they are none.
struct MotifHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long inputMode;
  unsigned long status;
};
constexpr unsigned long kMotifDecorations = 1UL << 1;

void SetAtoms(const X11Window& x, Atom property, const Atom* atoms, int count) {
  XChangeProperty(x.display, x.window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms), count);
}

// The name the running window manager gives itself (_NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK names); empty without one.
std::string ManagerName(::Display* display) {
  auto windowProperty = [&](Window of, const char* name) -> Window {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, of, XInternAtom(display, name, False), 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
      found = static_cast<Window>(reinterpret_cast<const unsigned long*>(data)[0]);
    if (data != nullptr) XFree(data);
    return found;
  };
  const Window check = windowProperty(DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK");
  if (check == None) return {};
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display, check, XInternAtom(display, "_NET_WM_NAME", False), 0, 64, False,
                         XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 8)
    name.assign(reinterpret_cast<const char*>(data), count);
  if (data != nullptr) XFree(data);
  return name;
}

}  // namespace

void X11DescribeWindow(SDL_Window* window, SDL_Window* owner) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr) return;
  // Created whether or not a manager has made them yet: SDL writes the Motif hint only
  // if its atom exists, so a menu started before the manager would get its frame.
  Atom atoms[kAtomCount];
  if (XInternAtoms(x.display, kAtomNames, kAtomCount, False, atoms) == 0) return;
  const MotifHints borderless{kMotifDecorations, 0, 0, 0, 0};
  XChangeProperty(x.display, x.window, atoms[kMotifHints], atoms[kMotifHints], 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&borderless), sizeof borderless / sizeof(long));
  const X11Window above = X11Of(owner);
  if (above.display == nullptr) {
    // Finding no Motif atom, SDL made the window transient for the root instead, which
    // some managers take for a dialog of nothing.
    XDeleteProperty(x.display, x.window, XA_WM_TRANSIENT_FOR);
    return;
  }
  // A dialog of its owner: managers that are asked to activate the owner, or see it
  // clicked, give the keyboard to its modal dialog instead; only the owner keeps an
  // entry in the task bar.
  SetAtoms(x, atoms[kType], &atoms[kTypeDialog], 1);
  // Not modal to marco: it takes a modal dialog and its owner along to any workspace
  // the user goes to, the owner left iconified there and on the way back. The program
  // raises its modal window itself when the owner is clicked.
  const bool modal = ManagerName(x.display) != "Metacity (Marco)";
  const Atom state[] = {atoms[kStateModal], atoms[kStateSkipTaskbar]};
  SetAtoms(x, atoms[kState], modal ? state : state + 1, modal ? 2 : 1);
  XSetTransientForHint(x.display, x.window, above.window);
}

void X11SetRole(SDL_Window* window, const char* role) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr || role == nullptr) return;
  const Atom property = XInternAtom(x.display, "WM_WINDOW_ROLE", False);
  XChangeProperty(x.display, x.window, property, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(role), static_cast<int>(std::strlen(role)));
}

std::string X11XftDpi(SDL_Window* window) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr) return {};
  const char* dpi = XGetDefault(x.display, "Xft", "dpi");  // Xlib's, kept for the connection
  return dpi != nullptr ? dpi : "";
}

int X11WindowScalingFactor(SDL_Window* window) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr) return 0;
  const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(x.display));
  const Window owner = XGetSelectionOwner(x.display, XInternAtom(x.display, selection.c_str(), False));
  if (owner == None) return 0;
  const Atom settings = XInternAtom(x.display, "_XSETTINGS_SETTINGS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int factor = 0;
  // An owner that has just gone gives BadWindow, which the driver's error handler lets pass.
  if (XGetWindowProperty(x.display, owner, settings, 0, LONG_MAX / 4, False, settings, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 8) {
    factor = XSettingsInteger(data, count, "Gdk/WindowScalingFactor").value_or(0);
  }
  if (data != nullptr) XFree(data);
  return factor;
}

bool X11IsIconic(SDL_Window* window) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr) return false;
  const Atom wmState = XInternAtom(x.display, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool iconic = false;
  if (XGetWindowProperty(x.display, x.window, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 32 && count >= 1)
    iconic = reinterpret_cast<const long*>(data)[0] == IconicState;
  if (data != nullptr) XFree(data);
  return iconic;
}

bool X11Restore(SDL_Window* window) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr) return false;
  XMapRaised(x.display, x.window);
  XFlush(x.display);
  return true;
}

}  // namespace j3
