// The x11 driver's events: the wait (a poll on the connection, so an idle program uses
// no CPU and a pointer move costs one wake-up), the pointer and the title strip's
// drag, the keys through xkbcommon, and what the window system says of the windows.
// Events another client sends (send_event set) never count as the server's word that
// a window was destroyed or unmapped.
#include <poll.h>
#include <xkbcommon/xkbcommon-x11.h>
#include "display/x11/xkb_header.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "display/wait_hook.h"
#include "display/x11/x11_driver.h"
#include "display/x11/x11_properties.h"
#include "display/xkb_keys.h"

namespace j3 {

namespace {

constexpr int kType = 0x7f;  // the event's type, without the bit that says another client sent it
constexpr int kSentByClient = 0x80;
// A second press as near as this in time and place is a double-click, as SDL counts them.
constexpr xcb_timestamp_t kDoubleClickMilliseconds = 500;
constexpr int kDoubleClickRadius = 32;
constexpr int kIconicState = 3;

DisplayKey KeyOf(xkb_keysym_t key) {
  switch (key) {
    // The keypad's keys whatever Num Lock says, as SDL reports them.
    case XKB_KEY_KP_End: return DisplayKey::Keypad1;
    case XKB_KEY_KP_Down: return DisplayKey::Keypad2;
    case XKB_KEY_KP_Next: return DisplayKey::Keypad3;
    case XKB_KEY_KP_Left: return DisplayKey::Keypad4;
    case XKB_KEY_KP_Begin: return DisplayKey::Keypad5;
    case XKB_KEY_KP_Right: return DisplayKey::Keypad6;
    case XKB_KEY_KP_Home: return DisplayKey::Keypad7;
    default: break;
  }
  if (key >= XKB_KEY_KP_1 && key <= XKB_KEY_KP_7)
    return static_cast<DisplayKey>(static_cast<int>(DisplayKey::Keypad1) + static_cast<int>(key - XKB_KEY_KP_1));
  return KeyOfKeysym(key);
}

bool Holds(const std::vector<std::uint32_t>& items, std::uint32_t atom) {
  return std::find(items.begin(), items.end(), atom) != items.end();
}

}  // namespace

// ---- the wait ------------------------------------------------------------------------

// Reads what the connection holds into the queue; with wait, blocks in poll until
// there is something, serving the wait hook's connection (the screen readers') in the
// same poll. False when the queue stays empty: nothing came, or only the hook's work.
bool X11Display::Fill(bool wait) {
  xcb_flush(C());
  for (;;) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(C())) queue_.push_back(e);
    if (!queue_.empty() || !wait || Lost()) return !queue_.empty();
    pollfd connection{xcb_get_file_descriptor(C()), POLLIN, 0};
    if (PollDisplayAndHook(&connection, 1, -1) <= 0) {
      // The hook's work may have changed what the windows show: the loop paints first.
      while (xcb_generic_event_t* e = xcb_poll_for_event(C())) queue_.push_back(e);
      return !queue_.empty();
    }
  }
}

// The first event, queued or still to come within the time, that is wanted; taken out
// of the queue, which keeps the others in their order. nullptr at the deadline.
xcb_generic_event_t* X11Display::WaitFor(const std::function<bool(const xcb_generic_event_t*)>& wanted,
                                         int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  xcb_flush(C());
  std::size_t seen = 0;
  for (;;) {
    for (; seen < queue_.size(); ++seen)
      if (wanted(queue_[seen])) {
        xcb_generic_event_t* found = queue_[seen];
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(seen));
        return found;
      }
    if (xcb_generic_event_t* e = xcb_poll_for_event(C())) {
      queue_.push_back(e);
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || Lost()) return nullptr;
    pollfd connection{xcb_get_file_descriptor(C()), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left));
  }
}

