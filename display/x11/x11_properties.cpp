/*
 * Wraps XCB property requests for the driver. The readers wait for the server's answer, copy the
 * value out and free the reply, giving an empty result when there is no answer or the format
 * differs. The writers and the client message only queue a request, so a caller that needs it out
 * at once flushes.
 */
#include "display/x11/x11_properties.h"

#include <cstdlib>
#include <cstring>

namespace j3 {

std::vector<std::uint32_t> Items32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                   std::uint32_t most) {
  std::vector<std::uint32_t> items;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, most), nullptr);
  if (reply == nullptr) return items;
  if (reply->format == 32) {
    // The value length is in bytes, so 16 bytes make four items.
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    items.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return items;
}

std::string Bytes8(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint32_t most,
                   bool* larger, std::uint64_t* size) {
  std::string bytes;
  if (larger != nullptr) *larger = false;
  // The length is asked in 32-bit units.
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, (most + 3) / 4), nullptr);
  if (reply == nullptr) return bytes;
  if (reply->format == 8) {
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply));
    // Set only when an 8-bit reply came, so the caller gives it a starting value. It counts the
    // whole property, read or not.
    if (size != nullptr) *size = length + reply->bytes_after;
    if (larger != nullptr) *larger = length + reply->bytes_after > most;
    // Rounding up can bring more than asked for: with most 5, two units bring up to 8 bytes, cut
    // back to 5 here.
    bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)), length < most ? length : most);
  }
  std::free(reply);
  return bytes;
}

void Replace32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
               const std::uint32_t* items, std::size_t count) {
  // The count is in items, not bytes, as the format is 32.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 32, static_cast<std::uint32_t>(count), items);
}

void Replace8(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::string_view bytes) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 8, static_cast<std::uint32_t>(bytes.size()),
                      bytes.data());
}

void SendToManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                   const std::uint32_t (&data)[5]) {
  // Sent as a 32-byte event, whatever the request's own size.
  char bytes[32] = {};
  auto* message = reinterpret_cast<xcb_client_message_event_t*>(bytes);
  message->response_type = XCB_CLIENT_MESSAGE;
  message->format = 32;
  message->window = window;
  message->type = type;
  std::memcpy(message->data.data32, data, sizeof data);
  // Addressed to the root with the substructure masks, it reaches the clients that selected those
  // events there, as a window manager does.
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, bytes);
}

}  // namespace j3
