// The display driver contract: everything the windowing layer needs from a screen. Each
// driver in a folder beside this file implements it: x11 (XCB) and wayland on Linux,
// sdl (a fallback there), web (a canvas per window in a browser) and memory (offscreen,
// for tests and screenshots).
// Every size, place and event is in the device's own pixels; the driver says how many
// of them stand for one pixel of the windows' layout (scale), and the windowing layer
// lays out and draws at that factor.
#pragma once

#include <cstdint>

namespace j3 {

struct DisplayWindow;  // a driver's top-level window
struct DisplayCursor;  // a driver's cursor

// Pixels of a top-level window, frame included, in device pixels: 0x00RRGGBB, row after row.
struct Framebuffer {
  std::uint32_t* pixels;
  int width;
  int height;
  int pitch;  // in pixels
};

// How a screen has a dialog arranged: as designed where it is shown at its size or
// larger; where it would be shown smaller, for a screen taller than wide (a phone held
// upright) or wider than tall (a phone on its side), if the dialog has such a template.
enum class Arrangement { AsDesigned, Upright, Sideways };

struct DisplayRect {
  int x, y, w, h;
};

// C is there for Ctrl+C, the arrows for moving within a group, the digits 1 to 7 of
// the main keys and of the keypad for the rows they read; other letters and digits are
// Other.
// clang-format off
// The values are the web driver's too (display/web/web_display.js), so new keys go last.
enum class DisplayKey {
  Tab, Enter, Escape, Space, C, Other,
  Left, Up, Right, Down,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7,
  Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7
};
// clang-format on

struct DisplayEvent {
  enum class Type {
    PointerMove,  // x, y: pointer position in the window's device pixels
    ButtonDown,   // left button; clicks: 1, or 2 for the second press of a double-click
    ButtonUp,
    Key,           // a key went down: key, shift, ctrl; repeat for the window system's auto-repeat
    KeyUp,         // the key went up: key
    CloseRequest,  // the window system asks the window to close
    Destroyed,     // the window system destroyed the window (another program closed it):
                   // it shows nothing and takes no input; destroyWindow is still due
    Activated,     // the window became the active one
    Deactivated,   // the window lost activation
    Exposed,       // the window's pixels must be painted and presented again (restored,
                   // uncovered, resized); its framebuffer may have moved: fetch it again
    Minimized,     // the window system iconified the window
    Restored,      // the window system showed an iconified window again; its pixels
                   // must be painted and presented again, as after Exposed
    DisplayLost,   // the display is gone: end the program
    Shutdown,      // end every modal loop at once (tests end a run with it)
    Rearranged,    // the screen changed its shape (a phone turned) or its scale (a window
                   // moved to a denser screen): each window asks arrangementFor and
                   // scale again, and is resized to what they say (window: nullptr)
  };
  Type type;
  DisplayWindow* window;  // the window the event belongs to (nullptr for DisplayLost, Shutdown)
  int x = 0;
  int y = 0;
  int clicks = 1;
  DisplayKey key = DisplayKey::Other;
  bool shift = false;
  bool repeat = false;
  bool ctrl = false;
};

class Display {
 public:
  virtual ~Display() = default;

  // Device pixels for one pixel of the windows' layout, each way: 1 on a screen of
  // ordinary density, 2 on one of twice as many pixels per inch, 1.25 or 1.5 between
  // (never below 1). Windows are opened at their layout size times it. Where the
  // window system changes it while windows are open (a Wayland compositor's preferred
  // scale), a Rearranged event follows and each window is resized to its layout
  // size times the new scale; elsewhere it is fixed from the first call on.
  virtual double scale() = 0;

  // Opens a borderless top-level window of w x h device pixels, centred on the screen, not yet
  // shown. With an owner it is a modal dialog of the owner: the window system keeps it
  // above the owner, gives it the keyboard when the owner is touched, and lists only
  // the owner among the running programs (task bar, switcher).
  virtual DisplayWindow* createWindow(int w, int h, DisplayWindow* owner) = 0;
  // Names what the window is ("active-voice"), for window rules and testers; before
  // it is shown.
  virtual void setRole(DisplayWindow* window, const char* role) = 0;
  // Closes the window; its framebuffer is gone with it.
  virtual void destroyWindow(DisplayWindow* window) = 0;
  // Shows the window and makes it the active one, keyboard included (an Activated
  // event follows).
  virtual void showWindow(DisplayWindow* window) = 0;
  // The window's pixels; they stay where they are until the next Exposed event.
  virtual Framebuffer framebuffer(DisplayWindow* window) = 0;
  // Copies the changed rectangles of the framebuffer to the screen.
  virtual void present(DisplayWindow* window, const DisplayRect* rects, int count) = 0;
  // Top-left corner of the window on the screen, in device pixels.
  virtual void position(DisplayWindow* window, int* x, int* y) = 0;
  // Sets the title the window system shows (task bar, window list).
  virtual void setTitle(DisplayWindow* window, const char* title) = 0;
  // Iconifies the window; the window system restores it (an Exposed event follows).
  virtual void minimize(DisplayWindow* window) = 0;
  // Shows an iconified window again (a Restored event follows).
  virtual void restore(DisplayWindow* window) = 0;
  // The left button, just pressed on the window, holds its caption: until it is let
  // go, the window follows the pointer on the screen, as a window dragged by its title
  // bar does. The pointer's moves meanwhile are not reported; the release is.
  virtual void beginMove(DisplayWindow* window) = 0;
  // Brings the window to the front and activates it: it gets the keyboard, with or
  // without a window manager.
  virtual void raise(DisplayWindow* window) = 0;
  // The next event: with wait, blocks until there is one (an idle program uses no CPU);
  // without, returns false when there is none.
  virtual bool nextEvent(DisplayEvent* event, bool wait) = 0;
  // A cursor from 32-bit 0xAARRGGBB pixels, alpha 0 transparent.
  virtual DisplayCursor* createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) = 0;
  // The system's standard arrow.
  virtual DisplayCursor* arrowCursor() = 0;
  // Shows the cursor over every window of the program.
  virtual void setCursor(DisplayCursor* cursor) = 0;
  // The picture the window system shows for the window (task bar, switcher): 0xAARRGGBB.
  virtual void setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) = 0;
  // Offers UTF-8 text on the system clipboard, for other programs to paste, until
  // something else takes the clipboard.
  virtual void setClipboardText(const char* utf8) = 0;
  // The arrangement for a dialog whose window, frame included, is w x h device pixels as
  // designed. A desktop's screen, where every window fits, never asks for another.
  virtual Arrangement arrangementFor(int w, int h) {
    (void)w;
    (void)h;
    return Arrangement::AsDesigned;
  }
  // Gives a window a new size in device pixels, centred again, with a new framebuffer (fetch it again);
  // false where the driver cannot, and the window keeps its size.
  virtual bool resizeWindow(DisplayWindow* window, int w, int h) {
    (void)window;
    (void)w;
    (void)h;
    return false;
  }
};

// The display the windowing layer uses; each program sets its platform's driver, tests
// the memory one.
void SetDisplay(Display* display);
Display* GetDisplay();

}  // namespace j3
