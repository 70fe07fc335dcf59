// Inside the wayland driver: the records of the connection, its outputs, seats and
// windows, and the driver class, whose members are defined by concern: the
// connection and its wait (wayland_display.cpp), windows and their pixels
// (wayland_windows.cpp), seats, pointer and keys (wayland_input.cpp), cursors
// (wayland_cursors.cpp) and the clipboard (wayland_clipboard.cpp).
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/wayland/shm_buffer.h"
#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace j3 {

class WaylandDisplay;

struct WaylandOutput {
  WaylandDisplay* display = nullptr;
  wl_output* output = nullptr;
  std::uint32_t name = 0;  // the registry's
  int scale = 1;
};

struct WaylandWindow {
  WaylandDisplay* display = nullptr;
  WaylandWindow* owner = nullptr;
  wl_surface* surface = nullptr;
  xdg_surface* xdg = nullptr;
  xdg_toplevel* toplevel = nullptr;
  wp_viewport* viewport = nullptr;
  wp_fractional_scale_v1* fractional = nullptr;
  int w = 0;  // the framebuffer's size, in buffer pixels: the program draws at the scale
  int h = 0;
  std::vector<std::uint32_t> pixels;                // the framebuffer, one for one with the buffers
  std::vector<WaylandOutput*> outputs;              // the outputs it is shown on
  int preferred120 = 0;                             // the compositor's preferred scale in 120ths; 0 when not said
  double drawn = 1;                                 // the scale its pixels are drawn at (made or last resized at)
  int scale = 1;                                    // buffer pixels for one of the surface's (1 when fractional)
  int surfaceW = 0, surfaceH = 0;                   // its size on the compositor's grid
  std::vector<std::unique_ptr<ShmBuffer>> buffers;  // at scale; the compositor holds some of them
  std::vector<std::unique_ptr<ShmBuffer>> retired;  // at an old scale, freed as the compositor lets go
  std::vector<DisplayRect> unpresented;             // presented while no buffer could take it
  bool shown = false;
  bool configured = false;  // the compositor has configured it: its buffers may be attached
};

struct WaylandSeat {
  WaylandDisplay* display = nullptr;
  wl_seat* seat = nullptr;
  std::uint32_t name = 0;  // the registry's
  wl_pointer* pointer = nullptr;
  wl_keyboard* keyboard = nullptr;
  wl_data_device* dataDevice = nullptr;
  wl_data_offer* selectionOffer = nullptr;  // other programs' offers, held until replaced
  wl_data_offer* dragOffer = nullptr;
  wl_surface* cursorSurface = nullptr;
  wp_viewport* cursorViewport = nullptr;  // fits a cursor drawn at a fractional scale to its size
  // The pointer.
  WaylandWindow* pointerOn = nullptr;
  std::uint32_t enterSerial = 0;
  int x = 0, y = 0;  // in the window's pixels
  bool buttonDown = false;
  WaylandWindow* pressedOn = nullptr;
  std::uint32_t pressSerial = 0;
  std::uint32_t pressMs = 0;
  int pressX = 0, pressY = 0;
  bool pressCannotPair = false;  // the last press ends a double-click or began a move
  // Since the compositor took the pointer to move a window: its release was already
  // reported, and if the compositor passes it on after all it is not reported again.
  bool releaseReported = false;
  // The keyboard.
  WaylandWindow* keyboardOn = nullptr;
  xkb_keymap* keymap = nullptr;
  xkb_state* state = nullptr;
  int repeatRate = 25;  // keys a second; 0: no repeat
  int repeatDelay = 600;
  std::uint32_t repeatKey = 0;  // evdev code of the held key that repeats; 0 when none
  std::int64_t repeatAt = 0;    // when it repeats next, on the monotonic clock, in ms
};

// An activation asked for a window: the compositor hands a token back, which then
// activates the window (a token for a window since closed is dropped).
struct WaylandActivation {
  WaylandDisplay* display = nullptr;
  xdg_activation_token_v1* token = nullptr;
  WaylandWindow* window = nullptr;
};

struct WaylandCursor {
  std::vector<std::uint32_t> argb;  // empty for the arrow, which comes from the cursor theme
  int w = 0, h = 0;
  int hotX = 0, hotY = 0;
  double drawnAt = 1;                             // the program's scale when it drew argb
  std::vector<std::unique_ptr<ShmBuffer>> drawn;  // one per scale it was shown at
};

struct WaylandGlobals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_data_device_manager* dataDevices = nullptr;
  wp_viewporter* viewporter = nullptr;
  wp_fractional_scale_manager_v1* fractionalScale = nullptr;
  xdg_activation_v1* activation = nullptr;
  bool minimizeAnswered = false;  // the shell said (xdg-shell 5) whether it can minimise
  bool canMinimize = false;
};

class WaylandDisplay : public Display {
 public:
  WaylandDisplay(wl_display* connection, double askedScale);
  ~WaylandDisplay() override;

  // wayland_display.cpp: the start, the compositor's first answers within a deadline.
  bool Start(std::string* error);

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
  bool resizeWindow(DisplayWindow* window, int w, int h) override;

