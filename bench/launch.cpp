// Whole-process measurements of the tutor and the floor on a private Xvfb, seen from
// outside as a person's desktop would see them: a window mapped and its pixels
// painted, the window system's close request, the process's exit, and its counters in
// /proc. Prints one "name value" line a figure.
//
//   j3-launch startup ROUNDS FLOOR TUTOR   exec to first painted frame, and to exit after a close
//   j3-launch idle SECONDS FLOOR TUTOR     CPU time and context switches while left alone
//   j3-launch memory FLOOR TUTOR           peak resident size after every window was opened
//   j3-launch once COMMAND...              one run to the first painted menu frame, then a close
//   j3-launch xrun COMMAND...              COMMAND on a private 2560 x 1600 screen, to its end
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/tutor_layout.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// Children still running when a measurement fails, the X server last.
std::vector<pid_t> gRunning;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "j3-launch: %s\n", what.c_str());
  for (auto it = gRunning.rbegin(); it != gRunning.rend(); ++it) kill(*it, SIGKILL);
  std::exit(1);
}

void Sleep(double ms) { std::this_thread::sleep_for(Ms(ms)); }

// ---- child processes --------------------------------------------------------

pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    if (keepFd < 0) dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  gRunning.push_back(pid);
  return pid;
}

// The exit code, or nullopt if the child still runs after timeoutMs.
std::optional<int> WaitExit(pid_t pid, double timeoutMs) {
  const auto deadline = Clock::now() + Ms(timeoutMs);
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::erase(gRunning, pid);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    if (Clock::now() > deadline) return std::nullopt;
    Sleep(0.1);
  }
}

void EndChild(pid_t pid) {
  if (WaitExit(pid, 0)) return;
  kill(pid, SIGTERM);
  if (!WaitExit(pid, 2000)) {
    kill(pid, SIGKILL);
    WaitExit(pid, 2000);
  }
}

// ---- the X server -------------------------------------------------------------

struct XServer {
  pid_t pid = -1;
  std::string display;
  ~XServer() {
    if (pid > 0) EndChild(pid);
  }
};

void StartXvfb(XServer* server, const char* screen = "1024x768x24") {
  int fds[2];
  if (pipe(fds) != 0) Fail("pipe failed");
  server->pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-br",
                       "-nolisten", "tcp"},
                      "", fds[1]);
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) Fail("Xvfb did not start (is the xvfb package installed?)");
  server->display = ":" + number;
}

int IgnoreXErrors(::Display*, XErrorEvent*) { return 0; }

class Screen {
 public:
  explicit Screen(const std::string& name) {
    x_ = XOpenDisplay(name.c_str());
    if (x_ == nullptr) Fail("cannot open " + name);
    XSetErrorHandler(IgnoreXErrors);
    root_ = DefaultRootWindow(x_);
    XSelectInput(x_, root_, SubstructureNotifyMask);
    protocols_ = XInternAtom(x_, "WM_PROTOCOLS", False);
    deleteWindow_ = XInternAtom(x_, "WM_DELETE_WINDOW", False);
    XSync(x_, False);
  }
  ~Screen() { XCloseDisplay(x_); }

  // The next top-level window of w x h to be mapped.
  std::optional<::Window> waitMapped(int w, int h, double timeoutMs) {
    XEvent e;
    while (nextEvent(&e, timeoutMs)) {
      if (e.type != MapNotify) continue;
      XWindowAttributes a;
      if (XGetWindowAttributes(x_, e.xmap.window, &a) && a.width == w && a.height == h) return e.xmap.window;
    }
    return std::nullopt;
  }

  bool waitGone(::Window window, double timeoutMs) {
    XEvent e;
    while (nextEvent(&e, timeoutMs))
      if ((e.type == UnmapNotify && e.xunmap.window == window) ||
          (e.type == DestroyNotify && e.xdestroywindow.window == window))
        return true;
    return false;
  }

  // Waits until the window's frame corners are no longer the black of the empty
  // screen: the first frame has been presented.
  bool waitPainted(::Window window, int w, int h, double timeoutMs) {
    const auto deadline = Clock::now() + Ms(timeoutMs);
    const int probes[3][2] = {{0, 0}, {w - 1, h - 1}, {w / 2, 0}};
    while (Clock::now() < deadline) {
      bool painted = true;
      for (const auto& p : probes)
        if (pixel(window, p[0], p[1]).value_or(0) == 0) painted = false;
      if (painted) return true;
    }
    return false;
  }

