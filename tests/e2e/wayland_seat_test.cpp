// A compositor of the test's own (libwayland's server side, just enough of
// wl_compositor, wl_shm, xdg-shell, wl_seat and, when asked, the viewporter and
// fractional scales) whose seat has only a keyboard when the program starts and gains
// a pointer once the menu is drawn (or loses that seat for a second one that has a
// pointer). That pointer then clicks Exit: the program ends
// with 0 only if it took the pointer that came late. Asked for a scale of 1.5, the
// menu is drawn at 2x and fitted by the viewport to its own size.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server.h>

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <thread>

#include "fractional-scale-v1-server-protocol.h"
#include "resources/dialogs/dialogs.h"
#include "tests/support/processes.h"
#include "tests/tutor/window_test_support.h"
#include "viewporter-server-protocol.h"
#include "win32/dialog_units.h"
#include "xdg-shell-server-protocol.h"

namespace {

// wl_pointer reports buttons by their Linux input event codes, not as 1, 2, 3, so PointerTaken has
// to send this value for a left click.
constexpr std::uint32_t kLeftButton = 0x110;
// Counted once on each side, so a window is 2 * 3 = 6 pixels wider and higher than its dialog
// template in pixels. The size checks at the end of the test add it that way.
constexpr int kFrame = 3;  // the dialog frame drawn around each window

// The environment variable lets the same test run against another build. Set but empty counts as
// unset, and the path compiled in as J3_PROGRAM is used.
std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

// Declared early because the request tables below need handler addresses before the class is
// complete. Handlers that call into the compositor are only declared up here and get their bodies
// after the class.
class LatePointerCompositor;
LatePointerCompositor* Of(wl_resource* resource);

// ---- the compositor's objects: each request taken, few answered ----------------------

void Destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

void Attach(wl_client*, wl_resource* surface, wl_resource* buffer, std::int32_t, std::int32_t);
void Damage(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
// Answers at once instead of waiting for a commit, so a client that paces its drawing by frame
// callbacks is not held up. A callback fires once; destroying it after done gives its id back to
// the client.
void Frame(wl_client* client, wl_resource* surface, std::uint32_t id) {
  wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
  wl_callback_send_done(callback, 0);
  wl_resource_destroy(callback);
  (void)surface;
}
void Region(wl_client*, wl_resource*, wl_resource*) {}
void Commit(wl_client*, wl_resource* surface);
void Transform(wl_client*, wl_resource*, std::int32_t) {}
void Scale(wl_client*, wl_resource*, std::int32_t) {}
void Offset(wl_client*, wl_resource*, std::int32_t, std::int32_t) {}
// The slots are filled by position and must follow the order of the protocol's requests. Damage
// serves both damage and damage_buffer, which take the same arguments, and Region both the opaque
// and the input region. The Offset slot belongs to version 5, above the version 4 announced for
// wl_compositor.
const struct wl_surface_interface kSurface = {Destroy, Attach,    Damage, Frame,  Region, Region,
                                              Commit,  Transform, Scale,  Damage, Offset};

void RegionAdd(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
const struct wl_region_interface kRegion = {Destroy, RegionAdd, RegionAdd};

// Hands the compositor's user data, the LatePointerCompositor, on to the new surface. Commit
// relies on this: Of(surface) would yield null if the data were not passed along here.
void CreateSurface(wl_client* client, wl_resource* compositor, std::uint32_t id) {
  wl_resource* surface = wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(compositor), id);
  wl_resource_set_implementation(surface, &kSurface, wl_resource_get_user_data(compositor), nullptr);
}
void CreateRegion(wl_client* client, wl_resource* compositor, std::uint32_t id) {
  wl_resource* region = wl_resource_create(client, &wl_region_interface, 1, id);
  wl_resource_set_implementation(region, &kRegion, nullptr, nullptr);
  (void)compositor;
}
const struct wl_compositor_interface kCompositor = {CreateSurface, CreateRegion};

// The size of the largest buffer made (a window's, not a cursor's), and the largest
// size a viewport gave one.
std::atomic<int> gBufferWidth{0}, gBufferHeight{0}, gDestinationWidth{0}, gDestinationHeight{0};

const struct wl_buffer_interface kBuffer = {Destroy};
// Only the width decides which buffer counts as largest, and the height is stored along with it:
// after a window 400 wide, a cursor of 32 x 32 changes nothing. The server's thread writes these
// values and the test reads them after the program has run, hence the atomics.
void CreateBuffer(wl_client* client, wl_resource*, std::uint32_t id, std::int32_t, std::int32_t width,
                  std::int32_t height, std::int32_t, std::uint32_t) {
  if (width > gBufferWidth) {
    gBufferWidth = width;
    gBufferHeight = height;
  }
  wl_resource* buffer = wl_resource_create(client, &wl_buffer_interface, 1, id);
  wl_resource_set_implementation(buffer, &kBuffer, nullptr, nullptr);
}
void Resize(wl_client*, wl_resource*, std::int32_t) {}
const struct wl_shm_pool_interface kPool = {CreateBuffer, Destroy, Resize};
// The descriptor that arrives with the request belongs to this handler, so it must be closed here
// or each pool would leave one open in the test process.
void CreatePool(wl_client* client, wl_resource*, std::uint32_t id, std::int32_t fd, std::int32_t) {
  close(fd);  // the pixels are not looked at
  wl_resource* pool = wl_resource_create(client, &wl_shm_pool_interface, 1, id);
  wl_resource_set_implementation(pool, &kPool, nullptr, nullptr);
}
const struct wl_shm_interface kShm = {CreatePool};

void SetParent(wl_client*, wl_resource*, wl_resource*) {}
void SetText(wl_client*, wl_resource*, const char*) {}
void WindowMenu(wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::int32_t, std::int32_t) {}
void Move(wl_client*, wl_resource*, wl_resource*, std::uint32_t) {}
void ResizeToplevel(wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::uint32_t) {}
void Size(wl_client*, wl_resource*, std::int32_t, std::int32_t) {}
void Plain(wl_client*, wl_resource*) {}
void Fullscreen(wl_client*, wl_resource*, wl_resource*) {}
// Filled by position as well. SetText stands for title and app id, Size for the largest and
// smallest size, and Plain for the requests without arguments (maximize and its undoing, leaving
// fullscreen, minimize).
const struct xdg_toplevel_interface kToplevel = {Destroy, SetParent,      SetText, SetText, WindowMenu,
                                                 Move,    ResizeToplevel, Size,    Size,    Plain,
                                                 Plain,   Fullscreen,     Plain,   Plain};

void GetToplevel(wl_client* client, wl_resource* xdg, std::uint32_t id);
void GetPopup(wl_client*, wl_resource*, std::uint32_t, wl_resource*, wl_resource*) {}
void Geometry(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void Ack(wl_client*, wl_resource*, std::uint32_t) {}
const struct xdg_surface_interface kXdgSurface = {Destroy, GetToplevel, GetPopup, Geometry, Ack};

void Positioner(wl_client*, wl_resource*, std::uint32_t) {}
// The wl_surface becomes the user data of the xdg_surface, the link GetToplevel follows back.
// Nothing is recorded in the surface's state yet; that happens once the client asks for a
// toplevel.
void GetXdgSurface(wl_client* client, wl_resource* shell, std::uint32_t id, wl_resource* surface) {
  wl_resource* xdg = wl_resource_create(client, &xdg_surface_interface, wl_resource_get_version(shell), id);
  wl_resource_set_implementation(xdg, &kXdgSurface, surface, nullptr);
}
void Pong(wl_client*, wl_resource*, std::uint32_t) {}
const struct xdg_wm_base_interface kShell = {Destroy, Positioner, GetXdgSurface, Pong};

void SetCursor(wl_client*, wl_resource*, std::uint32_t, wl_resource*, std::int32_t, std::int32_t) {}
const struct wl_pointer_interface kPointer = {SetCursor, Destroy};
const struct wl_keyboard_interface kKeyboard = {Destroy};
void GetPointer(wl_client* client, wl_resource* seat, std::uint32_t id);
void GetKeyboard(wl_client* client, wl_resource* seat, std::uint32_t id) {
  wl_resource* keyboard = wl_resource_create(client, &wl_keyboard_interface, wl_resource_get_version(seat), id);
  wl_resource_set_implementation(keyboard, &kKeyboard, nullptr, nullptr);
}
// Neither seat below announces touch, so a client that goes by the capabilities has no reason to
// send this.
void GetTouch(wl_client*, wl_resource*, std::uint32_t) {}
const struct wl_seat_interface kSeat = {GetPointer, GetKeyboard, GetTouch, Destroy};

void SetSource(wl_client*, wl_resource*, wl_fixed_t, wl_fixed_t, wl_fixed_t, wl_fixed_t) {}
// Keeps the widest destination, as CreateBuffer does for buffers. Since the comparison starts from
// 0, the protocol's -1, which takes a destination back, is passed over too.
void SetDestination(wl_client*, wl_resource*, std::int32_t width, std::int32_t height) {
  if (width <= gDestinationWidth) return;  // a cursor's, smaller than any window's
  gDestinationWidth = width;
  gDestinationHeight = height;
}
const struct wp_viewport_interface kViewport = {Destroy, SetSource, SetDestination};
void GetViewport(wl_client* client, wl_resource*, std::uint32_t id, wl_resource*) {
  wl_resource* viewport = wl_resource_create(client, &wp_viewport_interface, 1, id);
  wl_resource_set_implementation(viewport, &kViewport, nullptr, nullptr);
}
const struct wp_viewporter_interface kViewporter = {Destroy, GetViewport};

// The protocol sends the scale as a number of 120ths: 180 / 120 = 1.5. It has to agree with the
// scale in the FractionalScale150 case, from which the expected buffer size is worked out.
constexpr std::uint32_t kScale120 = 180;  // 1.5
const struct wp_fractional_scale_v1_interface kFractionalScale = {Destroy};
// The preferred scale goes out as soon as the object exists, without waiting for the surface to be
// mapped, so the client can learn it before it draws its first buffer.
void GetFractionalScale(wl_client* client, wl_resource*, std::uint32_t id, wl_resource*) {
  wl_resource* scale = wl_resource_create(client, &wp_fractional_scale_v1_interface, 1, id);
  wl_resource_set_implementation(scale, &kFractionalScale, nullptr, nullptr);
  wp_fractional_scale_v1_send_preferred_scale(scale, kScale120);
}
const struct wp_fractional_scale_manager_v1_interface kFractionalScales = {Destroy, GetFractionalScale};

// ---- the compositor ----------------------------------------------------------------

class LatePointerCompositor {
 public:
  // fractional: the viewporter and a preferred scale of 1.5. newSeat: the pointer comes
  // with a second seat, as the first (keyboard only) goes away.
  // breakOff: once the menu is drawn, the compositor ends the connection instead,
  // with a protocol error or by hanging up.
  enum class BreakOff { Never, ProtocolError, HangUp };

  // Sets up the globals and the socket first and starts the thread last, so the display is never
  // used from two threads during the setup. Each early return leaves the thread unstarted, which
  // is how ready() comes to report a failure.
  LatePointerCompositor(bool fractional, bool newSeat, BreakOff breakOff = BreakOff::Never)
      : newSeat_(newSeat), breakOff_(breakOff) {
    char folder[] = "/tmp/j3-late-pointer-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    // Being absolute, this path can be given as WAYLAND_DISPLAY directly, and the socket need not
    // lie in the program's XDG_RUNTIME_DIR.
    path_ = folder_ + "/socket";
    // The server side's own notes (a client it ends) are not the test's output.
    wl_log_set_handler_server([](const char*, va_list) {});
    display_ = wl_display_create();
    wl_global_create(display_, &wl_compositor_interface, 4, this, BindCompositor);
    wl_global_create(display_, &wl_shm_interface, 1, this, BindShm);
    wl_global_create(display_, &xdg_wm_base_interface, 1, this, BindShell);
    // Version 5 is needed because PointerTaken sends wl_pointer frame events, which exist from
    // that version on. The global is kept so that Drawn can take it away when the pointer is to
    // come with a second seat.
    seatGlobal_ = wl_global_create(display_, &wl_seat_interface, 5, this, BindSeat);
    if (fractional) {
      wl_global_create(display_, &wp_viewporter_interface, 1, this, BindViewporter);
      wl_global_create(display_, &wp_fractional_scale_manager_v1_interface, 1, this, BindFractionalScales);
    }
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds, so the zero left by address{} still ends
    // the string.
    path_.copy(address.sun_path, sizeof address.sun_path - 1);
    // Once wl_display_add_socket_fd succeeds the display owns the listener and closes it when
    // destroyed. Up to then it is closed here by hand.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0 ||
        wl_display_add_socket_fd(display_, listener) != 0) {
      close(listener);
      return;
    }
    // From here on the request handlers and the Bind functions run on this thread. The wait of 50
    // ms bounds how long the destructor waits for done_ to be noticed. Events are only queued by
    // the send calls, so without the flush after each round the client might not get them.
    thread_ = std::thread([this] {
      wl_event_loop* loop = wl_display_get_event_loop(display_);
      while (!done_) {
        wl_event_loop_dispatch(loop, 50);
        wl_display_flush_clients(display_);
      }
    });
  }
  // The thread must be joined before the display is touched, because libwayland's server objects
  // are not meant for use from two threads at once. Clients go before the display they belong to,
  // and the socket's file before its folder, as rmdir takes only an empty one.
  ~LatePointerCompositor() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    if (display_ != nullptr) {
      wl_display_destroy_clients(display_);
      wl_display_destroy(display_);
    }
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  bool ready() const { return thread_.joinable(); }
  const std::string& path() const { return path_; }
  bool pointerAdded() const { return pointerAdded_; }

  // The first toplevel drawn is the menu: now the seat gains its pointer.
  void Drawn(wl_resource* surface) {
    // menu_ also marks that this has run, so later frames and other windows change nothing. While
    // the client has not bound the first seat the drawing is not counted, and a later commit with
    // a buffer gets another chance.
    if (menu_ != nullptr || seat_ == nullptr) return;
    menu_ = surface;
    if (breakOff_ == BreakOff::ProtocolError) {
      wl_resource_post_error(surface, 0, "a compositor that breaks off");
      return;
    }
    if (breakOff_ == BreakOff::HangUp) {
      // Not inside the client's own request: once the loop is idle.
      client_ = wl_resource_get_client(surface);
      // Commit is still running for this client and goes on using the surface's state after Drawn
      // returns, so the client must outlive the request. The lambda captures nothing, as a C
      // callback requires, and finds the client through client_.
      wl_event_loop_add_idle(
          wl_display_get_event_loop(display_),
          [](void* data) { wl_client_destroy(static_cast<LatePointerCompositor*>(data)->client_); }, this);
      return;
    }
    if (newSeat_) {
      // Removing the global tells the client that the first seat is gone; the new global arrives
      // under a new name and the client has to bind it itself. Only then does BindSeatWithPointer
      // announce the pointer.
      wl_global_destroy(seatGlobal_);
      seatGlobal_ = wl_global_create(display_, &wl_seat_interface, 5, this, BindSeatWithPointer);
      return;
    }
    // The event carries the whole set of capabilities, not the change. Sending the pointer alone
    // would say that the keyboard had gone.
    wl_seat_send_capabilities(seat_, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
  }
  // The program took the pointer: it enters the menu over Exit and clicks.
  void PointerTaken(wl_resource* pointer) {
    // Reached from GetPointer, on the server's thread. The pointer is announced only after Drawn
    // has stored menu_, so the surface to enter is known by now. The flag is atomic because the
    // test reads it from its own thread.
    pointerAdded_ = true;
    const POINT exit = ControlCentre(MAINDLG, IDC_MENU_EXIT);
    // Enter has to come first: the motion and button events name no surface and apply to the one
    // entered. Coordinates are relative to the surface and in 24.8 fixed point, so 100 is sent as
    // 25600.
    wl_pointer_send_enter(pointer, Serial(), menu_, wl_fixed_from_int(exit.x), wl_fixed_from_int(exit.y));
    wl_pointer_send_frame(pointer);
    wl_pointer_send_motion(pointer, 10, wl_fixed_from_int(exit.x), wl_fixed_from_int(exit.y));
    wl_pointer_send_frame(pointer);
    // The times are in milliseconds and must not run backwards: motion at 10, press at 20, release
    // at 80, which makes a click of 60 ms. Each step is closed by its own frame, so the client
    // handles them one after the other.
    wl_pointer_send_button(pointer, Serial(), 20, kLeftButton, WL_POINTER_BUTTON_STATE_PRESSED);
    wl_pointer_send_frame(pointer);
    wl_pointer_send_button(pointer, Serial(), 80, kLeftButton, WL_POINTER_BUTTON_STATE_RELEASED);
    wl_pointer_send_frame(pointer);
  }
  // A toplevel's first commit asks for its configure.
  void Configure(wl_resource* xdg, wl_resource* toplevel) {
    wl_array states;
    wl_array_init(&states);
    // A size of 0 x 0 leaves the choice to the client, so the menu comes at its own size, the one
    // the test compares with. The empty array means no state such as maximized or activated.
    xdg_toplevel_send_configure(toplevel, 0, 0, &states);
    wl_array_release(&states);
    // Must follow the toplevel's configure: this event closes the set, and its serial is what the
    // client acknowledges before it may attach a buffer.
    xdg_surface_send_configure(xdg, Serial());
  }
  std::uint32_t Serial() { return wl_display_next_serial(display_); }

 private:
  // The Bind functions share one pattern: data is the compositor given to wl_global_create and
  // becomes the resource's user data. Here it travels on to the surfaces through CreateSurface; on
  // a seat, GetPointer reads it.
  static void BindCompositor(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kCompositor, data, nullptr);
  }
  static void BindShm(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wl_shm_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kShm, data, nullptr);
    wl_shm_send_format(r, WL_SHM_FORMAT_ARGB8888);
    wl_shm_send_format(r, WL_SHM_FORMAT_XRGB8888);
  }
  static void BindShell(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource* r = wl_resource_create(client, &xdg_wm_base_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kShell, data, nullptr);
  }
  static void BindViewporter(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wp_viewporter_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kViewporter, data, nullptr);
  }
  static void BindFractionalScales(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource* r =
        wl_resource_create(client, &wp_fractional_scale_manager_v1_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kFractionalScales, data, nullptr);
  }
  // Remembering the seat is what arms Drawn, and it is the object that later receives the added
  // pointer capability.
  static void BindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    auto* self = static_cast<LatePointerCompositor*>(data);
    wl_resource* r = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kSeat, data, nullptr);
    self->seat_ = r;
    wl_seat_send_capabilities(r, WL_SEAT_CAPABILITY_KEYBOARD);  // no pointer yet
    if (version >= WL_SEAT_NAME_SINCE_VERSION) wl_seat_send_name(r, "seat0");
  }

  // Leaves seat_ alone, since Drawn has done its work by the time this global exists. The request
  // for a pointer reaches the compositor through the new seat's own user data.
  static void BindSeatWithPointer(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kSeat, data, nullptr);
    wl_seat_send_capabilities(r, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
  }

  bool newSeat_;
  BreakOff breakOff_;
  // Set only for HangUp, to carry the client from Drawn to the idle callback.
  wl_client* client_ = nullptr;
  wl_global* seatGlobal_ = nullptr;
  wl_display* display_ = nullptr;
  std::string folder_;
  std::string path_;
  std::thread thread_;
  // Written by the destructor on the test's thread and read by the server's loop; pointerAdded_
  // goes the other way.
  std::atomic<bool> done_{false};
  std::atomic<bool> pointerAdded_{false};
  wl_resource* seat_ = nullptr;
  wl_resource* menu_ = nullptr;
};

