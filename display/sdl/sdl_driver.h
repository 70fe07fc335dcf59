// Inside the sdl driver: its window record and the driver class, whose members are
// defined by concern, as SDL's own drivers are: windows (sdl_display.cpp), pixels
// (sdl_framebuffer.cpp), events (sdl_events.cpp), cursors and icon (sdl_cursors.cpp),
// and the start-up environment (sdl_startup.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/scale/scale_choice.h"
#include "display/sdl/x11_visual.h"

namespace j3 {

// Our side of a window, in the screen's own pixels: the program draws at the scale,
// so a window's pixels are the screen's one for one. Where the window surface holds
// 0x00RRGGBB pixels, as on any 24- or 32-bit X visual, the program draws straight into
// it and present() only shows the changed rectangles. Otherwise the program draws into
// pixels of its own, wrapped as an SDL surface that present() blits into the screen's format.
struct SdlWindow {
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();  // closes the SDL window and frees what was made for it

  SDL_Window* window = nullptr;
  SDL_Surface* screen = nullptr;      // the window surface, where it holds our pixel format
  std::vector<std::uint32_t> pixels;  // the framebuffer, where it is not the surface itself
  SDL_Surface* source = nullptr;      // a surface of another format: what is blitted into it
  int w = 0;                          // the framebuffer's size
  int h = 0;
  unsigned long x11 = 0;  // its X window, where SDL runs on X11
  X11Colormap colormap;   // the colormap SDL made for it, freed with it
  bool gone = false;      // destroyed by another program
  bool iconic = false;    // minimised, as its window manager last said
};

inline SdlWindow* Ours(DisplayWindow* window) { return reinterpret_cast<SdlWindow*>(window); }
inline DisplayWindow* Handle(SdlWindow* window) { return reinterpret_cast<DisplayWindow*>(window); }

// (Re)connects the window to its surface; SDL replaces the surface when the window's
// size changes, after which the program must fetch the framebuffer again. False when
// SDL has no surface for the window at all.
bool AttachSurface(SdlWindow* w);

// What OpenSdlDisplay settled on before SDL started.
struct SdlStart {
  bool x11 = false;                     // SDL runs on X11 (else on Wayland)
  double option = 0;                    // --scale; 0 when not given
  std::optional<std::string> gdkScale;  // GDK_SCALE as the program started
  WindowSize biggest;                   // the program's biggest window at 1x, for the fit
};

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(const SdlStart& start) : start_(start) {}
  ~SdlDisplay() override;

  double scale() override;
  DisplayWindow* createWindow(int w, int h, DisplayWindow* owner) override;
  void setRole(DisplayWindow* window, const char* role) override;
  void destroyWindow(DisplayWindow* window) override;
  void showWindow(DisplayWindow* window) override;
  Framebuffer framebuffer(DisplayWindow* window) override;
  void present(DisplayWindow* window, const DisplayRect* rects, int count) override;
  void position(DisplayWindow* window, int* x, int* y) override;
  void setTitle(DisplayWindow* window, const char* title) override;
  void minimize(DisplayWindow* window) override;
  void restore(DisplayWindow* window) override;
  void beginMove(DisplayWindow* window) override;
  void raise(DisplayWindow* window) override;
  bool nextEvent(DisplayEvent* event, bool wait) override;
  DisplayCursor* createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) override;
  DisplayCursor* arrowCursor() override;
  void setCursor(DisplayCursor* cursor) override;
  void setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) override;
  void setClipboardText(const char* utf8) override;

 private:
  // sdl_display.cpp
  void decideScale(SDL_Window* first);
  SdlWindow* byX11(unsigned long x11) const;
  DisplayWindow* destroyed(unsigned long x11);
  static DisplayWindow* windowOf(Uint32 id);

  // sdl_events.cpp
  bool waitWithHook(SDL_Event* e);
  bool rawX11Event(const SDL_Event& e, DisplayEvent* event);
  void followPointer(int kind, unsigned long x11, int x, int y);
  static bool translate(const SDL_Event& e, DisplayEvent* out);

  struct Press {
    SdlWindow* window = nullptr;
    int x = 0, y = 0;      // on the screen
    int atX = 0, atY = 0;  // in the window's pixels, as X gave them
  };
  struct Move {
    SdlWindow* window = nullptr;
    int pressX = 0, pressY = 0;  // the pointer at the press
    int fromX = 0, fromY = 0;    // the window then
  };

  SdlStart start_;
  double scale_ = 0;  // 0 until the server's settings have been read
  std::vector<std::unique_ptr<SdlWindow>> windows_;
  Press pressed_;
  Move moving_;
  // SDL holds the left button down from its press until SDL itself sees the release;
  // when the window it went down on closes first, SDL never does, and takes the next
  // press for a repeat of the first and drops it.
  bool sdlHoldsButton_ = false;
  // On Wayland, since the compositor moved a window: SDL holds the button still.
  bool heldByCompositor_ = false;
  std::optional<DisplayEvent> pending_;  // reported before anything else
  std::vector<SDL_Cursor*> cursors_;
  SDL_Cursor* arrow_ = nullptr;
  DisplayCursor* current_ = nullptr;
};

}  // namespace j3
