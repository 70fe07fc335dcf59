#include "display/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "display/scale_choice.h"
#include "display/sdl/upscale.h"
#include "display/sdl/x11_clipboard.h"
#include "display/sdl/x11_errors.h"
#include "display/sdl/x11_events.h"
#include "display/sdl/x11_window_manager.h"

namespace j3 {

namespace {

// Our side of a window. Where the window surface holds 0x00RRGGBB pixels, as on any
// 24- or 32-bit X visual, and the scale is 1, the program draws straight into it and
// present() only shows the changed rectangles. Otherwise the program draws into pixels
// of its own, which present() scales up into the surface, or, for a surface of another
// format, into pixels wrapped as an SDL surface that it blits into the screen's format.
struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Surface* screen = nullptr;      // the window surface, where it holds our pixel format
  std::vector<std::uint32_t> pixels;  // the framebuffer, where it is not the surface itself
  std::vector<std::uint32_t> scaled;  // a surface of another format at a scale: the pixels scaled up
  SDL_Surface* source = nullptr;      // a surface of another format: what is blitted into it
  int w = 0;                          // the framebuffer's size, in the window's own pixels
  int h = 0;
  int scale = 1;          // screen pixels for one of the window's, each way
  unsigned long x11 = 0;  // its X window, where SDL runs on X11
  bool gone = false;      // destroyed by another program
  bool iconic = false;    // as its window manager last said
};

bool HoldsOurPixels(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF &&
         surface->pitch % 4 == 0;
}

// (Re)connects the window to its surface; SDL replaces the surface when the window's
// size changes, after which the program must fetch the framebuffer again.
void Attach(SdlWindow* w) {
  SDL_Surface* screen = SDL_GetWindowSurface(w->window);
  const bool ourFormat = screen != nullptr && HoldsOurPixels(screen);
  const std::size_t size = static_cast<std::size_t>(w->w) * static_cast<std::size_t>(w->h);
  if (ourFormat) {
    w->screen = screen;
    if (w->source != nullptr) SDL_FreeSurface(w->source);
    w->source = nullptr;
    std::vector<std::uint32_t>().swap(w->scaled);
    if (w->scale == 1)
      std::vector<std::uint32_t>().swap(w->pixels);
    else if (w->pixels.size() != size)
      w->pixels.assign(size, 0);
    return;
  }
  w->screen = nullptr;
  if (w->source != nullptr) return;
  w->pixels.assign(size, 0);
  std::uint32_t* shown = w->pixels.data();
  if (w->scale > 1) {
    w->scaled.assign(size * static_cast<std::size_t>(w->scale * w->scale), 0);
    shown = w->scaled.data();
  }
  const int n = w->scale;
  w->source = SDL_CreateRGBSurfaceWithFormatFrom(shown, w->w * n, w->h * n, 32, w->w * n * 4, SDL_PIXELFORMAT_RGB888);
  if (w->source != nullptr) SDL_SetSurfaceBlendMode(w->source, SDL_BLENDMODE_NONE);
}

// Screen pixels to the window's own, rounding down, as a point left of the window must.
int Unscale(int value, int n) { return value >= 0 ? value / n : -((-value + n - 1) / n); }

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

SdlWindow* Ours(DisplayWindow* window) { return reinterpret_cast<SdlWindow*>(window); }
DisplayWindow* Handle(SdlWindow* window) { return reinterpret_cast<DisplayWindow*>(window); }
constexpr const char* kDataName = "j3";

class SdlDisplay : public Display {
 public:
  // scale: 1 to 4, or 0 to take it from the server's resources with the first window.
  explicit SdlDisplay(int scale) : scale_(scale) {}

  ~SdlDisplay() override {
    X11HandOverClipboard();  // while the X connection is still SDL's
    for (SdlWindow* w : windows_) Close(w);
    for (SDL_Cursor* c : cursors_) SDL_FreeCursor(c);
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }

