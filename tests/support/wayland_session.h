// A private Wayland compositor for one test: weston on an Xvfb of its own through its
// X11 back end (a session with a seat, whose pointer and keyboard xdotool drives on
// the Xvfb), or weston's headless back end (no seat at all); each with its own
// runtime folder and HOME.
#pragma once

#include <memory>
#include <string>

#include "tests/support/processes.h"
#include "tests/support/x_desktop.h"

struct WestonOptions {
  bool headless = false;  // no X11 back end, no seat
  bool xwayland = false;  // an Xwayland for X programs too
  int scale = 1;          // the output's scale
  // The output's size on its logical grid; the Xvfb is scale times as large.
  int width = kScreenWidth;
  int height = kScreenHeight;
};

class WestonSession {
 public:
  explicit WestonSession(const WestonOptions& options = {});
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // The compositor listens (and with Xwayland, that too).
  bool ready();
  std::string log() const { return weston_ ? weston_->standardError() : ""; }
  const XServer& outer() const { return *outer_; }
  const std::string& runtime() const { return runtime_; }
  const std::string& xwayland() const { return xwayland_; }
  Environment xwaylandEnvironment() const { return {"DISPLAY=" + xwayland_, "XDG_RUNTIME_DIR=" + runtime_}; }
  // What a program of the session is started with: the Wayland socket, the runtime
  // folder, a HOME of the session's, and Xwayland's display if asked for.
  Environment environment(bool withX = false) const;
  // The compositor ends now, as one that crashes (SIGKILL), or asked to (SIGTERM).
  void end(bool crash);

  static constexpr const char* kSocket = "wayland-j3";

 private:
  std::unique_ptr<XServer> outer_;
  std::string folder_;   // the session's own: config and HOME
  std::string runtime_;  // XDG_RUNTIME_DIR, holding nothing but what weston puts there
  std::string xwayland_;
  bool xwaylandWanted_ = false;
  std::unique_ptr<ChildProcess> weston_;
};

// sway, the tiling compositor, on an Xvfb of its own through wlroots' X11 back end
// (a seat xdotool drives). sway refuses to run as root: a root test starts it as
// nobody, in a runtime folder and HOME given to nobody.
class SwaySession {
 public:
  SwaySession();
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  bool ready() const { return !socket_.empty(); }
  std::string log() const { return sway_ ? sway_->standardError() : ""; }
  const XServer& outer() const { return *outer_; }
  Environment environment() const;
  // What swaymsg -t get_tree says, as JSON.
  std::string tree() const;

 private:
  NobodysTurn turn_;  // first: taken before sway starts, let go after it ends
  std::unique_ptr<XServer> outer_;
  std::string folder_;
  std::string runtime_;
  std::string socket_;  // the Wayland socket's name in runtime_
  std::unique_ptr<ChildProcess> sway_;
};
