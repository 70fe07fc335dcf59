/*
 * Reads the desktop's scale hints and work area from properties on the root window and on the
 * XSETTINGS owner. Requests that don't depend on each other go out before the first wait, then
 * each reply is turned into a plain value by its own helper. A missing or malformed answer becomes
 * 0, an empty string or the whole screen, so the caller has no error to handle.
 */
#include "display/x11/x11_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "display/scale/xsettings.h"
#include "display/x11/x11_properties.h"

namespace j3 {

namespace {

constexpr std::uint32_t kMostResourceBytes = 1 << 20;

using Property = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// The reply is freed with the returned holder, so views into it must not outlive that; a failed
// request gives a null holder.
Property Take(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
  return Property(xcb_get_property_reply(c, cookie, nullptr), &std::free);
}

// The resources xrdb loads: "name:\tvalue" lines.
std::string XftDpiOf(const xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 8) return {};
  const std::string_view resources(static_cast<const char*>(xcb_get_property_value(reply)),
                                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  // Matched exactly and only at the start of a line; the first such line wins.
  static constexpr std::string_view kName = "Xft.dpi:";
  for (std::size_t at = 0; at < resources.size();) {
    std::size_t end = resources.find('\n', at);
    // The last line may lack its newline: it then ends with the data, and the next start, one past
    // the end, stops the loop.
    if (end == std::string_view::npos) end = resources.size();
    const std::string_view line = resources.substr(at, end - at);
    if (line.substr(0, kName.size()) == kName) {
      std::string_view value = line.substr(kName.size());
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      // Copied, since the view points into the reply: "Xft.dpi:\t192" gives "192".
      return std::string(value);
    }
    at = end + 1;
  }
  return {};
}

WindowSize WorkAreaOf(const xcb_get_property_reply_t* reply, const xcb_screen_t* screen) {
  const int screenW = screen->width_in_pixels, screenH = screen->height_in_pixels;
  // Four items of 4 bytes are needed: x, y, width, height.
  if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply) < 16) return {screenW, screenH};
  const auto* area = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
  if (area[2] == 0 || area[3] == 0) return {screenW, screenH};
  // Within the screen, as the manager may announce more than one screen's worth.
  const int x = static_cast<int>(area[0]), y = static_cast<int>(area[1]);
  // On a 1920x1080 screen, an area of 3840x1053 at 0,27 gives 1920x1053. Only the size is
  // returned, not the offset.
  const int w = std::min(static_cast<int>(area[2]), screenW - x), h = std::min(static_cast<int>(area[3]), screenH - y);
  if (w <= 0 || h <= 0) return {screenW, screenH};
  return {w, h};
}

int WindowScalingFactorOf(const X11Start& start, xcb_window_t owner) {
  if (owner == 0) return 0;
  // An owner that has just gone answers with an error, which is no reply: no settings.
  const xcb_atom_t settings = start.atoms[kXSettingsSettings];
  bool larger = false;
  std::uint64_t size = 0;
  const std::string bytes = Bytes8(start.connection, owner, settings, settings, kMostXSettingsBytes, &larger, &size);
  // A cut-off property is not parsed at all.
  if (larger) {
    std::fprintf(stderr,
                 "j3-tense: the desktop's settings (XSETTINGS) hold %llu bytes, more than %u; they are ignored\n",
                 static_cast<unsigned long long>(size), kMostXSettingsBytes);
    return 0;
  }
  return XSettingsInteger(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "Gdk/WindowScalingFactor")
      .value_or(0);
}

}  // namespace

X11Desktop X11ReadDesktop(const X11Start& start, bool settings) {
  xcb_connection_t* c = start.connection;
  const xcb_window_t root = start.screen->root;
  const auto workArea = xcb_get_property(c, 0, root, start.atoms[kNetWorkarea], XCB_ATOM_CARDINAL, 0, 4);
  X11Desktop desktop;
  if (settings) {
    const auto owner = xcb_get_selection_owner(c, start.atoms[kXSettingsSelection]);
    // The length is in 32-bit units, hence the division by 4.
    const auto resources =
        xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, kMostResourceBytes / 4);
    // Waited for first, because the settings property sits on the owner's window and can be asked
    // for only once that is known.
    xcb_get_selection_owner_reply_t* settingsOwner = xcb_get_selection_owner_reply(c, owner, nullptr);
    desktop.windowScalingFactor = WindowScalingFactorOf(start, settingsOwner != nullptr ? settingsOwner->owner : 0);
    std::free(settingsOwner);
    // The temporary holder lives until the end of this statement, long enough for the value to be
    // copied out.
    desktop.xftDpi = XftDpiOf(Take(c, resources).get());
  }
  desktop.workArea = WorkAreaOf(Take(c, workArea).get(), start.screen);
  return desktop;
}

}  // namespace j3