  // ---- for the listeners ----
  // wayland_display.cpp
  void Queue(const DisplayEvent& event) { events_.push_back(event); }
  void QueueFirst(const DisplayEvent& event) { events_.push_front(event); }
  void AddGlobal(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
  void RemoveGlobal(std::uint32_t name);
  void Answered() {
    answered_ = true;
    wl_callback_destroy(sync_);
    sync_ = nullptr;
  }
  const WaylandGlobals& Globals() const { return globals_; }
  void SetMinimizeAnswer(bool can) {
    globals_.minimizeAnswered = true;
    globals_.canMinimize = can;
  }
  // wayland_windows.cpp
  WaylandWindow* WindowOf(wl_surface* surface) const;
  void Configured(WaylandWindow* w);
  void UpdateScale(WaylandWindow* w);  // it entered or left an output
  void Told(WaylandWindow* w);         // the compositor told its preferred scale
  void BufferReleased(ShmBuffer* buffer);
  void ForgetOutput(WaylandOutput* output);
  void OutputChanged();
  // wayland_input.cpp
  void SeatCapabilities(WaylandSeat* seat, std::uint32_t capabilities);
  void PointerEnter(WaylandSeat* seat, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  void PointerLeave(WaylandSeat* seat);
  void PointerMotion(WaylandSeat* seat, wl_fixed_t x, wl_fixed_t y);
  void PointerButton(WaylandSeat* seat, std::uint32_t serial, std::uint32_t ms, std::uint32_t button,
                     std::uint32_t state);
  void Keymap(WaylandSeat* seat, std::uint32_t format, int fd, std::uint32_t size);
  void KeyboardEnter(WaylandSeat* seat, std::uint32_t serial, wl_surface* surface);
  void KeyboardLeave(WaylandSeat* seat);
  void Key(WaylandSeat* seat, std::uint32_t serial, std::uint32_t key, std::uint32_t state);
  void Modifiers(WaylandSeat* seat, std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                 std::uint32_t group);
  void InputSerial(WaylandSeat* seat, std::uint32_t serial) {
    lastSeat_ = seat;
    lastSerial_ = serial;
  }
  // wayland_cursors.cpp
  void ShowCursor(WaylandSeat* seat);
  // wayland_clipboard.cpp
  void SendClipboard(wl_data_source* source, int fd);
  void ClipboardCancelled(wl_data_source* source);
  void Activate(WaylandActivation* activation, const char* token);

 private:
  // wayland_display.cpp
  enum class Wait { Events, Nothing, Lost };
  Wait Pump(int timeoutMs);
  bool Roundtrip(int deadlineMs);
  void Lose();
  // wayland_windows.cpp
  void Close(WaylandWindow* w);
  static int ScaleFor(const WaylandWindow* w);
  static bool Fractional(const WaylandWindow* w);  // drawn at a scale between whole ones: through a viewport
  double CompositorScale() const;
  void FollowCompositor();
  ShmBuffer* FreeBuffer(WaylandWindow* w);
  void DrawInto(const WaylandWindow* w, ShmBuffer* buffer, const DisplayRect& rect) const;
  // wayland_input.cpp
  void AddSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version);
  void ReleasePointer(WaylandSeat* seat);
  void ReleaseKeyboard(WaylandSeat* seat);
  void RemoveSeat(WaylandSeat* seat);
  void ForgetWindow(WaylandWindow* w);
  int RepeatTimeout() const;
  void RepeatKeys();
  DisplayEvent KeyEvent(WaylandSeat* seat, std::uint32_t key, bool repeat) const;
  // wayland_cursors.cpp
  struct CursorShown {
    wl_buffer* buffer = nullptr;
    int width = 0, height = 0;  // in buffer pixels
    int hotX = 0, hotY = 0;     // on the surface's grid
    int bufferScale = 1;
    int destinationW = -1, destinationH = -1;  // the viewport's, on the surface's grid; -1: none
  };
  CursorShown CursorPicture(WaylandCursor* cursor, double scale);
  // wayland_clipboard.cpp
  void ReleaseClipboard();

  wl_display* connection_;
  wl_registry* registry_ = nullptr;
  WaylandGlobals globals_;
  xkb_context* xkb_ = nullptr;
  double askedScale_;  // --scale or GDK_SCALE; 0: the compositor's
  double scale_ = 0;   // the scale the program draws at, decided at its first window; 0 until then
  int told120_ = 0;    // the preferred scale the compositor last told of a surface, in 120ths; 0: none
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
  std::vector<std::unique_ptr<WaylandSeat>> seats_;
  std::vector<WaylandWindow*> windows_;
  std::vector<std::unique_ptr<WaylandActivation>> activations_;
  std::deque<DisplayEvent> events_;
  wl_callback* sync_ = nullptr;  // the start's sync, until it comes back
  bool answered_ = false;
  bool lost_ = false;
  std::string lostWhy_;
  // The serial of the latest press or key, for what the compositor grants only to
  // a client the user just used: activation, the clipboard.
  WaylandSeat* lastSeat_ = nullptr;
  std::uint32_t lastSerial_ = 0;
  std::vector<std::unique_ptr<WaylandCursor>> cursors_;
  std::unique_ptr<WaylandCursor> arrow_;
  WaylandCursor* current_ = nullptr;
  struct wl_cursor_theme* theme_ = nullptr;
  int themeScale_ = 0;
  wl_data_source* clipboard_ = nullptr;
  std::string clipboardText_;
};

// wayland_clipboard.cpp: a seat's data device (its data, the seat), which holds each
// offer of other programs until another takes its place.
extern const wl_data_device_listener kDataDevice;

inline WaylandWindow* Ours(DisplayWindow* window) { return reinterpret_cast<WaylandWindow*>(window); }
inline DisplayWindow* Handle(WaylandWindow* window) { return reinterpret_cast<DisplayWindow*>(window); }

}  // namespace j3
