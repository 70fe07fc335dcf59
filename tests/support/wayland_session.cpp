/*
 * Starts a real Wayland compositor for tests: Weston, headless or inside an X server of its own,
 * or sway inside one. A constructor makes a private temporary folder for the runtime directory,
 * home and config, starts the process and polls until its sockets are there. It reports no error
 * itself: an early return shows in ready or in an empty socket name. The environment methods give
 * clients the variables to connect with, and the destructors stop the compositor before the X
 * server it draws on.
 */
#include "tests/support/wayland_session.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/wait.h"

namespace {

constexpr Milliseconds kStartWait{10000};

}  // namespace

WestonSession::WestonSession(const WestonOptions& options) {
  char folder[] = "/tmp/j3-wayland-XXXXXX";
  if (mkdtemp(folder) == nullptr) return;
  folder_ = folder;
  runtime_ = folder_ + "/runtime";
  const std::string home = folder_ + "/home";
  if (mkdir(runtime_.c_str(), 0700) != 0 || mkdir(home.c_str(), 0700) != 0) return;
  // No animations: a window fading in shows other colours than it draws.
  const std::string config = folder_ + "/weston.ini";
  // The temporary stream closes at the end of the statement, so the file is complete before Weston
  // reads it.
  std::ofstream(config) << "[core]\nidle-time=0\n[shell]\nanimation=none\nstartup-animation=none\n"
                           "focus-animation=none\nclose-animation=none\npanel-position=none\n"
                           "background-color=0xff204060\n";
  std::vector<std::string> argv{"weston", "--config=" + config, "--socket=" + std::string(kSocket)};
  // DISPLAY stays last because back() replaces it below for the X11 backend.
  Environment environment{"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + home, "DISPLAY"};
  if (options.headless) {
    argv.push_back("--backend=headless-backend.so");
  } else {
    // The X screen holds the scaled output: 800 by 600 at scale 2 needs 1600x1200x24, while Weston
    // is given 800, 600 and the scale apart.
    outer_ = std::make_unique<XServer>(std::to_string(options.width * options.scale) + "x" +
                                       std::to_string(options.height * options.scale) + "x24");
    if (!outer_->ready()) return;
    argv.insert(argv.end(), {"--backend=x11-backend.so", "--use-pixman", "--width=" + std::to_string(options.width),
                             "--height=" + std::to_string(options.height), "--scale=" + std::to_string(options.scale)});
    environment.back() = "DISPLAY=" + outer_->display();
  }
  xwaylandWanted_ = options.xwayland;
  if (options.xwayland) argv.push_back("--xwayland");
  weston_ = std::make_unique<ChildProcess>(argv, environment);
  const std::string socket = runtime_ + "/" + kSocket;
  // Weston says where its Xwayland listens once the Wayland socket is up.
  const std::string said = "xserver listening on display ";
  WaitUntil(
      [&] {
        // Ends the wait early if Weston has exited; ready then tells this from success.
        if (!weston_->running()) return true;
        if (!options.xwayland) return access(socket.c_str(), F_OK) == 0;
        const std::string log = weston_->standardError();
        const std::size_t at = log.find(said);
        if (at == std::string::npos) return false;
        // The log may be read in mid-line, so the name is taken only once its newline is there;
        // otherwise :12 could be read as :1.
        const std::size_t end = log.find('\n', at);
        if (end == std::string::npos) return false;
        xwayland_ = log.substr(at + said.size(), end - at - said.size());
        return true;
      },
      kStartWait);
}

WestonSession::~WestonSession() {
  weston_.reset();
  outer_.reset();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool WestonSession::ready() {
  return weston_ && weston_->running() && access((runtime_ + "/" + kSocket).c_str(), F_OK) == 0 &&
         (!xwaylandWanted_ || !xwayland_.empty());
}

Environment WestonSession::environment(bool withX) const {
  Environment e{"WAYLAND_DISPLAY=" + std::string(kSocket), "XDG_RUNTIME_DIR=" + runtime_, "HOME=" + folder_ + "/home",
                "GDK_SCALE="};
  e.push_back(withX ? "DISPLAY=" + xwayland_ : "DISPLAY");
  return e;
}

void WestonSession::end(bool crash) {
  if (!weston_ || !weston_->running()) return;
  // SIGKILL leaves Weston no chance to tidy up, SIGTERM does; the folder stays until the
  // destructor.
  kill(weston_->pid(), crash ? SIGKILL : SIGTERM);
  weston_->waitExit(kStartWait);
}

// ---- sway ------------------------------------------------------------------------------

namespace {

constexpr uid_t kNobody = 65534;

// The first entry of folder whose name starts with prefix and does not end with suffix.
std::string EntryOf(const std::string& folder, const std::string& prefix, const std::string& notEnding) {
  std::string found;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      // The size check keeps the subtraction from wrapping round. With prefix wayland- and suffix
      // .lock, wayland-1 matches and wayland-1.lock does not.
      const bool ends = !notEnding.empty() && name.size() >= notEnding.size() &&
                        name.compare(name.size() - notEnding.size(), notEnding.size(), notEnding) == 0;
      if (name.rfind(prefix, 0) == 0 && !ends) found = name;
    }
    closedir(d);
  }
  return found;
}

}  // namespace