  DisplayWindow* createWindow(int w, int h, DisplayWindow* owner) override {
    auto* ours = new SdlWindow;
    const int n = scale_ > 0 ? scale_ : 1;
    ours->window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w * n, h * n,
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (ours->window == nullptr) {
      delete ours;
      return nullptr;
    }
    if (scale_ == 0) {
      // Xft.dpi is read from the server, so from the first window's connection; the
      // window is not shown yet, so it takes its size at once.
      const std::string dpi = X11XftDpi(ours->window);
      scale_ = ScaleOfDpi(dpi.empty() ? nullptr : dpi.c_str());
      if (scale_ > 1) {
        SDL_SetWindowSize(ours->window, w * scale_, h * scale_);
        SDL_SetWindowPosition(ours->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      }
    }
    ours->w = w;
    ours->h = h;
    ours->scale = scale_;
    ours->x11 = X11WindowOf(ours->window);
    Attach(ours);
    SDL_SetWindowData(ours->window, kDataName, ours);
    if (owner != nullptr) SDL_SetWindowModalFor(ours->window, Ours(owner)->window);
    X11DescribeWindow(ours->window, owner != nullptr ? Ours(owner)->window : nullptr);
    windows_.push_back(ours);
    return Handle(ours);
  }

  void destroyWindow(DisplayWindow* window) override {
    SdlWindow* w = Ours(window);
    auto it = std::find(windows_.begin(), windows_.end(), w);
    if (it == windows_.end()) return;
    windows_.erase(it);
    if (pressed_.window == w) pressed_ = {};
    if (moving_.window == w) moving_ = {};
    Close(w);
  }

  void showWindow(DisplayWindow* window) override {
    SDL_ShowWindow(Ours(window)->window);
    raise(window);
  }

  Framebuffer framebuffer(DisplayWindow* window) override {
    SdlWindow* w = Ours(window);
    if (w->screen != nullptr && w->scale == 1)
      return {static_cast<std::uint32_t*>(w->screen->pixels), std::min(w->w, w->screen->w),
              std::min(w->h, w->screen->h), w->screen->pitch / 4};
    return {w->pixels.data(), w->w, w->h, w->w};
  }

  void present(DisplayWindow* window, const DisplayRect* rects, int count) override {
    SdlWindow* w = Ours(window);
    // With our own pixels the surface is asked for every time: SDL hands back the same
    // one unless the old one became invalid. Drawing straight into it needs no copy.
    SDL_Surface* screen = w->screen != nullptr ? w->screen : SDL_GetWindowSurface(w->window);
    if (screen == nullptr || (w->screen == nullptr && w->source == nullptr)) return;
    const int n = w->scale;
    const Framebuffer ours{w->pixels.data(), w->w, w->h, w->w};
    const Framebuffer scaledUp = w->screen != nullptr ? Framebuffer{static_cast<std::uint32_t*>(screen->pixels),
                                                                    screen->w, screen->h, screen->pitch / 4}
                                                      : Framebuffer{w->scaled.data(), w->w * n, w->h * n, w->w * n};
    const SDL_Rect all{0, 0, w->w, w->h};
    const SDL_Rect shown{0, 0, screen->w, screen->h};
    const std::vector<DisplayRect> uncovered = Uncovered(rects, count);
    std::vector<SDL_Rect> changed;
    changed.reserve(uncovered.size());
    for (const DisplayRect& rect : uncovered) {
      const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
      SDL_Rect clipped;
      if (!SDL_IntersectRect(&r, &all, &clipped)) continue;
      if (n > 1) UpscaleRect(ours, {clipped.x, clipped.y, clipped.w, clipped.h}, n, scaledUp);
      SDL_Rect onScreen{clipped.x * n, clipped.y * n, clipped.w * n, clipped.h * n};
      if (w->screen == nullptr) {
        SDL_Rect target = onScreen;
        SDL_BlitSurface(w->source, &onScreen, screen, &target);
      }
      if (SDL_IntersectRect(&onScreen, &shown, &clipped)) changed.push_back(clipped);
    }
    if (!changed.empty()) SDL_UpdateWindowSurfaceRects(w->window, changed.data(), static_cast<int>(changed.size()));
  }

  // In the window's own pixels, as everything the program sees: the screen's divided by the scale.
  void position(DisplayWindow* window, int* x, int* y) override {
    SdlWindow* w = Ours(window);
    int px = 0, py = 0;
    SDL_GetWindowPosition(w->window, &px, &py);
    if (x != nullptr) *x = Unscale(px, w->scale);
    if (y != nullptr) *y = Unscale(py, w->scale);
  }

  void setTitle(DisplayWindow* window, const char* title) override {
    SDL_SetWindowTitle(Ours(window)->window, title ? title : "");
  }

  void setRole(DisplayWindow* window, const char* role) override { X11SetRole(Ours(window)->window, role); }

  void minimize(DisplayWindow* window) override { SDL_MinimizeWindow(Ours(window)->window); }
  void restore(DisplayWindow* window) override {
    // Not SDL_RestoreWindow on X11: it rewrites the state of an iconified window from
    // SDL's own flags, and the dialog's modal and task-bar states would be lost.
    if (!X11Restore(Ours(window)->window)) SDL_RestoreWindow(Ours(window)->window);
  }
  void beginMove(DisplayWindow* window) override {
    SdlWindow* w = Ours(window);
    if (w->gone || pressed_.window != w) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(w->window, &x, &y);
    moving_ = {w, pressed_.x, pressed_.y, x, y};
  }

  void raise(DisplayWindow* window) override {
    SdlWindow* w = Ours(window);
    if (w->gone) return;
    // A manager activates the window when asked; without one nobody answers, and
    // when the window that had the keyboard closes, X gives it to nobody. Our own
    // windows may pass the keyboard among themselves, so take it outright too.
    SDL_RaiseWindow(w->window);
    SDL_SetWindowInputFocus(w->window);
  }

  bool nextEvent(DisplayEvent* event, bool wait) override {
    SDL_Event e;
    for (;;) {
      if (wait) {
        if (SDL_WaitEvent(&e) == 0) {
          *event = {DisplayEvent::Type::DisplayLost, nullptr};
          return true;
        }
      } else if (SDL_PollEvent(&e) == 0) {
        return false;
      }
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The surface is replaced: reconnect now, and let the program fetch the new
        // framebuffer and paint it whole.
        if (DisplayWindow* resized = WindowOf(e.window.windowID)) {
          Attach(Ours(resized));
          *event = {DisplayEvent::Type::Exposed, resized};
          return true;
        }
        continue;
      }
      if (e.type == SDL_SYSWMEVENT) {
        if (X11ClipboardEvent(e)) continue;
        if (X11Pointer pointer; X11PointerOnScreen(e, &pointer)) {
          FollowPointer(pointer);
          continue;
        }
        bool iconic = false;
        if (SdlWindow* changed = ByX11(X11StateChange(e, &iconic)); changed != nullptr && changed->iconic != iconic) {
          changed->iconic = iconic;
          *event = {iconic ? DisplayEvent::Type::Minimized : DisplayEvent::Type::Restored, Handle(changed)};
          return true;
        }
        if (DisplayWindow* destroyed = Destroyed(X11DestroyedWindow(e))) {
          *event = {DisplayEvent::Type::Destroyed, destroyed};
          return true;
        }
        continue;
      }
      if (e.type == SDL_MOUSEMOTION && moving_.window != nullptr) continue;  // the window follows it
      if (Translate(e, event)) {
        if (event->window != nullptr) {
          const int n = Ours(event->window)->scale;
          event->x = Unscale(event->x, n);
          event->y = Unscale(event->y, n);
        }
        return true;
      }
    }
  }