// A server time (ICCCM: never CurrentTime where a time is asked for): that of a
// property change on one of our own windows.
xcb_timestamp_t X11Display::ServerTime(xcb_window_t window) {
  xcb_change_property(C(), XCB_PROP_MODE_APPEND, window, A(kTimeProbe), XCB_ATOM_INTEGER, 8, 0, nullptr);
  const xcb_atom_t probe = A(kTimeProbe);
  xcb_generic_event_t* e = WaitFor(
      [&](const xcb_generic_event_t* event) {
        if ((event->response_type & kType) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return p->window == window && p->atom == probe;
      },
      1000);
  const xcb_timestamp_t time = e != nullptr ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : 0;
  std::free(e);
  return time;
}

bool X11Display::nextEvent(DisplayEvent* event, bool wait) {
  if (pending_) {
    *event = *pending_;
    pending_.reset();
    return true;
  }
  for (;;) {
    if (Lost()) {
      *event = {DisplayEvent::Type::DisplayLost, nullptr};
      return true;
    }
    if (queue_.empty() && !Fill(wait)) {
      if (Lost()) continue;
      return false;  // nothing, or the wait served only the hook's connection
    }
    xcb_generic_event_t* e = queue_.front();
    queue_.pop_front();
    if ((e->response_type & kType) != XCB_KEYMAP_NOTIFY) lastSequence_ = std::max(lastSequence_, e->full_sequence);
    const bool reported = Translate(e, event);
    std::free(e);
    if (reported) return true;
  }
}

bool X11Display::Translate(xcb_generic_event_t* e, DisplayEvent* out) {
  const int type = e->response_type & kType;
  if (type == 0) return false;  // an error: a window gone before a request to it arrived
  if (type == start_.xkbEvent) {
    KeyboardEvent(e);
    return false;
  }
  switch (type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: return Key(e, out);
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY: return Pointer(e, out);
    default: break;
  }
  if (ClipboardEvent(e)) return false;
  return WindowChange(e, out);
}

// ---- the pointer -----------------------------------------------------------------------

// Whether a motion of the same window waits right behind: then this one is old news.
bool X11Display::MotionFollows(xcb_window_t window) const {
  if (queue_.empty() || (queue_.front()->response_type & kType) != XCB_MOTION_NOTIFY) return false;
  return reinterpret_cast<const xcb_motion_notify_event_t*>(queue_.front())->event == window;
}

bool X11Display::Pointer(xcb_generic_event_t* e, DisplayEvent* out) {
  using Type = DisplayEvent::Type;
  const int type = e->response_type & kType;
  if (type == XCB_ENTER_NOTIFY || type == XCB_LEAVE_NOTIFY) {
    // Where the pointer crossed the edge, as a move: a button left lit goes dark.
    const auto* crossing = reinterpret_cast<const xcb_enter_notify_event_t*>(e);
    X11Window* w = ById(crossing->event);
    if (w == nullptr || w->gone || moving_.window != nullptr || crossing->mode == XCB_NOTIFY_MODE_GRAB) return false;
    *out = {Type::PointerMove, Handle(w), Unscale(crossing->event_x, w->scale), Unscale(crossing->event_y, w->scale)};
    return true;
  }
  // Press, release and motion share their layout.
  const auto* p = reinterpret_cast<const xcb_button_press_event_t*>(e);
  X11Window* w = ById(p->event);
  if (type == XCB_MOTION_NOTIFY) {
    if (moving_.window != nullptr) {
      Fill(false);
      if (MotionFollows(p->event)) return false;
      const std::int32_t to[] = {moving_.fromX + p->root_x - moving_.pressX,
                                 moving_.fromY + p->root_y - moving_.pressY};
      xcb_configure_window(C(), moving_.window->id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, to);
      return false;
    }
    if (w == nullptr || w->gone) return false;
    Fill(false);
    if (MotionFollows(p->event)) return false;
    *out = {Type::PointerMove, Handle(w), Unscale(p->event_x, w->scale), Unscale(p->event_y, w->scale)};
    return true;
  }
  userTime_ = p->time;
  if (p->detail != XCB_BUTTON_INDEX_1) return false;
  if (type == XCB_BUTTON_PRESS) {
    if (w == nullptr || w->gone) return false;
    const bool again = pressed_.window == nullptr && lastClick_.window == w &&
                       p->time - lastClick_.time <= kDoubleClickMilliseconds &&
                       std::abs(p->root_x - lastClick_.rootX) <= kDoubleClickRadius &&
                       std::abs(p->root_y - lastClick_.rootY) <= kDoubleClickRadius;
    pressed_ = {w, p->root_x, p->root_y, p->event_x, p->event_y, p->time, again ? lastClick_.clicks + 1 : 1};
    lastClick_ = pressed_;
    managerMoves_ = false;
    *out = {Type::ButtonDown, Handle(w), Unscale(p->event_x, w->scale), Unscale(p->event_y, w->scale)};
    out->clicks = pressed_.clicks >= 2 ? 2 : 1;
    return true;
  }
  // The release.
  pressed_ = {};
  if (managerMoves_) {  // reported when the manager took the drag
    managerMoves_ = false;
    return false;
  }
  if (moving_.window != nullptr) {
    const std::int32_t to[] = {moving_.fromX + p->root_x - moving_.pressX, moving_.fromY + p->root_y - moving_.pressY};
    xcb_configure_window(C(), moving_.window->id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, to);
    moving_ = {};
  }
  if (w == nullptr || w->gone) return false;
  *out = {Type::ButtonUp, Handle(w), Unscale(p->event_x, w->scale), Unscale(p->event_y, w->scale)};
  return true;
}

// ---- the keys ----------------------------------------------------------------------------

// Told when the keyboard or its map changes and of the modifiers and group as they go,
// and asked for held keys that repeat as presses alone; the map itself is read with
// the first key, not before the first frame.
void X11Display::StartKeyboard() {
  constexpr std::uint16_t kEvents =
      XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  constexpr std::uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                      XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                      XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                                      XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  constexpr std::uint16_t kStateParts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
                                        XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE |
                                        XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = kStateParts;
  details.stateDetails = kStateParts;
  // The core keyboard, whichever device that is: its number is read with its map.
  constexpr auto device = static_cast<xcb_xkb_device_spec_t>(XCB_XKB_ID_USE_CORE_KBD);
  xcb_xkb_select_events_aux(C(), device, kEvents, 0, 0, kMapParts, kMapParts, &details);
  constexpr std::uint32_t kDetectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_discard_reply(C(), xcb_xkb_per_client_flags(C(), device, kDetectable, kDetectable, 0, 0, 0).sequence);
}

// The keyboard's map and state, read from the server when first needed; false when
// they cannot be read (keys are then Other).
bool X11Display::KeymapReady() {
  if (keyState_ != nullptr) return true;
  if (xkb_ == nullptr) xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (xkb_ == nullptr) return false;
  keyboard_ = xkb_x11_get_core_keyboard_device_id(C());
  if (keyboard_ < 0) return false;
  keymap_ = xkb_x11_keymap_new_from_device(xkb_, C(), keyboard_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap_ != nullptr) keyState_ = xkb_x11_state_new_from_device(keymap_, C(), keyboard_);
  return keyState_ != nullptr;
}

void X11Display::KeyboardEvent(const xcb_generic_event_t* e) {
  const auto* any = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(e);
  if (keyState_ == nullptr || any->deviceID != keyboard_) return;  // nothing read yet to keep current
  if (any->xkbType == XCB_XKB_STATE_NOTIFY) {
    xkb_state_update_mask(keyState_, any->baseMods, any->latchedMods, any->lockedMods,
                          static_cast<xkb_layout_index_t>(any->baseGroup),
                          static_cast<xkb_layout_index_t>(any->latchedGroup), any->lockedGroup);
    return;
  }
  if (any->xkbType != XCB_XKB_NEW_KEYBOARD_NOTIFY && any->xkbType != XCB_XKB_MAP_NOTIFY) return;
  // A new map: read it whole again, keeping the old where the new cannot be read.
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(xkb_, C(), keyboard_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  xkb_state* state = keymap != nullptr ? xkb_x11_state_new_from_device(keymap, C(), keyboard_) : nullptr;
  if (state == nullptr) {
    if (keymap != nullptr) xkb_keymap_unref(keymap);
    return;
  }
  xkb_state_unref(keyState_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  keyState_ = state;
}

bool X11Display::Key(xcb_generic_event_t* e, DisplayEvent* out) {
  const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
  const bool press = (e->response_type & kType) == XCB_KEY_PRESS;
  X11Window* w = ById(k->event);
  if (w != nullptr && w->gone) return false;
  userTime_ = k->time;
  auto down = std::find(keysDown_.begin(), keysDown_.end(), k->detail);
  if (!press) {
    // A server that cannot leave the releases out: a release with a press of the same
    // key at the same time right behind it is a repeat.
    Fill(false);
    if (!queue_.empty() && (queue_.front()->response_type & kType) == XCB_KEY_PRESS) {
      const auto* next = reinterpret_cast<const xcb_key_press_event_t*>(queue_.front());
      if (next->detail == k->detail && next->time == k->time) return false;
    }
    if (down != keysDown_.end()) keysDown_.erase(down);
  }
  // The key's own symbol, as its first level has it: 1 with Shift is still 1.
  const xkb_keysym_t* symbols = nullptr;
  int count = 0;
  if (KeymapReady()) {
    const xkb_layout_index_t layout = xkb_state_key_get_layout(keyState_, k->detail);
    count =
        xkb_keymap_key_get_syms_by_level(keymap_, k->detail, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &symbols);
  }
  *out = {press ? DisplayEvent::Type::Key : DisplayEvent::Type::KeyUp, w != nullptr ? Handle(w) : nullptr};
  out->key = count > 0 ? KeyOf(symbols[0]) : DisplayKey::Other;
  out->shift = (k->state & XCB_MOD_MASK_SHIFT) != 0;
  out->ctrl = (k->state & XCB_MOD_MASK_CONTROL) != 0;
  if (press) {
    out->repeat = down != keysDown_.end();
    if (!out->repeat) keysDown_.push_back(k->detail);
  }
  return true;
}

// ---- the windows -------------------------------------------------------------------------

bool X11Display::WindowChange(xcb_generic_event_t* e, DisplayEvent* out) {
  using Type = DisplayEvent::Type;
  const bool sent = (e->response_type & kSentByClient) != 0;
  switch (e->response_type & kType) {
    case XCB_EXPOSE: {
      const auto* x = reinterpret_cast<const xcb_expose_event_t*>(e);
      X11Window* w = ById(x->window);
      if (w == nullptr || w->gone || x->count != 0) return false;
      *out = {Type::Exposed, Handle(w)};
      return true;
    }
    case XCB_MAP_NOTIFY: {
      const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
      X11Window* w = sent ? nullptr : ById(m->window);
      if (w == nullptr || w->gone) return false;
      w->mapped = true;
      if (w->wantsFocus) Activate(w);
      *out = {Type::Exposed, Handle(w)};
      return true;
    }
    case XCB_UNMAP_NOTIFY: {
      const auto* u = reinterpret_cast<const xcb_unmap_notify_event_t*>(e);
      if (X11Window* w = sent ? nullptr : ById(u->window)) w->mapped = false;
      return false;
    }
    case XCB_DESTROY_NOTIFY: {
      // Another program destroyed it (xdotool windowclose, xkill): from the server only.
      const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
      X11Window* w = sent ? nullptr : ById(d->window);
      if (w == nullptr || w->gone) return false;
      w->gone = true;
      w->mapped = false;
      if (pressed_.window == w) pressed_ = {};
      if (moving_.window == w) moving_ = {};
      *out = {Type::Destroyed, Handle(w)};
      return true;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
      const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
      X11Window* w = ById(f->event);
      // A grab's focus comes back; the focus moving within the window is no change.
      if (w == nullptr || w->gone || f->mode == XCB_NOTIFY_MODE_GRAB || f->mode == XCB_NOTIFY_MODE_UNGRAB ||
          f->detail == XCB_NOTIFY_DETAIL_INFERIOR || f->detail == XCB_NOTIFY_DETAIL_POINTER)
        return false;
      *out = {(e->response_type & kType) == XCB_FOCUS_IN ? Type::Activated : Type::Deactivated, Handle(w)};
      return true;
    }
    case XCB_CLIENT_MESSAGE: {
      const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
      X11Window* w = ById(m->window);
      if (w == nullptr || w->gone || m->type != A(kWmProtocols) || m->format != 32) return false;
      if (m->data.data32[0] == A(kWmDeleteWindow)) {
        *out = {Type::CloseRequest, Handle(w)};
        return true;
      }
      if (m->data.data32[0] == A(kNetWmPing)) {  // the manager asks whether we still answer
        xcb_client_message_event_t pong = *m;
        pong.response_type = XCB_CLIENT_MESSAGE;
        pong.window = start_.screen->root;
        xcb_send_event(C(), 0, start_.screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&pong));
        xcb_flush(C());
      }
      return false;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      if (!sent && ById(p->window) != nullptr) serverTime_ = p->time;
      if (p->atom != A(kWmState) && p->atom != A(kNetWmState)) return false;
      return StateChange(p->window, out);
    }
    default: return false;
  }
}

// What the manager now says of an iconified window. Managers mark windows on other
// workspaces Iconic too, so where the manager keeps _NET_WM_STATE_HIDDEN, that alone
// says minimised; WM_STATE only where it does not.
bool X11Display::StateChange(xcb_window_t id, DisplayEvent* out) {
  X11Window* w = ById(id);
  if (w == nullptr || w->gone) return false;
  const std::vector<std::uint32_t> wmState = Items32(C(), id, A(kWmState), A(kWmState), 2);
  const bool iconic = !wmState.empty() && wmState[0] == kIconicState;
  bool minimized = iconic;
  if (Holds(Supported(), A(kNetWmStateHidden)))
    minimized = iconic && Holds(Items32(C(), id, A(kNetWmState), XCB_ATOM_ATOM), A(kNetWmStateHidden));
  if (minimized == w->iconic) return false;
  w->iconic = minimized;
  *out = {minimized ? DisplayEvent::Type::Minimized : DisplayEvent::Type::Restored, Handle(w)};
  return true;
}

}  // namespace j3
