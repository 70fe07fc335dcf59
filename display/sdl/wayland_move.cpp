/*
 * Tracks the left button through a second binding of the seat and turns a held press into a move
 * request to the compositor. WatchWaylandPointer sets up registry, seat and pointer once, in that
 * order, and their listeners record what they hear in gWatch. After that setup the queue is
 * dispatched only in BeginWaylandMove, so pointer events wait there until it drains them and then
 * reads held and pressSerial.
 */
#include "display/sdl/wayland_move.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace j3 {

namespace {

constexpr std::uint32_t kLeftButton = 0x110;  // BTN_LEFT of <linux/input-event-codes.h>
// Requests are numbered from 0 in the order of the protocol: destroy, set_parent, set_title,
// set_app_id, show_window_menu, move, which makes move 5.
constexpr std::uint32_t kToplevelMove = 5;    // xdg_toplevel's request "move" (seat, serial)

struct Watch {
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_registry* registry = nullptr;
  wl_seat* seat = nullptr;
  wl_pointer* pointer = nullptr;
  std::uint32_t pressSerial = 0;
  bool held = false;
};
Watch gWatch;

void Enter(void*, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {}
// During a move the compositor takes the pointer from the surface, so the release may not be
// delivered here; leaving clears the press instead.
void Leave(void*, wl_pointer*, std::uint32_t, wl_surface*) { gWatch.held = false; }
void Motion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void Button(void*, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button, std::uint32_t state) {
  if (button != kLeftButton) return;
  gWatch.held = state == WL_POINTER_BUTTON_STATE_PRESSED;
  if (gWatch.held) gWatch.pressSerial = serial;
}
void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void Frame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, std::uint32_t) {}
void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void AxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
// libwayland aborts the program when an event arrives whose listener entry is null, so even the
// events of no interest have an empty function.
const wl_pointer_listener kPointer = {Enter, Leave,      Motion,   Button,       Axis,
                                      Frame, AxisSource, AxisStop, AxisDiscrete, AxisValue120};

void Capabilities(void*, wl_seat* seat, std::uint32_t capabilities) {
  // A seat may announce its capabilities more than once; the first pointer is kept and no second
  // one is made.
  if ((capabilities & WL_SEAT_CAPABILITY_POINTER) == 0 || gWatch.pointer != nullptr) return;
  gWatch.pointer = wl_seat_get_pointer(seat);
  wl_pointer_add_listener(gWatch.pointer, &kPointer, nullptr);
}
void Name(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeat = {Capabilities, Name};

void Global(void*, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  if (gWatch.seat != nullptr || std::strcmp(interface, wl_seat_interface.name) != 0) return;
  // Version 5: the pointer events up to axis_discrete, each listened to above.
  const std::uint32_t bound = version < 5 ? version : 5;
  // Binding above the offered version is a protocol error: an offer of 8 is bound at 5, an offer
  // of 3 at 3.
  gWatch.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, bound));
  wl_seat_add_listener(gWatch.seat, &kSeat, nullptr);
}
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemove};

bool WaylandOf(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return window != nullptr && SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == SDL_SYSWM_WAYLAND;
}

}  // namespace

// The descriptor stays the connection's own, so the caller may wait on it but must not close it.
int WaylandConnectionOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!WaylandOf(window, &info)) return -1;
  return wl_display_get_fd(info.info.wl.display);
}

bool WatchWaylandPointer(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!WaylandOf(window, &info)) return false;
  // The setup runs once for the process; later calls, for whichever window, only report whether it
  // found a pointer.
  if (gWatch.display != nullptr) return gWatch.pointer != nullptr;
  gWatch.display = info.info.wl.display;
  // Our own queue, so that SDL's dispatch never runs our listeners nor we its own.
  gWatch.queue = wl_display_create_queue(gWatch.display);
  // A new proxy inherits the queue of the one it is made from. The wrapper carries our queue
  // without changing the display's own, and registry, seat and pointer then all land on ours.
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(gWatch.display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), gWatch.queue);
  gWatch.registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  wl_registry_add_listener(gWatch.registry, &kRegistry, nullptr);
  // Two round trips, because the seat is bound only while the first is dispatched and its
  // capabilities can arrive only after that.
  wl_display_roundtrip_queue(gWatch.display, gWatch.queue);  // the globals: the seat
  wl_display_roundtrip_queue(gWatch.display, gWatch.queue);  // the seat's capabilities
  return gWatch.pointer != nullptr;
}

bool BeginWaylandMove(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!WaylandOf(window, &info) || gWatch.pointer == nullptr || info.info.wl.xdg_toplevel == nullptr) return false;
  // SDL has read the press from the connection already; our copy waits on our queue.
  wl_display_dispatch_queue_pending(gWatch.display, gWatch.queue);
  if (!gWatch.held) return false;
  auto* toplevel = reinterpret_cast<wl_proxy*>(info.info.wl.xdg_toplevel);
  // The null interface says that the request creates no object, and flags 0 leaves SDL's toplevel
  // proxy alive.
  wl_proxy_marshal_flags(toplevel, kToplevelMove, nullptr, wl_proxy_get_version(toplevel), 0, gWatch.seat,
                         gWatch.pressSerial);
  wl_display_flush(gWatch.display);
  return true;
}

}  // namespace j3
