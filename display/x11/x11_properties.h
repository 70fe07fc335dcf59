// Reading and writing window properties on XCB, for every part of the x11 driver: the
// few shapes the window manager's and the desktop's properties come in.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace j3 {

// The 32-bit items of a property of that type (XCB_ATOM_ANY: of any type), at most
// `most`; none when it is missing, of another format, or the window is gone.
std::vector<std::uint32_t> Items32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                   std::uint32_t most = 64);
// The bytes of an 8-bit property, at most `most`; *larger* (when given) says whether
// there were more.
std::string Bytes8(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint32_t most,
                   bool* larger = nullptr, std::uint64_t* size = nullptr);
void Replace32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
               const std::uint32_t* items, std::size_t count);
void Replace8(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::string_view bytes);
// A client message to the root window, as the window manager takes requests (EWMH).
void SendToManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                   const std::uint32_t (&data)[5]);

}  // namespace j3