SwaySession::SwaySession() {
  outer_ = std::make_unique<XServer>();
  if (!outer_->ready()) return;
  char folder[] = "/tmp/j3-sway-XXXXXX";
  if (mkdtemp(folder) == nullptr) return;
  folder_ = folder;
  runtime_ = folder_ + "/runtime";
  const std::string home = folder_ + "/home";
  const std::string config = folder_ + "/config";
  if (mkdir(runtime_.c_str(), 0700) != 0 || mkdir(home.c_str(), 0700) != 0) return;
  std::ofstream(config) << "output * resolution 1024x768 position 0 0\nxwayland disable\n";
  std::vector<std::string> argv{"sway", "--config", config};
  if (getuid() == 0) {
    // As root, sway is run as kNobody, who must own the runtime folder and home and be able to
    // enter folder_, which mkdtemp made 0700.
    if (chmod(folder_.c_str(), 0755) != 0 || chown(runtime_.c_str(), kNobody, kNobody) != 0 ||
        chown(home.c_str(), kNobody, kNobody) != 0)
      return;
    argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                               "--clear-groups"});
  }
  sway_ = std::make_unique<ChildProcess>(
      argv, Environment{"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + home, "DISPLAY=" + outer_->display(),
                        "WLR_BACKENDS=x11", "WLR_RENDERER=pixman", "WLR_X11_OUTPUTS=1"});
  WaitUntil(
      [&] {
        if (!sway_->running()) return true;
        socket_ = EntryOf(runtime_, "wayland-", ".lock");
        // Waits for the IPC socket as well, because tree talks to it.
        return !socket_.empty() && !EntryOf(runtime_, "sway-ipc", "").empty();
      },
      kStartWait);
  // A sway that died may leave its socket behind, so the name is dropped.
  if (!sway_->running()) socket_.clear();
}

SwaySession::~SwaySession() {
  sway_.reset();
  outer_.reset();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

Environment SwaySession::environment() const {
  return {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtime_, "HOME=" + folder_ + "/home",
          "GDK_SCALE=", "DISPLAY"};
}

std::string SwaySession::tree() const {
  const CommandResult result =
      RunCommand({"swaymsg", "-t", "get_tree", "-r"},
                 {"SWAYSOCK=" + runtime_ + "/" + EntryOf(runtime_, "sway-ipc", "")}, kStartWait);
  // A timeout or a failing swaymsg gives an empty string, not a partial tree.
  return result.finished && result.exitCode == 0 ? result.out : "";
}