  std::optional<unsigned long> pixel(::Window window, int x, int y) {
    XImage* image = XGetImage(x_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
  }

  void position(::Window window, int* x, int* y) {
    ::Window child = 0;
    XTranslateCoordinates(x_, window, root_, 0, 0, x, y, &child);
  }

  // What a window manager sends when a person closes the window.
  void requestClose(::Window window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = protocols_;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(deleteWindow_);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window, False, NoEventMask, &e);
    XFlush(x_);
  }

  void drain() {
    while (XPending(x_) > 0) {
      XEvent e;
      XNextEvent(x_, &e);
    }
  }

 private:
  bool nextEvent(XEvent* e, double timeoutMs) {
    const auto deadline = Clock::now() + Ms(timeoutMs);
    for (;;) {
      if (XPending(x_) > 0) {
        XNextEvent(x_, e);
        return true;
      }
      const double left = Ms(deadline - Clock::now()).count();
      if (left <= 0) return false;
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(ConnectionNumber(x_), &fds);
      timeval tv{static_cast<time_t>(left / 1000), static_cast<suseconds_t>(std::fmod(left, 1000.0) * 1000)};
      select(ConnectionNumber(x_) + 1, &fds, nullptr, nullptr, &tv);
    }
  }

  ::Display* x_ = nullptr;
  ::Window root_ = 0;
  Atom protocols_ = 0;
  Atom deleteWindow_ = 0;
};

// ---- the tutor's windows, from its own templates --------------------------------

struct Shown {
  ::Window window = 0;
  int w = 0;
  int h = 0;
};

Shown WaitShown(Screen& screen, const char* name) {
  Shown shown;
  if (!TutorWindowSize(name, &shown.w, &shown.h)) Fail(std::string("no template ") + name);
  const auto window = screen.waitMapped(shown.w, shown.h, 10000);
  if (!window) Fail(std::string("no window for ") + name);
  if (!screen.waitPainted(*window, shown.w, shown.h, 10000)) Fail(std::string("window never painted: ") + name);
  shown.window = *window;
  return shown;
}

void ClickControl(Screen& screen, const std::string& display, const Shown& shown, const char* name, int id) {
  int cx = 0, cy = 0;
  if (!TutorControlCentre(name, id, &cx, &cy)) Fail("no control " + std::to_string(id) + " in " + name);
  int x = 0, y = 0;
  screen.position(shown.window, &x, &y);
  const pid_t pid = Spawn({"xdotool", "mousemove", std::to_string(x + cx), std::to_string(y + cy), "click", "1"}, display);
  if (WaitExit(pid, 10000) != 0) Fail("xdotool failed (is the xdotool package installed?)");
}

// ---- /proc --------------------------------------------------------------------

struct Counters {
  double cpuMs = 0;           // utime + stime of every thread
  long voluntary = 0;         // context switches, summed over the threads
  long involuntary = 0;
  long peakKiB = 0;           // VmHWM
};

long StatusField(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return 0;
}

