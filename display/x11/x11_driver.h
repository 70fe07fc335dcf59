// Inside the x11 driver: the connection, the window record and the driver class, whose
// members are defined by concern, as GLFW's and SDL's X11 back ends split theirs:
// the connection and the screen (x11_connection.cpp), windows and what the window
// manager is told (x11_windows.cpp), pixels (x11_framebuffer.cpp), events, pointer and
// keys (x11_events.cpp), cursors and icon (x11_cursors.cpp), the clipboard
// (x11_clipboard.cpp) and the desktop's settings (x11_settings.cpp).
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/latin1.h"
#include "display/scale/scale_choice.h"
#include "display/x11/pixel_layout.h"

namespace j3 {

// clang-format off
enum X11Atom {
  kWmProtocols, kWmDeleteWindow, kWmState, kWmChangeState, kWmWindowRole, kUtf8String,
  kNetWmName, kNetWmIcon, kNetWmPid, kNetWmPing, kNetWmWindowType, kNetWmWindowTypeNormal,
  kNetWmWindowTypeDialog, kNetWmState, kNetWmStateModal, kNetWmStateSkipTaskbar,
  kNetWmStateHidden, kNetSupported, kNetSupportingWmCheck, kNetActiveWindow, kNetWmMoveResize,
  kNetWorkarea, kMotifWmHints, kXSettingsSettings, kXSettingsSelection, kTimeProbe,
  kClipboard, kTargets, kTimestamp, kMultiple, kAtomPair, kText, kTextPlain, kTextPlainUtf8,
  kClipboardManager, kSaveTargets, kSavedProperty,
  kAtomCount
};
// clang-format on

// Our side of a window: the program draws into pixels, 0x00RRGGBB at 1x, which
// present() turns into the screen's format at the window's scale, in an image the
// server reads from shared memory (or that is sent in requests where it refuses that).
// Where the image is shared, at 1x, in the program's own layout, the program draws
// straight into the image: no copy, and no second buffer.
struct X11Window {
  xcb_window_t id = 0;
  xcb_gcontext_t gc = 0;
  int w = 0;  // the framebuffer's size, in the window's own pixels
  int h = 0;
  int scale = 1;                      // screen pixels for one of the window's: 1, the program draws at the scale
  std::vector<std::uint32_t> pixels;  // the framebuffer, where it is not the image itself
  bool direct = false;                // the program draws straight into the shared image
  // The screen image, w * scale by h * scale pixels in the visual's layout.
  std::uint8_t* image = nullptr;
  int imagePitch = 0;  // in bytes
  int shmId = -1;
  xcb_shm_seg_t segment = 0;  // 0: the image is ours alone, sent with put-image
  std::vector<std::uint8_t> plainImage;
  std::uint32_t lastPut = 0;  // the sequence of the last shared-memory put
  bool owned = false;         // a modal dialog of another window
  bool mapped = false;
  bool wantsFocus = false;  // asked to take the keyboard before it was mapped
  bool gone = false;        // destroyed by another program
  bool iconic = false;      // minimised, as its window manager last said
};

inline X11Window* Ours(DisplayWindow* window) { return reinterpret_cast<X11Window*>(window); }
inline DisplayWindow* Handle(X11Window* window) { return reinterpret_cast<DisplayWindow*>(window); }

// Screen pixels to the window's own, rounding down, as a point left of the window must.
inline int Unscale(int value, int n) { return value >= 0 ? value / n : -((-value + n - 1) / n); }

// What OpenX11Display settled on: the connection and what its screen offers.
struct X11Start {
  xcb_connection_t* connection = nullptr;
  xcb_screen_t* screen = nullptr;
  int screenNumber = 0;
  xcb_visualid_t visual = 0;
  std::uint8_t depth = 0;
  xcb_colormap_t colormap = 0;  // ours where the visual is not the screen's own, else the screen's
  bool ownColormap = false;
  PixelLayout layout;
  bool shm = false;           // the server takes shared memory (not over ssh, say)
  std::uint8_t xkbEvent = 0;  // XKB's first event
  std::uint32_t maxRequestBytes = 0;
  unsigned int renderVersion = 0;  // RENDER's answers, asked for at the start, read with the first cursor
  unsigned int renderFormats = 0;
  bool render = false;           // colour cursors
  std::uint32_t argbFormat = 0;  // RENDER's ARGB32 picture format
  xcb_atom_t atoms[kAtomCount] = {};
  double option = 0;                    // --scale; 0 when not given
  std::optional<std::string> gdkScale;  // GDK_SCALE as the program started
  WindowSize biggest;
};

// Asks RENDER for its version and picture formats, for colour cursors; the answer is
// read later, with X11ArgbFormat: its 32-bit ARGB format, 0 without RENDER 0.5.
void X11AskForCursorFormats(xcb_connection_t* c, X11Start* start);
std::uint32_t X11ArgbFormat(xcb_connection_t* c, const X11Start& start);

// The clipboard as ICCCM has it, on a window of its own that is never mapped.
struct X11Clipboard {
  xcb_window_t window = 0;
  xcb_timestamp_t time = 0;  // when the program took the clipboard
  std::string utf8;
  std::string latin1;
  bool hasLatin1 = false;
  bool owned = false;
  // Answers given in the current second, per requesting client.
  struct Budget {
    std::int64_t second = 0;
    int answers = 0;
  };
  std::map<std::uint32_t, Budget> budgets;
};

class X11Display : public Display {
 public:
  explicit X11Display(const X11Start& start);
  ~X11Display() override;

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
  xcb_connection_t* C() const { return start_.connection; }
  xcb_atom_t A(X11Atom atom) const { return start_.atoms[atom]; }
  bool Lost() const;