// The surfaces' user data is the compositor (set by create_surface from the
// compositor's); an xdg_surface's is its wl_surface; a toplevel's its xdg_surface.
LatePointerCompositor* Of(wl_resource* resource) {
  return static_cast<LatePointerCompositor*>(wl_resource_get_user_data(resource));
}

// What the requests have said about one wl_surface so far. buffer is the one attached but not yet
// committed; xdg and toplevel stay null for a surface that is no window, such as a cursor's.
struct SurfaceState {
  wl_resource* buffer = nullptr;
  wl_resource* xdg = nullptr;
  wl_resource* toplevel = nullptr;
  bool configured = false;
};
std::vector<std::pair<wl_resource*, SurfaceState>> gSurfaces;  // touched by the server's thread only

// Finds the surface's entry or appends an empty one. Appending can move the whole vector, so a
// returned reference holds only until the next call with a new surface; callers here fetch one and
// make no second call while using it.
SurfaceState& StateOf(wl_resource* surface) {
  for (auto& [s, state] : gSurfaces)
    if (s == surface) return state;
  gSurfaces.push_back({surface, {}});
  return gSurfaces.back().second;
}

void Attach(wl_client*, wl_resource* surface, wl_resource* buffer, std::int32_t, std::int32_t) {
  StateOf(surface).buffer = buffer;
}