Counters Read(pid_t pid) {
  Counters c;
  const std::string dir = "/proc/" + std::to_string(pid);
  std::ifstream stat(dir + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::vector<std::string> f;
  for (std::string s; fields >> s;) f.push_back(s);
  // After the name come state (field 3) ... utime (14) and stime (15).
  if (f.size() > 12) c.cpuMs = (std::atof(f[11].c_str()) + std::atof(f[12].c_str())) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  c.peakKiB = StatusField(dir + "/status", "VmHWM");
  if (DIR* tasks = opendir((dir + "/task").c_str())) {
    while (dirent* t = readdir(tasks)) {
      if (t->d_name[0] == '.') continue;
      const std::string status = dir + "/task/" + t->d_name + "/status";
      c.voluntary += StatusField(status, "voluntary_ctxt_switches");
      c.involuntary += StatusField(status, "nonvoluntary_ctxt_switches");
    }
    closedir(tasks);
  }
  return c;
}

void Print(const std::string& name, double value) { std::printf("%s %.3f\n", name.c_str(), value); }

// ---- start-up -------------------------------------------------------------------

struct StartTimes {
  double paintedMs = 0;
  double exitMs = 0;
};

// exec -> first painted frame; then a close request, and exec -> exit.
StartTimes TimeStart(Screen& screen, const std::string& display, const std::vector<std::string>& argv, int w, int h) {
  screen.drain();
  const auto start = Clock::now();
  const pid_t pid = Spawn(argv, display);
  const auto window = screen.waitMapped(w, h, 10000);
  if (!window || !screen.waitPainted(*window, w, h, 10000)) Fail("no painted window from " + argv[0]);
  StartTimes t;
  t.paintedMs = Ms(Clock::now() - start).count();
  screen.requestClose(*window);
  if (WaitExit(pid, 10000) != 0) Fail(argv[0] + " did not exit with 0");
  t.exitMs = Ms(Clock::now() - start).count();
  return t;
}

// exec -> exit of a program that ends by itself; its window may be gone before anyone sees it.
double TimeAlone(const std::string& display, const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  const pid_t pid = Spawn(argv, display);
  if (WaitExit(pid, 10000) != 0) Fail(argv[0] + " did not exit with 0");
  return Ms(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Startup(int rounds, const std::string& floor, const std::string& tutor) {
  XServer server;
  StartXvfb(&server);
  Screen screen(server.display);
  int w = 0, h = 0;
  if (!TutorWindowSize("MAINDLG", &w, &h)) Fail("no template MAINDLG");
  std::vector<double> floorPaint, floorExit, floorAlone, tutorPaint, tutorExit;
  TimeStart(screen, server.display, {tutor}, w, h);  // warm the caches once, uncounted
  TimeStart(screen, server.display, {floor, "--wait-close"}, w, h);
  for (int r = 0; r < rounds; ++r) {
    const StartTimes a = TimeStart(screen, server.display, {floor, "--wait-close"}, w, h);
    const StartTimes b = TimeStart(screen, server.display, {tutor}, w, h);
    const double alone = TimeAlone(server.display, {floor});
    floorPaint.push_back(a.paintedMs);
    floorExit.push_back(a.exitMs);
    tutorPaint.push_back(b.paintedMs);
    tutorExit.push_back(b.exitMs);
    floorAlone.push_back(alone);
  }
  Print("rounds", rounds);
  Print("startup.floor.painted_ms", Median(floorPaint));
  Print("startup.tutor.painted_ms", Median(tutorPaint));
  Print("startup.floor.exit_ms", Median(floorExit));
  Print("startup.tutor.exit_ms", Median(tutorExit));
  Print("startup.floor.alone_exit_ms", Median(floorAlone));
  Print("startup.floor.painted_min_ms", *std::min_element(floorPaint.begin(), floorPaint.end()));
  Print("startup.tutor.painted_min_ms", *std::min_element(tutorPaint.begin(), tutorPaint.end()));
}

// ---- idle -----------------------------------------------------------------------

void MeasureIdle(const std::string& name, pid_t pid, double seconds) {
  Sleep(1000);  // let the last paint and the window system's replies settle
  const Counters before = Read(pid);
  Sleep(seconds * 1000);
  const Counters after = Read(pid);
  Print("idle." + name + ".cpu_ms", after.cpuMs - before.cpuMs);
  Print("idle." + name + ".voluntary", static_cast<double>(after.voluntary - before.voluntary));
  Print("idle." + name + ".involuntary", static_cast<double>(after.involuntary - before.involuntary));
}

void Idle(double seconds, const std::string& floor, const std::string& tutor) {
  XServer server;
  StartXvfb(&server);
  Screen screen(server.display);
  const char* menu = "MAINDLG";
  const char* active = "MENSDLG";
  Print("idle.seconds", seconds);

  pid_t pid = Spawn({floor, "--wait-close"}, server.display);
  Shown shown = WaitShown(screen, menu);
  MeasureIdle("floor", pid, seconds);
  screen.requestClose(shown.window);
  if (!WaitExit(pid, 10000)) Fail("the floor did not close");

  pid = Spawn({tutor}, server.display);
  const Shown menuShown = WaitShown(screen, menu);
  MeasureIdle("menu", pid, seconds);
  ClickControl(screen, server.display, menuShown, menu, 101);
  shown = WaitShown(screen, active);
  ClickControl(screen, server.display, shown, active, 504);
  MeasureIdle("tense", pid, seconds);
  screen.requestClose(shown.window);
  if (!screen.waitGone(shown.window, 10000)) Fail("the tense window did not close");
  screen.requestClose(menuShown.window);
  if (WaitExit(pid, 10000) != 0) Fail("the tutor did not exit with 0");
}

// ---- memory ---------------------------------------------------------------------

void Memory(const std::string& floor, const std::string& tutor) {
  XServer server;
  StartXvfb(&server);
  Screen screen(server.display);
  const char* menu = "MAINDLG";

  pid_t pid = Spawn({floor, "--wait-close"}, server.display);
  Shown shown = WaitShown(screen, menu);
  Print("memory.floor.peak_kib", static_cast<double>(Read(pid).peakKiB));
  screen.requestClose(shown.window);
  if (!WaitExit(pid, 10000)) Fail("the floor did not close");

  pid = Spawn({tutor}, server.display);
  const Shown menuShown = WaitShown(screen, menu);
  Print("memory.tutor.menu_peak_kib", static_cast<double>(Read(pid).peakKiB));
  struct Step {
    int menuButton;
    const char* name;
    int tenseButton;  // 0: nothing to click inside
  };
  for (const Step& step : {Step{101, "MENSDLG", 501}, Step{102, "PASSDLG", 506}, Step{104, "ABTDLG", 0}}) {
    const char* t = step.name;
    ClickControl(screen, server.display, menuShown, menu, step.menuButton);
    shown = WaitShown(screen, t);
    if (step.tenseButton != 0) {
      ClickControl(screen, server.display, shown, t, step.tenseButton);
      Sleep(300);
    }
    screen.requestClose(shown.window);
    if (!screen.waitGone(shown.window, 10000)) Fail(std::string("did not close: ") + step.name);
  }
  Sleep(300);
  Print("memory.tutor.peak_kib", static_cast<double>(Read(pid).peakKiB));
  screen.requestClose(menuShown.window);
  if (WaitExit(pid, 10000) != 0) Fail("the tutor did not exit with 0");
}

// One run of argv (a profiler around a program, say) to its first painted menu frame
// and to its exit after a close request.
void Once(const std::vector<std::string>& argv) {
  XServer server;
  StartXvfb(&server);
  Screen screen(server.display);
  int w = 0, h = 0;
  if (!TutorWindowSize("MAINDLG", &w, &h)) Fail("no template MAINDLG");
  const StartTimes t = TimeStart(screen, server.display, argv, w, h);
  Print("once.painted_ms", t.paintedMs);
  Print("once.exit_ms", t.exitMs);
}

// argv on a screen large enough for the tutor's windows at 2x, its standard output
// passed on; its exit code is ours.
int XRun(const std::vector<std::string>& argv) {
  XServer server;
  StartXvfb(&server, "2560x1600x24");
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    setenv("DISPLAY", server.display.c_str(), 1);
    unsetenv("GDK_SCALE");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  gRunning.push_back(pid);
  const std::optional<int> code = WaitExit(pid, 600000);
  if (!code) Fail(argv[0] + " did not end");
  return *code;
}

int Usage() {
  std::fputs("usage: j3-launch startup ROUNDS FLOOR TUTOR | idle SECONDS FLOOR TUTOR | memory FLOOR TUTOR"
             " | once COMMAND... | xrun COMMAND...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  if (mode == "startup" && argc == 5) Startup(std::atoi(argv[2]), argv[3], argv[4]);
  else if (mode == "idle" && argc == 5) Idle(std::atof(argv[2]), argv[3], argv[4]);
  else if (mode == "memory" && argc == 4) Memory(argv[2], argv[3]);
  else if (mode == "once" && argc >= 3) Once(std::vector<std::string>(argv + 2, argv + argc));
  else if (mode == "xrun" && argc >= 3) return XRun(std::vector<std::string>(argv + 2, argv + argc));
  else return Usage();
  return 0;
}