  // x11_windows.cpp
  void DecideScale();
  X11Window* ById(xcb_window_t id) const;
  void Describe(X11Window* w, X11Window* owner);
  bool IsIconic(xcb_window_t id);
  void Activate(X11Window* w);
  std::vector<xcb_atom_t> Supported();
  std::string ManagerName();
  void ReleaseImage(X11Window* w);
  bool AttachImage(X11Window* w);

  // x11_events.cpp
  bool Fill(bool wait);
  xcb_generic_event_t* WaitFor(const std::function<bool(const xcb_generic_event_t*)>& wanted, int milliseconds);
  bool Translate(xcb_generic_event_t* e, DisplayEvent* out);
  bool Pointer(xcb_generic_event_t* e, DisplayEvent* out);
  bool Key(xcb_generic_event_t* e, DisplayEvent* out);
  bool WindowChange(xcb_generic_event_t* e, DisplayEvent* out);
  bool StateChange(xcb_window_t id, DisplayEvent* out);
  void KeyboardEvent(const xcb_generic_event_t* e);
  void StartKeyboard();
  bool KeymapReady();
  bool MotionFollows(xcb_window_t window) const;
  xcb_timestamp_t ServerTime(xcb_window_t window);

  // x11_clipboard.cpp
  bool ClipboardEvent(const xcb_generic_event_t* e);
  void AnswerSelection(const xcb_selection_request_event_t& request);
  bool Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
  bool ConvertMultiple(xcb_window_t requestor, xcb_atom_t property);
  bool WithinBudget(xcb_window_t requestor);
  void HandOverClipboard();

  struct Press {
    X11Window* window = nullptr;
    int rootX = 0, rootY = 0;  // on the screen
    int x = 0, y = 0;          // in the window's pixels, as X gave them
    xcb_timestamp_t time = 0;
    int clicks = 0;
  };
  struct Move {
    X11Window* window = nullptr;
    int pressX = 0, pressY = 0;  // the pointer at the press, on the screen
    int fromX = 0, fromY = 0;    // the window then
  };

  X11Start start_;
  double scale_ = 0;  // the scale the program draws at; 0 until asked for
  std::vector<X11Window*> windows_;
  std::deque<xcb_generic_event_t*> queue_;  // read from the connection, not yet handled
  std::uint32_t lastSequence_ = 0;          // the newest request the server is known to have done
  std::optional<DisplayEvent> pending_;     // reported before anything else
  Press pressed_;
  Press lastClick_;  // the last press, for double-clicks
  Move moving_;
  bool managerMoves_ = false;       // the manager took the drag, and the release was reported
  xcb_timestamp_t userTime_ = 0;    // the last press or key: what activation asks with
  xcb_timestamp_t serverTime_ = 0;  // the last change to our windows' properties
  std::vector<std::uint8_t> keysDown_;
  xkb_context* xkb_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* keyState_ = nullptr;
  std::int32_t keyboard_ = -1;  // the core keyboard's XKB device, read with its map
  std::vector<xcb_cursor_t> cursors_;
  xcb_cursor_t arrow_ = 0;
  xcb_cursor_t current_ = 0;
  std::optional<std::uint32_t> argbFormat_;  // RENDER's ARGB32 picture format, asked for with the first cursor
  X11Clipboard clipboard_;
  bool lostSaid_ = false;
};

}  // namespace j3