  DisplayCursor* createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) override {
    // Drawn n times as large as the windows are, its hot spot with it. SDL only reads
    // the pixels while it builds the cursor.
    const int n = Scale();
    const std::vector<std::uint32_t> scaled = Upscale(argb, w, h, n);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(scaled.data()), w * n, h * n, 32,
                                                            w * n * 4, SDL_PIXELFORMAT_ARGB8888);
    if (image == nullptr) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, hotX * n, hotY * n);
    SDL_FreeSurface(image);
    if (cursor == nullptr) return nullptr;
    cursors_.push_back(cursor);
    return reinterpret_cast<DisplayCursor*>(cursor);
  }

  DisplayCursor* arrowCursor() override {
    if (arrow_ == nullptr) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return reinterpret_cast<DisplayCursor*>(arrow_);
  }

  void setCursor(DisplayCursor* cursor) override {
    if (cursor == nullptr || cursor == current_) return;
    current_ = cursor;
    SDL_SetCursor(reinterpret_cast<SDL_Cursor*>(cursor));
  }

  void setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) override {
    // At the windows' scale, as the cursor; SDL copies the pixels into the window's icon property.
    const int n = Ours(window)->scale;
    const std::vector<std::uint32_t> scaled = Upscale(argb, w, h, n);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(scaled.data()), w * n, h * n, 32,
                                                            w * n * 4, SDL_PIXELFORMAT_ARGB8888);
    if (image == nullptr) return;
    SDL_SetWindowIcon(reinterpret_cast<SdlWindow*>(window)->window, image);
    SDL_FreeSurface(image);
  }

  // On X11 the program's own window owns the selection (x11_clipboard.h), answering
  // other programs' requests from the event loop that the program's wait runs;
  // elsewhere SDL's clipboard does.
  void setClipboardText(const char* utf8) override {
    const std::string text = utf8 != nullptr ? utf8 : "";
    if (windows_.empty() || !X11OfferClipboard(windows_.front()->window, text)) SDL_SetClipboardText(text.c_str());
  }

 private:
  static void Close(SdlWindow* w) {
    if (w->gone) X11ReleaseDestroyedWindow(w->window);
    if (w->source != nullptr) SDL_FreeSurface(w->source);
    SDL_DestroyWindow(w->window);
    delete w;
  }

  // Where the left button last went down, and the window it dragged since, both in
  // screen pixels, from the raw X events: the press and everything after it come
  // before the program has asked for the move, and SDL's window pixels move with the
  // window. The window's motion events are not reported meanwhile; the release is.
  void FollowPointer(const X11Pointer& pointer) {
    if (pointer.kind == X11Pointer::Kind::Press) {
      pressed_ = {ByX11(pointer.window), pointer.x, pointer.y};
      return;
    }
    if (pointer.kind == X11Pointer::Kind::Release) pressed_ = {};
    if (moving_.window == nullptr) return;
    const int x = moving_.fromX + pointer.x - moving_.pressX;
    const int y = moving_.fromY + pointer.y - moving_.pressY;
    int nowX = 0, nowY = 0;
    SDL_GetWindowPosition(moving_.window->window, &nowX, &nowY);
    if (x != nowX || y != nowY) SDL_SetWindowPosition(moving_.window->window, x, y);
    if (pointer.kind == X11Pointer::Kind::Release) moving_ = {};
  }

  SdlWindow* ByX11(unsigned long x11) const {
    if (x11 == 0) return nullptr;
    for (SdlWindow* w : windows_)
      if (w->x11 == x11) return w;
    return nullptr;
  }

  // Ours among the windows, marked gone, if another program destroyed it.
  DisplayWindow* Destroyed(unsigned long x11) {
    if (x11 == 0) return nullptr;
    for (SdlWindow* w : windows_)
      if (w->x11 == x11 && !w->gone) {
        w->gone = true;
        return Handle(w);
      }
    return nullptr;
  }

  static DisplayWindow* WindowOf(Uint32 id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (window == nullptr) return nullptr;
    return Handle(static_cast<SdlWindow*>(SDL_GetWindowData(window, kDataName)));
  }

  static DisplayKey KeyOf(SDL_Keycode key) {
    switch (key) {
      case SDLK_TAB: return DisplayKey::Tab;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: return DisplayKey::Enter;
      case SDLK_ESCAPE: return DisplayKey::Escape;
      case SDLK_SPACE: return DisplayKey::Space;
      case SDLK_LEFT: return DisplayKey::Left;
      case SDLK_UP: return DisplayKey::Up;
      case SDLK_RIGHT: return DisplayKey::Right;
      case SDLK_DOWN: return DisplayKey::Down;
      case SDLK_c: return DisplayKey::C;
      default: break;
    }
    if (key >= SDLK_1 && key <= SDLK_7)
      return static_cast<DisplayKey>(static_cast<int>(DisplayKey::Digit1) + (key - SDLK_1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_7)
      return static_cast<DisplayKey>(static_cast<int>(DisplayKey::Keypad1) + (key - SDLK_KP_1));
    return DisplayKey::Other;
  }

  // False for what the program has no use for (SDL_QUIT included: each window's
  // close is its own request).
  static bool Translate(const SDL_Event& e, DisplayEvent* out) {
    using Type = DisplayEvent::Type;
    switch (e.type) {
      case SDL_MOUSEMOTION: *out = {Type::PointerMove, WindowOf(e.motion.windowID), e.motion.x, e.motion.y}; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        *out = {e.type == SDL_MOUSEBUTTONDOWN ? Type::ButtonDown : Type::ButtonUp, WindowOf(e.button.windowID),
                e.button.x, e.button.y};
        out->clicks = e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2 ? 2 : 1;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        *out = {e.type == SDL_KEYDOWN ? Type::Key : Type::KeyUp, WindowOf(e.key.windowID)};
        out->key = KeyOf(e.key.keysym.sym);
        out->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        out->ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        out->repeat = e.key.repeat != 0;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: *out = {Type::CloseRequest, WindowOf(e.window.windowID)}; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: *out = {Type::Activated, WindowOf(e.window.windowID)}; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: *out = {Type::Deactivated, WindowOf(e.window.windowID)}; break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: *out = {Type::Exposed, WindowOf(e.window.windowID)}; break;
          default: return false;
        }
        break;
      default: return false;
    }
    // A window already destroyed may still have events in SDL's queue; a key with no
    // focus window still belongs to the active dialog.
    return out->window != nullptr || out->type == Type::Key || out->type == Type::KeyUp;
  }

  struct Press {
    SdlWindow* window = nullptr;
    int x = 0, y = 0;
  };
  struct Move {
    SdlWindow* window = nullptr;
    int pressX = 0, pressY = 0;  // the pointer at the press
    int fromX = 0, fromY = 0;    // the window then
  };

  // The scale, where one is decided; a cursor made before any window is 1x.
  int Scale() const { return scale_ > 0 ? scale_ : 1; }

  int scale_;  // 0 until the first window has read the server's resources
  std::vector<SdlWindow*> windows_;
  Press pressed_;
  Move moving_;
  std::vector<SDL_Cursor*> cursors_;
  SDL_Cursor* arrow_ = nullptr;
  DisplayCursor* current_ = nullptr;
};

}  // namespace

