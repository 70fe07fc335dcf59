// The x11 driver's clipboard as ICCCM has it: CLIPBOARD owned by a window of its own,
// TARGETS, TIMESTAMP, MULTIPLE and the text types answered from the event loop, and at
// the end the text handed to the clipboard manager (SAVE_TARGETS), so that copied rows
// outlive the tutor. Any client may send requests: every request made on its behalf is
// checked and its error, if any, swallowed for that request alone; a request naming
// None or an atom that does not exist is refused; a requesting client is answered at
// most kAnswersPerSecond times a second; the hand-over at the end lasts at most
// kHandOverMilliseconds whatever arrives.
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "display/x11/x11_driver.h"

namespace j3 {

namespace {

// The text goes in one property: rows are a few hundred bytes, far below what one
// request may carry, so the incremental transfer (INCR) is never needed.
constexpr std::size_t kMostBytes = 64 * 1024;
constexpr int kHandOverMilliseconds = 1000;
// A paste asks twice or three times, a clipboard manager's save a dozen.
constexpr int kAnswersPerSecond = 32;
constexpr std::size_t kMostRequestors = 256;
constexpr int kType = 0x7f;
constexpr int kSentByClient = 0x80;

// A request made on another client's behalf: its error is expected and ends there.
bool Done(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  xcb_generic_error_t* error = xcb_request_check(c, cookie);
  const bool ok = error == nullptr;
  std::free(error);
  return ok;
}

std::int64_t NowSecond() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void X11Display::setClipboardText(const char* utf8) {
  if (Lost()) return;
  if (clipboard_.window == 0) {
    clipboard_.window = xcb_generate_id(C());
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(C(), 0, clipboard_.window, start_.screen->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  }
  clipboard_.utf8 = utf8 != nullptr ? utf8 : "";
  clipboard_.hasLatin1 = Latin1Of(clipboard_.utf8, &clipboard_.latin1);
  // Owned from a server time (ICCCM: not CurrentTime), which TIMESTAMP then gives.
  clipboard_.time = ServerTime(clipboard_.window);
  xcb_set_selection_owner(C(), clipboard_.window, A(kClipboard), clipboard_.time);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(C(), xcb_get_selection_owner(C(), A(kClipboard)), nullptr);
  clipboard_.owned = owner != nullptr && owner->owner == clipboard_.window;
  std::free(owner);
}

bool X11Display::ClipboardEvent(const xcb_generic_event_t* e) {
  if (clipboard_.window == 0) return false;
  switch (e->response_type & kType) {
    case XCB_SELECTION_REQUEST: {
      const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(e);
      if (request->owner != clipboard_.window) return false;
      // Only the server makes requests; one another client sends is no request.
      if ((e->response_type & kSentByClient) == 0) AnswerSelection(*request);
      return true;
    }
    case XCB_SELECTION_CLEAR: {
      const auto* clear = reinterpret_cast<const xcb_selection_clear_event_t*>(e);
      if (clear->owner != clipboard_.window) return false;
      if (clear->selection == A(kClipboard) && (e->response_type & kSentByClient) == 0) clipboard_.owned = false;
      return true;
    }
    case XCB_PROPERTY_NOTIFY:
      return reinterpret_cast<const xcb_property_notify_event_t*>(e)->window == clipboard_.window;
    case XCB_SELECTION_NOTIFY:
      return reinterpret_cast<const xcb_selection_notify_event_t*>(e)->requestor == clipboard_.window;
    default: return false;
  }
}

// Counted per client (the server's resource base of the requesting window), per second.
bool X11Display::WithinBudget(xcb_window_t requestor) {
  const std::uint32_t client = requestor & ~xcb_get_setup(C())->resource_id_mask;
  const std::int64_t second = NowSecond();
  auto& budgets = clipboard_.budgets;
  if (budgets.size() >= kMostRequestors)
    for (auto it = budgets.begin(); it != budgets.end();) it = it->second.second != second ? budgets.erase(it) : ++it;
  auto found = budgets.find(client);
  if (found == budgets.end()) {
    if (budgets.size() >= kMostRequestors) return false;
    found = budgets.emplace(client, X11Clipboard::Budget{second, 0}).first;
  }
  X11Clipboard::Budget& budget = found->second;
  if (budget.second != second) budget = {second, 0};
  return ++budget.answers <= kAnswersPerSecond;
}

void X11Display::AnswerSelection(const xcb_selection_request_event_t& request) {
  if (!WithinBudget(request.requestor)) return;  // a flood is not answered
  // The obsolete form without a property is refused, as is any atom the server does
  // not know (the conversion's request fails).
  bool given = false;
  if (clipboard_.owned && request.property != XCB_ATOM_NONE && request.selection == A(kClipboard) &&
      (request.time == XCB_CURRENT_TIME || request.time >= clipboard_.time))
    given = request.target == A(kMultiple) ? ConvertMultiple(request.requestor, request.property)
                                           : Convert(request.requestor, request.target, request.property);
  xcb_selection_notify_event_t reply{};
  reply.response_type = XCB_SELECTION_NOTIFY;
  reply.time = request.time;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.property = given ? request.property : xcb_atom_t{XCB_ATOM_NONE};
  char event[32] = {};
  std::memcpy(event, &reply, sizeof reply);
  Done(C(), xcb_send_event_checked(C(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event));
}

// Writes one target into the requestor's property; false when it is not one we give,
// or the server refused the write (a window gone, a property atom that does not exist).
bool X11Display::Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property) {
  if (property == XCB_ATOM_NONE) return false;
  auto write = [&](xcb_atom_t type, std::uint8_t format, std::size_t count, const void* data) {
    return Done(C(), xcb_change_property_checked(C(), XCB_PROP_MODE_REPLACE, requestor, property, type, format,
                                                 static_cast<std::uint32_t>(count), data));
  };
  if (target == A(kTargets)) {
    std::vector<xcb_atom_t> targets{A(kTargets),       A(kTimestamp), A(kMultiple), A(kUtf8String),
                                    A(kTextPlainUtf8), A(kText),      A(kTextPlain)};
    if (clipboard_.hasLatin1) targets.push_back(XCB_ATOM_STRING);
    return write(XCB_ATOM_ATOM, 32, targets.size(), targets.data());
  }
  if (target == A(kTimestamp)) return write(XCB_ATOM_INTEGER, 32, 1, &clipboard_.time);
  const std::string* text = nullptr;
  xcb_atom_t type = target;
  if (target == A(kUtf8String) || target == A(kText)) {
    text = &clipboard_.utf8;
    type = A(kUtf8String);  // TEXT: the owner picks the encoding
  } else if (target == A(kTextPlainUtf8) || target == A(kTextPlain)) {
    text = &clipboard_.utf8;
  } else if (target == XCB_ATOM_STRING && clipboard_.hasLatin1) {
    text = &clipboard_.latin1;
  }
  if (text == nullptr || text->size() > kMostBytes) return false;
  return write(type, 8, text->size(), text->data());
}

// MULTIPLE: the requestor's property holds pairs of target and property; each pair we
// cannot convert (its property None or unknown, its target not ours) has its property
// replaced by None.
bool X11Display::ConvertMultiple(xcb_window_t requestor, xcb_atom_t property) {
  xcb_generic_error_t* error = nullptr;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      C(), xcb_get_property(C(), 0, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), &error);
  std::free(error);
  if (reply == nullptr || reply->format != 32) {
    std::free(reply);
    return false;
  }
  const auto* items = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  std::vector<xcb_atom_t> pairs(items, items + xcb_get_property_value_length(reply) / 4);
  std::free(reply);
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == A(kMultiple) || !Convert(requestor, pairs[i], pairs[i + 1])) pairs[i + 1] = XCB_ATOM_NONE;
  return Done(C(), xcb_change_property_checked(C(), XCB_PROP_MODE_REPLACE, requestor, property, A(kAtomPair), 32,
                                               static_cast<std::uint32_t>(pairs.size()), pairs.data()));
}

void X11Display::HandOverClipboard() {
  if (clipboard_.window == 0 || Lost()) return;
  auto ownerOf = [&](xcb_atom_t selection) {
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(C(), xcb_get_selection_owner(C(), selection), nullptr);
    const xcb_window_t owner = reply != nullptr ? reply->owner : 0;
    std::free(reply);
    return owner;
  };
  if (clipboard_.owned && ownerOf(A(kClipboard)) == clipboard_.window && ownerOf(A(kClipboardManager)) != 0) {
    // The manager asks for TARGETS and then for the targets it keeps, from us, before
    // it tells us it is done; the program's loop no longer runs, so this one answers,
    // each turn checking the deadline, whatever keeps arriving.
    xcb_convert_selection(C(), clipboard_.window, A(kClipboardManager), A(kSaveTargets), A(kSavedProperty),
                          clipboard_.time);
    xcb_flush(C());
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kHandOverMilliseconds);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || Lost()) break;
      xcb_generic_event_t* e = nullptr;
      if (!queue_.empty()) {
        e = queue_.front();
        queue_.pop_front();
      } else if ((e = xcb_poll_for_event(C())) == nullptr) {
        xcb_flush(C());
        pollfd connection{xcb_get_file_descriptor(C()), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
        continue;
      }
      const bool saved = (e->response_type & kType) == XCB_SELECTION_NOTIFY &&
                         reinterpret_cast<xcb_selection_notify_event_t*>(e)->requestor == clipboard_.window &&
                         reinterpret_cast<xcb_selection_notify_event_t*>(e)->selection == A(kClipboardManager);
      if (!saved) ClipboardEvent(e);
      std::free(e);
      if (saved) break;
    }
  }
  xcb_destroy_window(C(), clipboard_.window);
  xcb_flush(C());
  clipboard_ = {};
}

}  // namespace j3
