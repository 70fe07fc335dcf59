// The windows on the Linux desktop's accessibility bus (AT-SPI), for Orca and any
// other screen reader: ATK objects mirroring what accessible_tree.h describes, handed
// to the desktop's own ATK-to-AT-SPI bridge, whose GLib main context the display's
// wait serves (display/wait_hook.h). ATK, GLib and the bridge are loaded at run time,
// and only where the desktop has a session bus: elsewhere the tutor loads nothing more.
#pragma once

#include <memory>

namespace j3 {

class ScreenReaderBridge {
 public:
  virtual ~ScreenReaderBridge() = default;
};

// True where the desktop runs a session bus: DBUS_SESSION_BUS_ADDRESS names one. Read
// before the display opens (the sdl driver sets it to "disabled:" where it is unset).
bool HasSessionBus();

// The bridge, registered on the accessibility bus, following the windows from now on;
// nullptr where the bridge or the accessibility bus is missing (the tutor runs as
// before, unseen by screen readers). The display must be set; the bridge must end
// before it.
std::unique_ptr<ScreenReaderBridge> StartScreenReaderBridge();

}  // namespace j3
