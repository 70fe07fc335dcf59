// The wayland driver's connection: the start and its checks, the compositor's
// globals as they come and go, and the one wait of the program, a poll on the
// connection (and the time of the next key repeat) that ends when the compositor does.
#include "display/wayland/wayland_display.h"

#include <poll.h>
#include <time.h>
#include <wayland-cursor.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/scale/scale_choice.h"
#include "display/wait_hook.h"
#include "display/wayland/wayland_driver.h"

namespace j3 {

namespace {

// How long the compositor has to answer the start (a socket that is no compositor
// may say nothing at all).
constexpr int kStartDeadlineMs = 5000;

// libwayland's own complaints (a protocol error, a connection it cannot read) go
// into the one line the program says, not onto standard error.
std::string gLibraryMessage;
void KeepLibraryMessage(const char* format, va_list arguments) {
  char line[256];
  std::vsnprintf(line, sizeof line, format, arguments);
  gLibraryMessage = line;
  while (!gLibraryMessage.empty() && (gLibraryMessage.back() == '\n' || gLibraryMessage.back() == ' '))
    gLibraryMessage.pop_back();
}

std::int64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  static_cast<WaylandDisplay*>(data)->AddGlobal(registry, name, interface, version);
}
void GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  static_cast<WaylandDisplay*>(data)->RemoveGlobal(name);
}
const wl_registry_listener kRegistry = {Global, GlobalRemove};

void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener kShell = {Ping};

void OutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    const char*, const char*, std::int32_t) {}
void OutputMode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {}
void OutputDone(void* data, wl_output*) { static_cast<WaylandOutput*>(data)->display->OutputChanged(); }
void OutputScale(void* data, wl_output*, std::int32_t factor) {
  // A scale outside what the program draws at is taken as the nearest it can.
  static_cast<WaylandOutput*>(data)->scale = factor < kMinScale ? kMinScale : factor > kMaxScale ? kMaxScale : factor;
}
void OutputName(void*, wl_output*, const char*) {}
void OutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutput = {OutputGeometry, OutputMode, OutputDone, OutputScale, OutputName, OutputDescription};

void SyncDone(void* data, wl_callback*, std::uint32_t) { static_cast<WaylandDisplay*>(data)->Answered(); }
const wl_callback_listener kSync = {SyncDone};

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface, std::uint32_t offered,
        std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, offered < wanted ? offered : wanted));
}

}  // namespace

WaylandDisplay::WaylandDisplay(wl_display* connection, double askedScale)
    : connection_(connection), askedScale_(askedScale) {
  xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
}

WaylandDisplay::~WaylandDisplay() {
  // A sync the compositor never answered (a failed start) is freed with the rest.
  if (sync_ != nullptr) wl_callback_destroy(sync_);
  while (!windows_.empty()) destroyWindow(Handle(windows_.back()));
  ReleaseClipboard();
  for (auto& a : activations_) xdg_activation_token_v1_destroy(a->token);
  activations_.clear();
  while (!seats_.empty()) RemoveSeat(seats_.back().get());
  for (auto& c : cursors_) c->drawn.clear();
  if (arrow_) arrow_->drawn.clear();
  if (theme_ != nullptr) wl_cursor_theme_destroy(theme_);
  for (auto& o : outputs_) wl_output_destroy(o->output);
  outputs_.clear();
  if (globals_.activation != nullptr) xdg_activation_v1_destroy(globals_.activation);
  if (globals_.fractionalScale != nullptr) wp_fractional_scale_manager_v1_destroy(globals_.fractionalScale);
  if (globals_.viewporter != nullptr) wp_viewporter_destroy(globals_.viewporter);
  if (globals_.dataDevices != nullptr) wl_data_device_manager_destroy(globals_.dataDevices);
  if (globals_.shell != nullptr) xdg_wm_base_destroy(globals_.shell);
  if (globals_.shm != nullptr) wl_shm_destroy(globals_.shm);
  if (globals_.compositor != nullptr) wl_compositor_destroy(globals_.compositor);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (xkb_ != nullptr) xkb_context_unref(xkb_);
  wl_display_flush(connection_);
  wl_display_disconnect(connection_);
}

