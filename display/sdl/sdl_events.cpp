// The sdl driver's events: SDL's, translated for the program, and the raw X events
// SDL passes on: the pointer on the screen (the title strip's drag), windows other
// programs destroy, and what the window manager says of iconified windows.
#include "display/sdl/sdl_driver.h"
#include "display/sdl/wayland_move.h"
#include "display/sdl/x11_clipboard.h"
#include "display/sdl/x11_events.h"
#include "display/wait_hook.h"

namespace j3 {

namespace {

DisplayKey KeyOf(SDL_Keycode key) {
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

}  // namespace

void SdlDisplay::beginMove(DisplayWindow* window) {
  SdlWindow* w = Ours(window);
  // On Wayland the compositor moves it; the release comes back as SDL's leave of the
  // window lets every button go.
  if (!start_.x11) {
    // The compositor takes the pointer until the release, which SDL never sees: the
    // program is told of it now, and SDL, still holding the button, will drop the next
    // press (reported with its release, below).
    if (BeginWaylandMove(w->window)) {
      DisplayEvent release{DisplayEvent::Type::ButtonUp, window};
      pending_ = release;
      heldByCompositor_ = true;
    }
    return;
  }
  if (w->gone || pressed_.window != w) return;
  int x = 0, y = 0;
  SDL_GetWindowPosition(w->window, &x, &y);
  moving_ = {w, pressed_.x, pressed_.y, x, y};
}

bool SdlDisplay::nextEvent(DisplayEvent* event, bool wait) {
  if (pending_) {
    *event = *pending_;
    pending_.reset();
    return true;
  }
  SDL_Event e;
  for (;;) {
    if (wait && GetWaitHook() != nullptr) {
      if (!waitWithHook(&e)) return false;
    } else if (wait) {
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
      if (DisplayWindow* resized = windowOf(e.window.windowID)) {
        AttachSurface(Ours(resized));
        *event = {DisplayEvent::Type::Exposed, resized};
        return true;
      }
      continue;
    }
    if (e.type == SDL_SYSWMEVENT) {
      if (X11ClipboardEvent(e)) continue;
      if (rawX11Event(e, event)) return true;
      continue;
    }
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.button == SDL_BUTTON_LEFT)
      sdlHoldsButton_ = e.type == SDL_MOUSEBUTTONDOWN;
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && heldByCompositor_) {
      // The first release after a move on Wayland: its press was the one SDL dropped.
      heldByCompositor_ = false;
      if (translate(e, event) && event->window != nullptr) {
        const int n = Ours(event->window)->scale;
        event->x = Unscale(event->x, n);
        event->y = Unscale(event->y, n);
        pending_ = *event;
        event->type = DisplayEvent::Type::ButtonDown;
        event->clicks = 1;
        return true;
      }
      continue;
    }
    if (e.type == SDL_MOUSEMOTION && moving_.window != nullptr) continue;  // the window follows it
    if (translate(e, event)) {
      if (event->window != nullptr) {
        const int n = Ours(event->window)->scale;
        event->x = Unscale(event->x, n);
        event->y = Unscale(event->y, n);
      }
      return true;
    }
  }
}

// SDL's own wait knows only its connection: with another one to serve, the driver
// polls SDL's connection and the hook's together, and takes SDL's events once its
// connection has something. SDL has read everything queued when PollEvent finds
// nothing, so a ready descriptor is the only news there can be.
bool SdlDisplay::waitWithHook(SDL_Event* e) {
  for (;;) {
    if (SDL_PollEvent(e) != 0) return true;
    int connection = -1;
    for (const auto& w : windows_) {
      if (w->gone) continue;
      connection = start_.x11 ? X11ConnectionOf(w->window) : WaylandConnectionOf(w->window);
      if (connection >= 0) break;
    }
    pollfd display{connection, POLLIN, 0};
    // With no window to find the connection by, the hook's work is done without waiting.
    PollDisplayAndHook(&display, connection >= 0 ? 1 : 0, connection >= 0 ? -1 : 0);
    if (connection < 0) return false;
  }
}