// A window passes through here twice before it counts as drawn. Its first commit, with no buffer,
// brings the configure; the next, with a buffer, reaches Drawn. A cursor's surface has a buffer
// but no toplevel, so its buffer is just released.
void Commit(wl_client*, wl_resource* surface) {
  SurfaceState& state = StateOf(surface);
  if (state.toplevel != nullptr && !state.configured) {
    state.configured = true;
    Of(surface)->Configure(state.xdg, state.toplevel);
  }
  if (state.buffer != nullptr) {
    // The pixels are never read, so the client may have its buffer back at once.
    wl_buffer_send_release(state.buffer);
    if (state.toplevel != nullptr) Of(surface)->Drawn(surface);
    // A buffer is used up by one commit. Without this, a later commit with nothing newly attached
    // would release the same buffer again.
    state.buffer = nullptr;
  }
}

// Follows the chain from the xdg_surface to its wl_surface and records both objects there. From
// then on Commit treats the surface as a window and owes it a configure.
void GetToplevel(wl_client* client, wl_resource* xdg, std::uint32_t id) {
  wl_resource* toplevel = wl_resource_create(client, &xdg_toplevel_interface, wl_resource_get_version(xdg), id);
  wl_resource_set_implementation(toplevel, &kToplevel, xdg, nullptr);
  auto* surface = static_cast<wl_resource*>(wl_resource_get_user_data(xdg));
  SurfaceState& state = StateOf(surface);
  state.xdg = xdg;
  state.toplevel = toplevel;
}

