#include "tests/support/wayland_session.h"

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
  std::ofstream(config) << "[core]\nidle-time=0\n[shell]\nanimation=none\nstartup-animation=none\n"
                           "focus-animation=none\nclose-animation=none\npanel-position=none\n"
                           "background-color=0xff204060\n";
  std::vector<std::string> argv{"weston", "--config=" + config, "--socket=" + std::string(kSocket)};
  Environment environment{"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + home, "DISPLAY"};
  if (options.headless) {
    argv.push_back("--backend=headless-backend.so");
  } else {
    outer_ = std::make_unique<XServer>(std::to_string(options.width * options.scale) + "x" +
                                       std::to_string(options.height * options.scale) + "x24");
    if (!outer_->ready()) return;
    argv.insert(argv.end(), {"--backend=x11-backend.so", "--use-pixman", "--width=" + std::to_string(options.width),
                             "--height=" + std::to_string(options.height),
                             "--scale=" + std::to_string(options.scale)});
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
        if (!weston_->running()) return true;
        if (!options.xwayland) return access(socket.c_str(), F_OK) == 0;
        const std::string log = weston_->standardError();
        const std::size_t at = log.find(said);
        if (at == std::string::npos) return false;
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
  kill(weston_->pid(), crash ? SIGKILL : SIGTERM);
  weston_->waitExit(kStartWait);
}
