// The sdl driver's start: which of SDL's video drivers, the hints that make SDL's game
// defaults a desktop program's, and the environment SDL is started in.
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "display/sdl/sdl_display.h"
#include "display/sdl/sdl_driver.h"
#include "display/sdl/x11_errors.h"
#include "display/sdl/x11_events.h"
#include "display/sdl/x11_visual.h"

namespace j3 {

namespace {

// Sets (or, with nullopt, removes) an environment variable; returns its old value.
std::optional<std::string> SwapEnvironment(const char* name, const std::optional<std::string>& value) {
  std::optional<std::string> old;
  if (const char* current = std::getenv(name)) old = current;
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
  return old;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Whether SDL's surfaces can be drawn in the screen's own format.
bool SdlDrawsIn(Uint32 format) {
  return format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(format) &&
         format != SDL_PIXELFORMAT_ARGB2101010 && SDL_BITSPERPIXEL(format) >= 15;
}

bool WindowsGetSurfaces() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return false;
  const bool drawn = SDL_GetWindowSurface(probe) != nullptr;
  SDL_DestroyWindow(probe);
  return drawn;
}

}  // namespace

std::unique_ptr<Display> OpenSdlDisplay(std::string* error, double scale, WindowSize biggest) {
  // X11 wherever there is an X server, a Wayland session's Xwayland included: every
  // desktop feature the tutor has is built and tried there. SDL's Wayland driver only
  // where nothing else is. SDL_VIDEODRIVER in the environment still wins over this.
  const bool hasX = Set("DISPLAY");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool x11 =
      asked != nullptr && *asked != '\0' ? std::string(asked) != "wayland" : hasX || !Set("WAYLAND_DISPLAY");
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland", SDL_HINT_DEFAULT);
  // On X11 no GL stack just to show a surface; SDL's Wayland driver has a window
  // surface only through a renderer, so there it must be allowed one.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, x11 ? "0" : "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on an inactive window counts
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");        // we ignore SDL_QUIT, so let Ctrl+C end us
  // A desktop program, not a game: the screen saver and the lock it starts stay on,
  // the compositor goes on compositing, and borderless windows need no decoration
  // library (whose plugin search writes to standard error).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  InstallX11ErrorHandlers();
  // SDL opens the X input method at its start, and libX11 then parses the locale's
  // whole Compose table (under C.UTF-8 three quarters of the start-up's instructions).
  // The tutor takes no text, so it is handed an empty table; only while SDL starts,
  // since the input method reads it then and nothing after it should see the change.
  // Not on Wayland, where xkbcommon reads the same variable and complains of the empty file.
  std::optional<std::string> composeFile;
  if (x11) composeFile = SwapEnvironment("XCOMPOSEFILE", "/dev/null");
  // SDL asks the session bus for input methods as it starts; with no bus, libdbus
  // would launch one for the X display, which outlives the tutor. The tutor uses
  // nothing on the bus, so where there is none it is told that there is none.
  const bool noBus = !Set("DBUS_SESSION_BUS_ADDRESS");
  if (noBus) SwapEnvironment("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (noBus) SwapEnvironment("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  if (x11) SwapEnvironment("XCOMPOSEFILE", composeFile);
  if (started != 0) {
    if (error != nullptr) {
      const char* display = std::getenv("DISPLAY");
      if (!hasX && x11)
        *error = "DISPLAY is not set";
      else if (x11)
        *error = std::string("no X server answers at ") + display + " (" + SDL_GetError() + ")";
      else
        *error = std::string("the Wayland compositor at ") + std::getenv("WAYLAND_DISPLAY") + " cannot be used (" +
                 SDL_GetError() + ")";
    }
    SDL_Quit();
    return nullptr;
  }
  // SDL's surfaces come in 15-, 16-, 24- and 32-bit true colour only: on another
  // screen the windows are made with a visual SDL can draw, or not at all.
  SDL_DisplayMode mode;
  if (x11 && SDL_GetDesktopDisplayMode(0, &mode) == 0 && !SdlDrawsIn(mode.format)) {
    const X11VisualChoice visual = ChooseX11Visual(std::getenv("DISPLAY"));
    if (!visual.problem.empty()) {
      if (error != nullptr) *error = visual.problem;
      SDL_Quit();
      return nullptr;
    }
    if (!visual.visualId.empty()) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.visualId.c_str());
  }
  // SDL's Wayland driver shows a surface only through a renderer it may not get; a
  // window it cannot draw would be an invisible program, so it is found out here.
  if (!x11 && !WindowsGetSurfaces()) {
    if (error != nullptr) {
      const char* why = SDL_GetError();
      *error = std::string("the Wayland compositor gives the windows no surface to draw on") +
               (why != nullptr && *why != '\0' ? std::string(" (") + why + ")" : std::string());
    }
    SDL_Quit();
    return nullptr;
  }
  WatchX11Events();  // after the start, which turns them off
  SdlStart start;
  start.x11 = std::string(SDL_GetCurrentVideoDriver()) == "x11";
  start.option = scale;
  if (const char* gdk = std::getenv("GDK_SCALE")) start.gdkScale = gdk;
  start.biggest = biggest;
  return std::make_unique<SdlDisplay>(start);
}

}  // namespace j3