void GetPointer(wl_client* client, wl_resource* seat, std::uint32_t id) {
  wl_resource* pointer = wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(seat), id);
  wl_resource_set_implementation(pointer, &kPointer, nullptr, nullptr);
  Of(seat)->PointerTaken(pointer);
}

struct CompositorCase {
  const char* name;
  bool fractional;
  bool newSeat;
  double scale;  // what the menu's buffer is drawn at
};

class OwnCompositor : public ::testing::TestWithParam<CompositorCase> {};

TEST_P(OwnCompositor, APointerAddedAfterTheStartClicksExit) {
  // The sizes are global and only ever grow, so they are cleared for each case; otherwise the 1.5
  // case's larger buffer could stand in for that of a case run after it.
  gBufferWidth = gBufferHeight = gDestinationWidth = gDestinationHeight = 0;
  LatePointerCompositor compositor(GetParam().fractional, GetParam().newSeat);
  ASSERT_TRUE(compositor.ready());
  char runtime[] = "/tmp/j3-late-pointer-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  const CommandResult run = RunCommand(
      {Program()}, {"WAYLAND_DISPLAY=" + compositor.path(), "XDG_RUNTIME_DIR=" + std::string(runtime), "DISPLAY"},
      Milliseconds(20000));
  rmdir(runtime);
  // Checked without stopping, ahead of the check for the end, so a failure tells a pointer that
  // was never taken from a click that had no effect.
  EXPECT_TRUE(compositor.pointerAdded()) << "the program never took the pointer that came after its start";
  ASSERT_TRUE(run.finished) << "the click of the late pointer on Exit did not end the program";
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const int w = j3::DialogUnitsToPixelsX(MAINDLG.cx) + 2 * kFrame;
  const int h = j3::DialogUnitsToPixelsY(MAINDLG.cy) + 2 * kFrame;
  // Laid out at the scale and drawn one for one into the buffer, the size rounded.
  EXPECT_EQ(gBufferWidth, static_cast<int>(std::floor(w * GetParam().scale + 0.5)));
  // Adding 0.5 before floor rounds halves up: a height of 101 at 1.5 is 151.5 and is expected as
  // 152.
  EXPECT_EQ(gBufferHeight, static_cast<int>(std::floor(h * GetParam().scale + 0.5)));
  if (GetParam().fractional) {
    // The viewport must bring the larger buffer back to the unscaled size: a window 300 wide has a
    // buffer of 450 and a destination of 300.
    EXPECT_EQ(gDestinationWidth, w);
    EXPECT_EQ(gDestinationHeight, h);
  }
}

