// The sdl driver's windows: made, described to the window manager, shown, moved,
// iconified and closed.
#include "display/sdl/sdl_display.h"

#include <algorithm>
#include <cstdio>

#include "display/sdl/sdl_driver.h"
#include "display/sdl/wayland_move.h"
#include "display/sdl/x11_clipboard.h"
#include "display/sdl/x11_events.h"
#include "display/sdl/x11_visual.h"
#include "display/sdl/x11_window_manager.h"

namespace j3 {

namespace {

constexpr const char* kDataName = "j3";

}  // namespace

SdlDisplay::~SdlDisplay() {
  X11HandOverClipboard();  // while the X connection is still SDL's
  windows_.clear();
  for (SDL_Cursor* c : cursors_) SDL_FreeCursor(c);
  if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlDisplay::decideScale(SDL_Window* first) {
  ScaleSources sources;
  sources.option = start_.option;
  sources.gdkScale = start_.gdkScale ? start_.gdkScale->c_str() : nullptr;
  std::string dpi;
  if (start_.x11 && ScaleAskedFor(sources.option, sources.gdkScale) == 0) {
    sources.windowScalingFactor = X11WindowScalingFactor(first);
    if (sources.windowScalingFactor == 0) dpi = X11XftDpi(first);
  }
  sources.xftDpi = dpi.empty() ? nullptr : dpi.c_str();
  SDL_Rect area{0, 0, 0, 0};
  const int index = SDL_GetWindowDisplayIndex(first);
  if (SDL_GetDisplayUsableBounds(index >= 0 ? index : 0, &area) != 0) area = {0, 0, 0, 0};
  const ScaleChoice choice = ChooseScale(sources, {area.w, area.h}, start_.biggest);
  scale_ = choice.scale;
  if (choice.lowered)
    std::fprintf(stderr, "j3-tense: --scale %g does not fit the screen's work area of %dx%d; the windows are %gx\n",
                 sources.option, area.w, area.h, scale_);
}

// Read on a window of its own, hidden and gone at once: the desktop's settings are
// read on its connection, and the work area is that of the screen it opens on.
double SdlDisplay::scale() {
  if (scale_ == 0) {
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1, 1,
                                         SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (probe == nullptr) return 1;
    decideScale(probe);
    SDL_DestroyWindow(probe);
  }
  return scale_;
}

DisplayWindow* SdlDisplay::createWindow(int w, int h, DisplayWindow* owner) {
  auto made = std::make_unique<SdlWindow>();
  SdlWindow* ours = made.get();
  ours->window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (ours->window == nullptr) return nullptr;
  ours->w = w;
  ours->h = h;
  ours->x11 = X11WindowOf(ours->window);
  if (!start_.x11) WatchWaylandPointer(ours->window);  // before the first press
  // Read now: a window another program destroys has no attributes left to read.
  ours->colormap = X11ColormapOf(ours->window);
  if (!AttachSurface(ours)) return nullptr;
  SDL_SetWindowData(ours->window, kDataName, ours);
  if (owner != nullptr) SDL_SetWindowModalFor(ours->window, Ours(owner)->window);
  X11DescribeWindow(ours->window, owner != nullptr ? Ours(owner)->window : nullptr);
  windows_.push_back(std::move(made));
  return Handle(ours);
}

void SdlDisplay::destroyWindow(DisplayWindow* window) {
  SdlWindow* w = Ours(window);
  auto it = std::find_if(windows_.begin(), windows_.end(), [w](const auto& each) { return each.get() == w; });
  if (it == windows_.end()) return;
  if (pressed_.window == w) pressed_ = {};
  if (moving_.window == w) moving_ = {};
  if (pending_ && pending_->window == window) pending_.reset();
  windows_.erase(it);
}

void SdlDisplay::showWindow(DisplayWindow* window) {
  SDL_ShowWindow(Ours(window)->window);
  raise(window);
}

void SdlDisplay::position(DisplayWindow* window, int* x, int* y) {
  int px = 0, py = 0;
  SDL_GetWindowPosition(Ours(window)->window, &px, &py);
  if (x != nullptr) *x = px;
  if (y != nullptr) *y = py;
}

void SdlDisplay::setTitle(DisplayWindow* window, const char* title) {
  SDL_SetWindowTitle(Ours(window)->window, title ? title : "");
}

void SdlDisplay::setRole(DisplayWindow* window, const char* role) { X11SetRole(Ours(window)->window, role); }

void SdlDisplay::minimize(DisplayWindow* window) {
  // Not on Wayland: a client is never told whether it was minimised or brought back,
  // nor whether the compositor has a way back at all (weston's shell has none), and a
  // window lost for good is an invisible program.
  if (!start_.x11) return;
  SDL_MinimizeWindow(Ours(window)->window);
}

void SdlDisplay::restore(DisplayWindow* window) {
  // Not SDL_RestoreWindow on X11: it rewrites the state of an iconified window from
  // SDL's own flags, and the dialog's modal and task-bar states would be lost.
  if (!X11Restore(Ours(window)->window)) SDL_RestoreWindow(Ours(window)->window);
}

void SdlDisplay::raise(DisplayWindow* window) {
  SdlWindow* w = Ours(window);
  if (w->gone) return;
  // Iconic but not minimised: on another workspace. Asked to activate it, managers
  // bring it (marco, its owner with it) to the workspace the user went to.
  if (!w->iconic && X11IsIconic(w->window)) return;
  // A manager activates the window when asked; without one nobody answers, and
  // when the window that had the keyboard closes, X gives it to nobody. Our own
  // windows may pass the keyboard among themselves, so take it outright too.
  SDL_RaiseWindow(w->window);
  SDL_SetWindowInputFocus(w->window);
}

// On X11 the program's own window owns the selection (x11_clipboard.h), answering
// other programs' requests from the event loop that the program's wait runs;
// elsewhere SDL's clipboard does.
void SdlDisplay::setClipboardText(const char* utf8) {
  const std::string text = utf8 != nullptr ? utf8 : "";
  if (windows_.empty() || !X11OfferClipboard(windows_.front()->window, text)) SDL_SetClipboardText(text.c_str());
}

SdlWindow::~SdlWindow() {
  if (window == nullptr) return;
  if (gone) X11ReleaseDestroyedWindow(window);
  if (source != nullptr) SDL_FreeSurface(source);
  SDL_DestroyWindow(window);
  X11FreeColormap(colormap);
}

SdlWindow* SdlDisplay::byX11(unsigned long x11) const {
  if (x11 == 0) return nullptr;
  for (const auto& w : windows_)
    if (w->x11 == x11) return w.get();
  return nullptr;
}

// Ours among the windows, marked gone, if another program destroyed it.
DisplayWindow* SdlDisplay::destroyed(unsigned long x11) {
  if (x11 == 0) return nullptr;
  for (const auto& w : windows_)
    if (w->x11 == x11 && !w->gone) {
      w->gone = true;
      return Handle(w.get());
    }
  return nullptr;
}

DisplayWindow* SdlDisplay::windowOf(Uint32 id) {
  SDL_Window* window = SDL_GetWindowFromID(id);
  if (window == nullptr) return nullptr;
  return Handle(static_cast<SdlWindow*>(SDL_GetWindowData(window, kDataName)));
}

}  // namespace j3
