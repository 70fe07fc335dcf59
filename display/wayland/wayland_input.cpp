// The wayland driver's input: seats as they come and go, each with the pointer and
// keyboard it has now; presses, the move of a window by its title strip (the
// compositor's, from the press's serial), keys through the seat's xkb keymap and
// their repeat, kept by us as the compositor asks.
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "display/wayland/wayland_driver.h"
#include "display/wayland/wayland_keys.h"

namespace j3 {

namespace {

constexpr std::uint32_t kLeftButton = 0x110;          // BTN_LEFT of <linux/input-event-codes.h>
constexpr std::uint32_t kMostKeymapBytes = 4u << 20;  // a keymap is some 60 KiB
constexpr std::int64_t kMostRepeatMs = 1000;          // a rate or delay beyond is taken as this

WaylandSeat* Of(void* data) { return static_cast<WaylandSeat*>(data); }

std::int64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The compositor's surface coordinates, to the window's pixels (its logical grid);
// a point left of or above the window rounds away from it.
// A surface coordinate in the buffer's pixels, which the program's are.
int Pixel(wl_fixed_t value, double scale) { return static_cast<int>(std::floor(wl_fixed_to_double(value) * scale)); }

void Capabilities(void* data, wl_seat*, std::uint32_t capabilities) {
  Of(data)->display->SeatCapabilities(Of(data), capabilities);
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeat = {Capabilities, SeatName};

void Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  Of(data)->display->PointerEnter(Of(data), serial, surface, x, y);
}
void Leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) { Of(data)->display->PointerLeave(Of(data)); }
void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  Of(data)->display->PointerMotion(Of(data), x, y);
}
void Button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t ms, std::uint32_t button,
            std::uint32_t state) {
  Of(data)->display->PointerButton(Of(data), serial, ms, button, state);
}
void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void Frame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, std::uint32_t) {}
void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void AxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
const wl_pointer_listener kPointer = {Enter, Leave,      Motion,   Button,       Axis,
                                      Frame, AxisSource, AxisStop, AxisDiscrete, AxisValue120};

void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
  Of(data)->display->Keymap(Of(data), format, fd, size);
}
void KeyEnter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*) {
  Of(data)->display->KeyboardEnter(Of(data), serial, surface);
}
void KeyLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) { Of(data)->display->KeyboardLeave(Of(data)); }
void KeyEvent(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key, std::uint32_t state) {
  Of(data)->display->Key(Of(data), serial, key, state);
}
void KeyModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                  std::uint32_t locked, std::uint32_t group) {
  Of(data)->display->Modifiers(Of(data), depressed, latched, locked, group);
}
void RepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
  Of(data)->repeatRate = std::clamp<std::int32_t>(rate, 0, static_cast<std::int32_t>(kMostRepeatMs));
  Of(data)->repeatDelay = std::clamp<std::int32_t>(delay, 0, static_cast<std::int32_t>(kMostRepeatMs));
}
const wl_keyboard_listener kKeyboard = {Keymap, KeyEnter, KeyLeave, KeyEvent, KeyModifiers, RepeatInfo};

}  // namespace

// ---- seats ---------------------------------------------------------------------------

void WaylandDisplay::AddSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  auto seat = std::make_unique<WaylandSeat>();
  seat->display = this;
  seat->name = name;
  // Version 5: every pointer and keyboard event up to axis_discrete and repeat_info.
  seat->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, version < 5 ? version : 5));
  wl_seat_add_listener(seat->seat, &kSeat, seat.get());
  if (globals_.dataDevices != nullptr) {
    seat->dataDevice = wl_data_device_manager_get_data_device(globals_.dataDevices, seat->seat);
    wl_data_device_add_listener(seat->dataDevice, &kDataDevice, seat.get());
  }
  seats_.push_back(std::move(seat));
}

