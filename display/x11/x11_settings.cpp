#include "display/x11/x11_settings.h"

#include <cstdio>
#include <cstdlib>

#include "display/scale/xsettings.h"
#include "display/x11/x11_properties.h"

namespace j3 {

int X11WindowScalingFactor(const X11Start& start) {
  xcb_connection_t* c = start.connection;
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, start.atoms[kXSettingsSelection]), nullptr);
  const xcb_window_t window = owner != nullptr ? owner->owner : 0;
  std::free(owner);
  if (window == 0) return 0;
  // An owner that has just gone answers with an error, which is no reply: no settings.
  const xcb_atom_t settings = start.atoms[kXSettingsSettings];
  bool larger = false;
  std::uint64_t size = 0;
  const std::string bytes = Bytes8(c, window, settings, settings, kMostXSettingsBytes, &larger, &size);
  if (larger) {
    std::fprintf(stderr,
                 "j3-tense: the desktop's settings (XSETTINGS) hold %llu bytes, more than %u; they are ignored\n",
                 static_cast<unsigned long long>(size), kMostXSettingsBytes);
    return 0;
  }
  return XSettingsInteger(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "Gdk/WindowScalingFactor")
      .value_or(0);
}

std::string X11XftDpi(const X11Start& start) {
  // The resources xrdb loads: "name:\tvalue" lines.
  const std::string resources =
      Bytes8(start.connection, start.screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 1 << 20);
  static constexpr std::string_view kName = "Xft.dpi:";
  for (std::size_t at = 0; at < resources.size();) {
    std::size_t end = resources.find('\n', at);
    if (end == std::string::npos) end = resources.size();
    const std::string_view line(resources.data() + at, end - at);
    if (line.substr(0, kName.size()) == kName) {
      std::string_view value = line.substr(kName.size());
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      return std::string(value);
    }
    at = end + 1;
  }
  return {};
}

WindowSize X11WorkArea(const X11Start& start) {
  const int screenW = start.screen->width_in_pixels, screenH = start.screen->height_in_pixels;
  const std::vector<std::uint32_t> area =
      Items32(start.connection, start.screen->root, start.atoms[kNetWorkarea], XCB_ATOM_CARDINAL, 4);
  if (area.size() < 4 || area[2] == 0 || area[3] == 0) return {screenW, screenH};
  // Within the screen, as the manager may announce more than one screen's worth.
  const int x = static_cast<int>(area[0]), y = static_cast<int>(area[1]);
  const int w = std::min(static_cast<int>(area[2]), screenW - x), h = std::min(static_cast<int>(area[3]), screenH - y);
  if (w <= 0 || h <= 0) return {screenW, screenH};
  return {w, h};
}

}  // namespace j3