std::unique_ptr<Display> OpenSdlDisplay(std::string* error, int scale) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL stack just to show a surface
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on an inactive window counts
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");        // we ignore SDL_QUIT, so let Ctrl+C end us
  // Only a desktop will do: without a server SDL would otherwise settle on an
  // offscreen or console driver and the tutor would run where nobody sees it.
  // SDL_VIDEODRIVER in the environment still wins over this default.
  // Wayland is tried only where there is one, so that a missing X server is
  // reported as such and not as a missing Wayland compositor.
  const char* x11 = std::getenv("DISPLAY");
  const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wayland ? "wayland,x11" : "x11", SDL_HINT_DEFAULT);
  InstallX11ErrorHandlers();
  // SDL opens the X input method at its start, and libX11 then parses the locale's
  // whole Compose table (under C.UTF-8 three quarters of the start-up's instructions).
  // The tutor takes no text, so it is handed an empty table; only while SDL starts,
  // since the input method reads it then and nothing after it should see the change.
  const std::optional<std::string> composeFile = SwapEnvironment("XCOMPOSEFILE", "/dev/null");
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  SwapEnvironment("XCOMPOSEFILE", composeFile);
  if (started != 0) {
    if (error != nullptr) {
      if (!wayland && (x11 == nullptr || *x11 == '\0'))
        *error = "DISPLAY is not set";
      else if (!wayland)
        *error = std::string("no X server answers at ") + x11 + " (" + SDL_GetError() + ")";
      else
        *error = SDL_GetError();
    }
    SDL_Quit();
    return nullptr;
  }
  WatchX11Events();  // after the start, which turns them off
  return std::make_unique<SdlDisplay>(ScaleAskedFor(scale, std::getenv("GDK_SCALE")));
}

}  // namespace j3