bool SdlDisplay::rawX11Event(const SDL_Event& e, DisplayEvent* event) {
  if (X11Pointer pointer; X11PointerOnScreen(e, &pointer)) {
    // SDL hands on the raw event before it takes its own from it, so a press that
    // SDL still holds a button for is one it is about to drop: it is reported from here.
    SdlWindow* on = byX11(pointer.window);
    const bool dropped = pointer.kind == X11Pointer::Kind::Press && sdlHoldsButton_ && on != nullptr && !on->gone;
    followPointer(static_cast<int>(pointer.kind), pointer.window, pointer.x, pointer.y);
    if (!dropped) return false;
    *event = {DisplayEvent::Type::ButtonDown, Handle(on), Unscale(pointer.windowX, on->scale),
              Unscale(pointer.windowY, on->scale)};
    return true;
  }
  bool minimized = false;
  if (SdlWindow* changed = byX11(X11StateChange(e, &minimized)); changed != nullptr && changed->iconic != minimized) {
    changed->iconic = minimized;
    *event = {minimized ? DisplayEvent::Type::Minimized : DisplayEvent::Type::Restored, Handle(changed)};
    return true;
  }
  if (DisplayWindow* gone = destroyed(X11DestroyedWindow(e))) {
    *event = {DisplayEvent::Type::Destroyed, gone};
    return true;
  }
  return false;
}

// Where the left button last went down, and the window it dragged since, both in
// screen pixels, from the raw X events: the press and everything after it come
// before the program has asked for the move, and SDL's window pixels move with the
// window. The window's motion events are not reported meanwhile; the release is.
void SdlDisplay::followPointer(int kind, unsigned long x11, int x, int y) {
  const auto what = static_cast<X11Pointer::Kind>(kind);
  if (what == X11Pointer::Kind::Press) {
    pressed_ = {byX11(x11), x, y};
    return;
  }
  if (what == X11Pointer::Kind::Release) pressed_ = {};
  if (moving_.window == nullptr) return;
  const int toX = moving_.fromX + x - moving_.pressX;
  const int toY = moving_.fromY + y - moving_.pressY;
  int nowX = 0, nowY = 0;
  SDL_GetWindowPosition(moving_.window->window, &nowX, &nowY);
  if (toX != nowX || toY != nowY) SDL_SetWindowPosition(moving_.window->window, toX, toY);
  if (what == X11Pointer::Kind::Release) moving_ = {};
}

// False for what the program has no use for (SDL_QUIT included: each window's
// close is its own request).
bool SdlDisplay::translate(const SDL_Event& e, DisplayEvent* out) {
  using Type = DisplayEvent::Type;
  switch (e.type) {
    case SDL_MOUSEMOTION: *out = {Type::PointerMove, windowOf(e.motion.windowID), e.motion.x, e.motion.y}; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      *out = {e.type == SDL_MOUSEBUTTONDOWN ? Type::ButtonDown : Type::ButtonUp, windowOf(e.button.windowID),
              e.button.x, e.button.y};
      out->clicks = e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2 ? 2 : 1;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      *out = {e.type == SDL_KEYDOWN ? Type::Key : Type::KeyUp, windowOf(e.key.windowID)};
      out->key = KeyOf(e.key.keysym.sym);
      out->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      out->ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      out->repeat = e.key.repeat != 0;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: *out = {Type::CloseRequest, windowOf(e.window.windowID)}; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: *out = {Type::Activated, windowOf(e.window.windowID)}; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: *out = {Type::Deactivated, windowOf(e.window.windowID)}; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: *out = {Type::Exposed, windowOf(e.window.windowID)}; break;
        default: return false;
      }
      break;
    default: return false;
  }
  // A window already destroyed may still have events in SDL's queue; a key with no
  // focus window still belongs to the active dialog.
  return out->window != nullptr || out->type == Type::Key || out->type == Type::KeyUp;
}

}  // namespace j3