// A pointer or keyboard may come after the start (plugged in, or a seat of a
// remote session) and go again: each is taken when the seat says it has one.
void WaylandDisplay::SeatCapabilities(WaylandSeat* seat, std::uint32_t capabilities) {
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (pointer && seat->pointer == nullptr) {
    seat->pointer = wl_seat_get_pointer(seat->seat);
    wl_pointer_add_listener(seat->pointer, &kPointer, seat);
    seat->cursorSurface = wl_compositor_create_surface(globals_.compositor);
    if (globals_.viewporter != nullptr)
      seat->cursorViewport = wp_viewporter_get_viewport(globals_.viewporter, seat->cursorSurface);
  } else if (!pointer && seat->pointer != nullptr) {
    ReleasePointer(seat);
  }
  if (keyboard && seat->keyboard == nullptr) {
    seat->keyboard = wl_seat_get_keyboard(seat->seat);
    wl_keyboard_add_listener(seat->keyboard, &kKeyboard, seat);
  } else if (!keyboard && seat->keyboard != nullptr) {
    ReleaseKeyboard(seat);
  }
}

void WaylandDisplay::ReleasePointer(WaylandSeat* seat) {
  if (seat->pointer == nullptr) return;
  if (wl_pointer_get_version(seat->pointer) >= WL_POINTER_RELEASE_SINCE_VERSION)
    wl_pointer_release(seat->pointer);
  else
    wl_pointer_destroy(seat->pointer);
  seat->pointer = nullptr;
  if (seat->cursorViewport != nullptr) wp_viewport_destroy(seat->cursorViewport);
  seat->cursorViewport = nullptr;
  if (seat->cursorSurface != nullptr) wl_surface_destroy(seat->cursorSurface);
  seat->cursorSurface = nullptr;
  // A press that never comes back up: the program lets it go.
  if (seat->buttonDown && seat->pressedOn != nullptr)
    Queue({DisplayEvent::Type::ButtonUp, Handle(seat->pressedOn), seat->x, seat->y});
  seat->pointerOn = nullptr;
  seat->pressedOn = nullptr;
  seat->buttonDown = false;
}

