// The desktop's XSETTINGS (the settings GTK programs follow: Xfce's and MATE's window
// scaling among them), read from the property its settings manager keeps. The
// property's bytes are parsed here, apart from Xlib, so that a table can test them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace j3 {

// The integer setting called name in the bytes of an _XSETTINGS_SETTINGS property;
// nothing if it is not there, is not an integer, or the bytes are cut short.
std::optional<int> XSettingsInteger(const unsigned char* data, std::size_t size, std::string_view name);

}  // namespace j3