void WaylandDisplay::AddGlobal(wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t version) {
  const auto is = [&](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
  // Each bound at the newest version whose events the listeners here all take.
  if (is(wl_compositor_interface) && globals_.compositor == nullptr) {
    globals_.compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (is(wl_shm_interface) && globals_.shm == nullptr) {
    globals_.shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (is(xdg_wm_base_interface) && globals_.shell == nullptr) {
    globals_.shell = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 5);
    xdg_wm_base_add_listener(globals_.shell, &kShell, this);
  } else if (is(wl_data_device_manager_interface) && globals_.dataDevices == nullptr) {
    globals_.dataDevices = Bind<wl_data_device_manager>(registry, name, &wl_data_device_manager_interface, version, 3);
  } else if (is(wp_viewporter_interface) && globals_.viewporter == nullptr) {
    globals_.viewporter = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
  } else if (is(wp_fractional_scale_manager_v1_interface) && globals_.fractionalScale == nullptr) {
    globals_.fractionalScale =
        Bind<wp_fractional_scale_manager_v1>(registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (is(xdg_activation_v1_interface) && globals_.activation == nullptr) {
    globals_.activation = Bind<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface, version, 1);
  } else if (is(wl_output_interface)) {
    auto output = std::make_unique<WaylandOutput>();
    output->display = this;
    output->name = name;
    output->output = Bind<wl_output>(registry, name, &wl_output_interface, version, 4);
    wl_output_add_listener(output->output, &kOutput, output.get());
    outputs_.push_back(std::move(output));
  } else if (is(wl_seat_interface)) {
    AddSeat(registry, name, version);
  }
}

void WaylandDisplay::RemoveGlobal(std::uint32_t name) {
  for (auto& seat : seats_)
    if (seat->name == name) {
      RemoveSeat(seat.get());
      return;
    }
  for (auto it = outputs_.begin(); it != outputs_.end(); ++it)
    if ((*it)->name == name) {
      ForgetOutput(it->get());
      wl_output_destroy((*it)->output);
      outputs_.erase(it);
      OutputChanged();
      return;
    }
}

bool WaylandDisplay::Start(std::string* error) {
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  const std::string name = socket != nullptr && *socket != '\0' ? socket : "wayland-0";
  const std::string at = "the Wayland compositor at " + name;
  registry_ = wl_display_get_registry(connection_);
  wl_registry_add_listener(registry_, &kRegistry, this);
  // Twice: the globals, then what each bound one says of itself (seats, outputs).
  if (!Roundtrip(kStartDeadlineMs) || !Roundtrip(kStartDeadlineMs)) {
    if (lost_)
      *error = "WAYLAND_DISPLAY names " + name + ", which is not a Wayland compositor or closed the connection" +
               (lostWhy_.empty() ? "" : " (" + lostWhy_ + ")");
    else
      *error = "WAYLAND_DISPLAY names " + name + ", which does not answer (within " +
               std::to_string(kStartDeadlineMs / 1000) + " s)";
    return false;
  }
  const char* missing = globals_.compositor == nullptr ? "wl_compositor"
                        : globals_.shm == nullptr      ? "wl_shm"
                        : globals_.shell == nullptr    ? "xdg_wm_base"
                                                       : nullptr;
  if (missing != nullptr) {
    *error = at + " offers no " + missing + ", which the windows need";
    return false;
  }
  if (seats_.empty()) {
    *error = at + " has no seat: no pointer or keyboard to use the windows with";
    return false;
  }
  if (xkb_ == nullptr) {
    *error = "xkbcommon cannot start, so no key could be read";
    return false;
  }
  return true;
}

// A sync's answer within the deadline, every event before it dispatched.
bool WaylandDisplay::Roundtrip(int deadlineMs) {
  answered_ = false;
  if (sync_ != nullptr) wl_callback_destroy(sync_);
  sync_ = wl_display_sync(connection_);
  wl_callback_add_listener(sync_, &kSync, this);
  const std::int64_t end = NowMs() + deadlineMs;
  while (!answered_ && !lost_) {
    const std::int64_t left = end - NowMs();
    if (left <= 0) return false;
    Pump(static_cast<int>(left));
  }
  return answered_;
}

void WaylandDisplay::Lose() {
  if (lost_) return;
  lost_ = true;
  const int code = wl_display_get_error(connection_);
  lostWhy_ = !gLibraryMessage.empty() ? gLibraryMessage : code != 0 ? std::strerror(code) : "";
  // Nothing queued matters now: the program ends at the next event.
  events_.clear();
}

// One turn of the wait: what has been read is dispatched; then, with nothing queued,
// the connection is polled for up to timeoutMs (-1: for as long as it takes) and what
// arrives is read and dispatched.
WaylandDisplay::Wait WaylandDisplay::Pump(int timeoutMs) {
  if (lost_) return Wait::Lost;
  while (wl_display_prepare_read(connection_) != 0)
    if (wl_display_dispatch_pending(connection_) < 0) {
      Lose();
      return Wait::Lost;
    }
  if (!events_.empty()) timeoutMs = 0;
  // What the program asked is sent before it waits; a full socket waits for room too.
  short watch = POLLIN;
  if (wl_display_flush(connection_) < 0) {
    if (errno != EAGAIN) {
      wl_display_cancel_read(connection_);
      Lose();
      return Wait::Lost;
    }
    watch |= POLLOUT;
  }
  pollfd fd{wl_display_get_fd(connection_), watch, 0};
  // The screen readers' connection, where one runs, is served by the same wait.
  const int ready = PollDisplayAndHook(&fd, 1, timeoutMs);
  if (ready > 0 && (fd.revents & POLLIN) != 0) {
    if (wl_display_read_events(connection_) < 0) {
      Lose();
      return Wait::Lost;
    }
  } else {
    wl_display_cancel_read(connection_);
    if (ready > 0 && (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      Lose();
      return Wait::Lost;
    }
  }
  if (wl_display_dispatch_pending(connection_) < 0 || wl_display_get_error(connection_) != 0) {
    Lose();
    return Wait::Lost;
  }
  return events_.empty() ? Wait::Nothing : Wait::Events;
}

bool WaylandDisplay::nextEvent(DisplayEvent* event, bool wait) {
  for (;;) {
    if (lost_) {
      // Said once by the program; every later wait ends at once the same way.
      *event = {DisplayEvent::Type::DisplayLost, nullptr};
      return true;
    }
    if (!events_.empty()) {
      *event = events_.front();
      events_.pop_front();
      return true;
    }
    RepeatKeys();
    if (!events_.empty()) continue;
    const Wait got = Pump(wait ? RepeatTimeout() : 0);
    if (got == Wait::Nothing && !wait) {
      RepeatKeys();
      if (events_.empty()) return false;
    }
  }
}

std::unique_ptr<Display> OpenWaylandDisplay(std::string* error, double scale) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  wl_log_set_handler_client(KeepLibraryMessage);
  gLibraryMessage.clear();
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  wl_display* connection = wl_display_connect(nullptr);
  if (connection == nullptr) {
    *error = std::string("no Wayland compositor answers at ") + (socket != nullptr ? socket : "wayland-0") + " (" +
             std::strerror(errno) + ")";
    return nullptr;
  }
  const char* gdk = std::getenv("GDK_SCALE");
  auto display = std::make_unique<WaylandDisplay>(connection, ScaleAskedFor(scale, gdk));
  if (!display->Start(error)) return nullptr;
  return display;
}

}  // namespace j3