INSTANTIATE_TEST_SUITE_P(Compositors, OwnCompositor,
                         ::testing::Values(CompositorCase{"Plain", false, false, 1},
                                           CompositorCase{"PointerOnASecondSeat", false, true, 1},
                                           CompositorCase{"FractionalScale150", true, false, 1.5}),
                         [](const auto& param) { return std::string(param.param.name); });

struct BreakOffCase {
  const char* name;
  LatePointerCompositor::BreakOff breakOff;
};

class CompositorBreaksOff : public ::testing::TestWithParam<BreakOffCase> {};

// A compositor that ends the connection with the menu open ends the program with one
// line and exit 1, whether it says why (a protocol error) or just hangs up.
TEST_P(CompositorBreaksOff, TheProgramEndsWithOneLineAndExit1) {
  // Neither a fractional scale nor a second seat: Drawn returns at the break before any pointer is
  // announced, so no click can end the program first.
  LatePointerCompositor compositor(false, false, GetParam().breakOff);
  ASSERT_TRUE(compositor.ready());
  char runtime[] = "/tmp/j3-late-pointer-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  const CommandResult run = RunCommand(
      {Program()}, {"WAYLAND_DISPLAY=" + compositor.path(), "XDG_RUNTIME_DIR=" + std::string(runtime), "DISPLAY"},
      Milliseconds(20000));
  rmdir(runtime);
  ASSERT_TRUE(run.finished) << "the program ran on without its connection";
  EXPECT_EQ(run.exitCode, 1);
  // The whole error output is compared, newline included, so any further message from the program
  // or its libraries fails the test.
  EXPECT_EQ(run.err, "j3-tense: the display was lost\n");
}

INSTANTIATE_TEST_SUITE_P(Endings, CompositorBreaksOff,
                         ::testing::Values(BreakOffCase{"ProtocolError",
                                                        LatePointerCompositor::BreakOff::ProtocolError},
                                           BreakOffCase{"HangUp", LatePointerCompositor::BreakOff::HangUp}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