void WaylandDisplay::ReleaseKeyboard(WaylandSeat* seat) {
  if (seat->keyboard == nullptr) return;
  if (wl_keyboard_get_version(seat->keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
    wl_keyboard_release(seat->keyboard);
  else
    wl_keyboard_destroy(seat->keyboard);
  seat->keyboard = nullptr;
  if (seat->keyboardOn != nullptr) Queue({DisplayEvent::Type::Deactivated, Handle(seat->keyboardOn)});
  seat->keyboardOn = nullptr;
  seat->repeatKey = 0;
  if (seat->state != nullptr) xkb_state_unref(seat->state);
  if (seat->keymap != nullptr) xkb_keymap_unref(seat->keymap);
  seat->state = nullptr;
  seat->keymap = nullptr;
}

void WaylandDisplay::RemoveSeat(WaylandSeat* seat) {
  ReleasePointer(seat);
  ReleaseKeyboard(seat);
  for (wl_data_offer* offer : {seat->selectionOffer, seat->dragOffer})
    if (offer != nullptr) wl_data_offer_destroy(offer);
  if (seat->dataDevice != nullptr) {
    if (wl_data_device_get_version(seat->dataDevice) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
      wl_data_device_release(seat->dataDevice);
    else
      wl_data_device_destroy(seat->dataDevice);
  }
  if (wl_seat_get_version(seat->seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
    wl_seat_release(seat->seat);
  else
    wl_seat_destroy(seat->seat);
  if (lastSeat_ == seat) lastSeat_ = nullptr;
  seats_.erase(std::find_if(seats_.begin(), seats_.end(), [&](const auto& s) { return s.get() == seat; }));
}

// A closed window is in no seat's hands, and its queued events go with it.
void WaylandDisplay::ForgetWindow(WaylandWindow* w) {
  for (auto& seat : seats_) {
    if (seat->pointerOn == w) seat->pointerOn = nullptr;
    if (seat->pressedOn == w) {
      seat->pressedOn = nullptr;
      seat->buttonDown = false;
    }
    if (seat->keyboardOn == w) {
      seat->keyboardOn = nullptr;
      seat->repeatKey = 0;
    }
  }
  for (auto& a : activations_)
    if (a->window == w) a->window = nullptr;
  events_.erase(
      std::remove_if(events_.begin(), events_.end(), [&](const DisplayEvent& e) { return e.window == Handle(w); }),
      events_.end());
}

// ---- the pointer -------------------------------------------------------------------

void WaylandDisplay::PointerEnter(WaylandSeat* seat, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                                  wl_fixed_t y) {
  seat->enterSerial = serial;
  seat->pointerOn = WindowOf(surface);
  if (seat->pointerOn == nullptr) return;
  ShowCursor(seat);
  seat->x = Pixel(x, seat->pointerOn->drawn);
  seat->y = Pixel(y, seat->pointerOn->drawn);
  Queue({DisplayEvent::Type::PointerMove, Handle(seat->pointerOn), seat->x, seat->y});
}

// Off the window: nothing under the pointer lights any more.
void WaylandDisplay::PointerLeave(WaylandSeat* seat) {
  if (seat->pointerOn != nullptr) Queue({DisplayEvent::Type::PointerMove, Handle(seat->pointerOn), -1, -1});
  seat->pointerOn = nullptr;
}

void WaylandDisplay::PointerMotion(WaylandSeat* seat, wl_fixed_t x, wl_fixed_t y) {
  if (seat->pointerOn == nullptr) return;
  seat->x = Pixel(x, seat->pointerOn->drawn);
  seat->y = Pixel(y, seat->pointerOn->drawn);
  Queue({DisplayEvent::Type::PointerMove, Handle(seat->pointerOn), seat->x, seat->y});
}

void WaylandDisplay::PointerButton(WaylandSeat* seat, std::uint32_t serial, std::uint32_t ms, std::uint32_t button,
                                   std::uint32_t state) {
  if (button != kLeftButton) return;
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
    InputSerial(seat, serial);
    // Every press is the program's, the first after a move included.
    seat->releaseReported = false;
    if (seat->pointerOn == nullptr) return;
    const bool twice = !seat->pressCannotPair && seat->pressedOn == seat->pointerOn &&
                       IsDoubleClick(seat->pressMs, seat->pressX, seat->pressY, ms, seat->x, seat->y);
    seat->buttonDown = true;
    seat->pressedOn = seat->pointerOn;
    seat->pressSerial = serial;
    seat->pressMs = ms;
    seat->pressX = seat->x;
    seat->pressY = seat->y;
    seat->pressCannotPair = twice;  // a third press is a first again
    DisplayEvent down{DisplayEvent::Type::ButtonDown, Handle(seat->pointerOn), seat->x, seat->y};
    down.clicks = twice ? 2 : 1;
    Queue(down);
    return;
  }
  const bool reported = seat->releaseReported || !seat->buttonDown;
  seat->releaseReported = false;
  seat->buttonDown = false;
  if (reported || seat->pressedOn == nullptr) return;
  Queue({DisplayEvent::Type::ButtonUp, Handle(seat->pressedOn), seat->x, seat->y});
}

// The compositor moves the window, from the press that is still down: its serial
// proves the user's hand. The compositor keeps the pointer until the release, which
// it may never pass on: the program is told of the release now, where the press
// was (on the strip, where it clicks nothing), and the real one, if it comes, is
// not told again. The next press is the program's whatever happened meanwhile.
void WaylandDisplay::beginMove(DisplayWindow* window) {
  WaylandWindow* w = Ours(window);
  for (auto& seat : seats_) {
    if (!seat->buttonDown || seat->pressedOn != w || seat->pointer == nullptr) continue;
    xdg_toplevel_move(w->toplevel, seat->seat, seat->pressSerial);
    wl_display_flush(connection_);
    seat->buttonDown = false;
    seat->releaseReported = true;
    // The next press on the strip starts a drag of its own, not a double-click.
    seat->pressCannotPair = true;
    QueueFirst({DisplayEvent::Type::ButtonUp, window, seat->pressX, seat->pressY});
    return;
  }
}

// ---- keys ----------------------------------------------------------------------------

void WaylandDisplay::Keymap(WaylandSeat* seat, std::uint32_t format, int fd, std::uint32_t size) {
  xkb_keymap* keymap = nullptr;
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 1 && size <= kMostKeymapBytes && xkb_ != nullptr) {
    // Never past the file's end, where reading would raise SIGBUS.
    struct stat file {};
    void* text = fstat(fd, &file) == 0 && file.st_size >= static_cast<off_t>(size)
                     ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
                     : MAP_FAILED;
    if (text != MAP_FAILED) {
      // The text ends with a NUL the length counts; a map without one is read to its end.
      const char* chars = static_cast<const char*>(text);
      const std::size_t length = strnlen(chars, size);
      keymap = xkb_keymap_new_from_buffer(xkb_, chars, length, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
      munmap(text, size);
    }
  }
  close(fd);
  if (keymap == nullptr) return;  // the old keymap stays, or keys are Other until one comes
  if (seat->state != nullptr) xkb_state_unref(seat->state);
  if (seat->keymap != nullptr) xkb_keymap_unref(seat->keymap);
  seat->keymap = keymap;
  seat->state = xkb_state_new(keymap);
}

void WaylandDisplay::KeyboardEnter(WaylandSeat* seat, std::uint32_t serial, wl_surface* surface) {
  InputSerial(seat, serial);
  seat->keyboardOn = WindowOf(surface);
  if (seat->keyboardOn != nullptr) Queue({DisplayEvent::Type::Activated, Handle(seat->keyboardOn)});
}

void WaylandDisplay::KeyboardLeave(WaylandSeat* seat) {
  seat->repeatKey = 0;
  if (seat->keyboardOn != nullptr) Queue({DisplayEvent::Type::Deactivated, Handle(seat->keyboardOn)});
  seat->keyboardOn = nullptr;
}

DisplayEvent WaylandDisplay::KeyEvent(WaylandSeat* seat, std::uint32_t key, bool repeat) const {
  DisplayEvent e{DisplayEvent::Type::Key, seat->keyboardOn != nullptr ? Handle(seat->keyboardOn) : nullptr};
  xkb_keysym_t sym = XKB_KEY_NoSymbol;
  if (seat->keymap != nullptr && seat->state != nullptr) {
    const xkb_keycode_t code = key + 8;  // evdev to xkb
    const xkb_keysym_t* syms = nullptr;
    const xkb_layout_index_t layout = xkb_state_key_get_layout(seat->state, code);
    if (xkb_keymap_key_get_syms_by_level(seat->keymap, code, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms) > 0)
      sym = syms[0];
    e.shift = xkb_state_mod_name_is_active(seat->state, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0;
    e.ctrl = xkb_state_mod_name_is_active(seat->state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0;
  }
  e.key = KeyOfWayland(key, sym);
  e.repeat = repeat;
  return e;
}

void WaylandDisplay::Key(WaylandSeat* seat, std::uint32_t serial, std::uint32_t key, std::uint32_t state) {
  if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
    InputSerial(seat, serial);
    Queue(KeyEvent(seat, key, false));
    const bool repeats = seat->keymap != nullptr && xkb_keymap_key_repeats(seat->keymap, key + 8) != 0;
    if (repeats && seat->repeatRate > 0) {
      seat->repeatKey = key;
      seat->repeatAt = NowMs() + seat->repeatDelay;
    }
    return;
  }
  DisplayEvent up = KeyEvent(seat, key, false);
  up.type = DisplayEvent::Type::KeyUp;
  Queue(up);
  if (seat->repeatKey == key) seat->repeatKey = 0;
}

void WaylandDisplay::Modifiers(WaylandSeat* seat, std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                               std::uint32_t group) {
  if (seat->state != nullptr) xkb_state_update_mask(seat->state, depressed, latched, locked, 0, 0, group);
}

// Until the next repeat of a held key, in ms; -1 when no key repeats.
int WaylandDisplay::RepeatTimeout() const {
  std::int64_t soonest = -1;
  const std::int64_t now = NowMs();
  for (const auto& seat : seats_) {
    if (seat->repeatKey == 0) continue;
    const std::int64_t left = std::max<std::int64_t>(seat->repeatAt - now, 0);
    soonest = soonest < 0 ? left : std::min(soonest, left);
  }
  return soonest < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(soonest, INT_MAX));
}

void WaylandDisplay::RepeatKeys() {
  const std::int64_t now = NowMs();
  for (auto& seat : seats_) {
    if (seat->repeatKey == 0 || seat->repeatAt > now) continue;
    Queue(KeyEvent(seat.get(), seat->repeatKey, true));
    // One repeat for each wait, however late: a slow paint does not pile them up.
    seat->repeatAt = now + std::max<std::int64_t>(1000 / seat->repeatRate, 1);
  }
}

}  // namespace j3
