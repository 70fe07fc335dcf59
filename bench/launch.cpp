// Whole-process measurements of the tutor and the floor on a private Xvfb, seen from
// outside as a person's desktop would see them: a window mapped and its pixels
// painted, the window system's close request, the process's exit, and its counters in
// /proc. Prints one "name value" line a figure.
//
//   j3-launch startup ROUNDS FLOOR TUTOR XCB  exec to first painted frame, and to exit after a close
//   j3-launch scaled ROUNDS TUTOR SCALE...  exec to first painted frame of TUTOR --scale S, each scale
//   j3-launch idle SECONDS FLOOR TUTOR     CPU time and context switches while left alone
//   j3-launch memory FLOOR TUTOR XCB       peak resident size after every window was opened
//   j3-launch libraries NAME=PROGRAM...    shared libraries mapped once the menu frame is painted
//   j3-launch pointer NAME=PROGRAM...      wake-ups and CPU for twenty pointer moves over the logo
//   j3-launch once COMMAND...              one run to the first painted menu frame, then a close
//   j3-launch xrun COMMAND...              COMMAND on a private 2600 x 1900 screen, to its end
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "resources/dialogs/resource.h"
#include "resources/program_module.h"
#include "tests/support/processes.h"
#include "tests/support/x_desktop.h"
#include "win32/device_scale.h"
#include "win32/dialog_template.h"
#include "win32/dialog_units.h"
#include "win32/resources.h"
#include "win32/window.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// A failed measurement: main reports it, and unwinding ends every child still running,
// the X server last.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) { throw Failure(what); }

void Sleep(double ms) { std::this_thread::sleep_for(Ms(ms)); }

// ---- child processes and the X server: the end-to-end tests' own --------------------

constexpr Milliseconds kWait{10000};

// Starts argv on the server's display.
std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv, const XServer& server,
                                    const Environment& more = {}) {
  Environment environment = server.environment();
  environment.insert(environment.end(), more.begin(), more.end());
  auto child = std::make_unique<ChildProcess>(argv, environment);
  if (!child->started()) Fail("cannot start " + argv[0]);
  return child;
}

void ExpectExit(ChildProcess& child, const std::string& what) {
  if (child.waitExit(kWait) != 0) Fail(what + " did not exit with 0");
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

// Outer size of the window built from the template, frame included.
void WindowSize(const char* templateName, int* w, int* h) {
  const j3::DialogTemplate* t = j3::FindDialogTemplate(ProgramInstance(), templateName);
  if (t == nullptr) Fail(std::string("no template ") + templateName);
  *w = j3::DialogUnitsToPixelsX(t->cx) + 2 * j3::kFrameWidth;
  *h = j3::DialogUnitsToPixelsY(t->cy) + 2 * j3::kFrameWidth;
}

// Centre of a control, in the window's pixels, frame included.
void ControlCentre(const char* templateName, int id, int* x, int* y) {
  const j3::DialogTemplate* t = j3::FindDialogTemplate(ProgramInstance(), templateName);
  if (t == nullptr) Fail(std::string("no template ") + templateName);
  for (const j3::DialogItemTemplate& item : t->items) {
    if (item.id != id) continue;
    *x = j3::kFrameWidth + j3::DialogUnitsToPixelsX(item.x) + j3::DialogUnitsToPixelsX(item.cx) / 2;
    *y = j3::kFrameWidth + j3::DialogUnitsToPixelsY(item.y) + j3::DialogUnitsToPixelsY(item.cy) / 2;
    return;
  }
  Fail("no control " + std::to_string(id) + " in " + templateName);
}

struct Shown {
  ::Window window = 0;
  int w = 0;
  int h = 0;
};

Shown WaitShown(Screen& screen, const char* name) {
  Shown shown;
  WindowSize(name, &shown.w, &shown.h);
  const auto window = screen.waitMapped(shown.w, shown.h, 10000);
  if (!window) Fail(std::string("no window for ") + name);
  if (!screen.waitPainted(*window, shown.w, shown.h, 10000)) Fail(std::string("window never painted: ") + name);
  shown.window = *window;
  return shown;
}

void ClickControl(Screen& screen, Desktop& desktop, const Shown& shown, const char* name, int id) {
  int cx = 0, cy = 0;
  ControlCentre(name, id, &cx, &cy);
  int x = 0, y = 0;
  screen.position(shown.window, &x, &y);
  if (!desktop.movePointer(x + cx, y + cy) || !desktop.click())
    Fail("xdotool failed (is the xdotool package installed?)");
}

// ---- /proc --------------------------------------------------------------------

struct Counters {
  double cpuMs = 0;    // utime + stime of every thread
  long voluntary = 0;  // context switches, summed over the threads
  long involuntary = 0;
  long peakKiB = 0;  // VmHWM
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
  if (f.size() > 12)
    c.cpuMs =
        (std::atof(f[11].c_str()) + std::atof(f[12].c_str())) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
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
StartTimes TimeStart(Screen& screen, const XServer& server, const std::vector<std::string>& argv, int w, int h) {
  screen.drain();
  const auto start = Clock::now();
  const auto program = Start(argv, server);
  const auto window = screen.waitMapped(w, h, 10000);
  if (!window || !screen.waitPainted(*window, w, h, 10000)) Fail("no painted window from " + argv[0]);
  StartTimes t;
  t.paintedMs = Ms(Clock::now() - start).count();
  screen.requestClose(*window);
  ExpectExit(*program, argv[0]);
  t.exitMs = Ms(Clock::now() - start).count();
  return t;
}

// exec -> exit of a program that ends by itself; its window may be gone before anyone sees it.
double TimeAlone(const XServer& server, const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  const auto program = Start(argv, server);
  ExpectExit(*program, argv[0]);
  return Ms(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

XServer StartXvfb() {
  XServer server;
  if (!server.ready()) Fail("Xvfb did not start (is the xvfb package installed?)");
  return server;
}

void Startup(int rounds, const std::string& floor, const std::string& tutor, const std::string& xcb) {
  const XServer server = StartXvfb();
  Screen screen(server.display());
  int w = 0, h = 0;
  WindowSize("MAINDLG", &w, &h);
  std::vector<double> floorPaint, floorExit, floorAlone, tutorPaint, tutorExit, xcbPaint, xcbExit;
  TimeStart(screen, server, {tutor}, w, h);  // warm the caches once, uncounted
  TimeStart(screen, server, {floor, "--wait-close"}, w, h);
  TimeStart(screen, server, {xcb, "--wait-close"}, w, h);
  for (int r = 0; r < rounds; ++r) {
    const StartTimes a = TimeStart(screen, server, {floor, "--wait-close"}, w, h);
    const StartTimes b = TimeStart(screen, server, {tutor}, w, h);
    const StartTimes c = TimeStart(screen, server, {xcb, "--wait-close"}, w, h);
    const double alone = TimeAlone(server, {floor});
    floorPaint.push_back(a.paintedMs);
    floorExit.push_back(a.exitMs);
    tutorPaint.push_back(b.paintedMs);
    tutorExit.push_back(b.exitMs);
    xcbPaint.push_back(c.paintedMs);
    xcbExit.push_back(c.exitMs);
    floorAlone.push_back(alone);
  }
  Print("startup.xcb.painted_ms", Median(xcbPaint));
  Print("startup.xcb.exit_ms", Median(xcbExit));
  Print("startup.xcb.painted_min_ms", *std::min_element(xcbPaint.begin(), xcbPaint.end()));
  Print("rounds", rounds);
  Print("startup.floor.painted_ms", Median(floorPaint));
  Print("startup.tutor.painted_ms", Median(tutorPaint));
  Print("startup.floor.exit_ms", Median(floorExit));
  Print("startup.tutor.exit_ms", Median(tutorExit));
  Print("startup.floor.alone_exit_ms", Median(floorAlone));
  Print("startup.floor.painted_min_ms", *std::min_element(floorPaint.begin(), floorPaint.end()));
  Print("startup.tutor.painted_min_ms", *std::min_element(tutorPaint.begin(), tutorPaint.end()));
}

// The tutor at each scale, interleaved round by round (1x 2x 3x 4x 1x ...), on a
// screen that holds its largest window at 4x, so no scale is taken down to fit.
void Scaled(int rounds, const std::string& tutor, const std::vector<std::string>& scales) {
  XServer server("2600x1900x24");
  if (!server.ready()) Fail("Xvfb did not start (is the xvfb package installed?)");
  Screen screen(server.display());
  int w = 0, h = 0;
  WindowSize("MAINDLG", &w, &h);
  std::vector<std::vector<double>> painted(scales.size()), exited(scales.size());
  const auto run = [&](std::size_t k) {
    const double n = std::atof(scales[k].c_str());
    return TimeStart(screen, server, {tutor, "--scale", scales[k]}, j3::ToDevice(w, n), j3::ToDevice(h, n));
  };
  for (std::size_t k = 0; k < scales.size(); ++k) run(k);  // warm the caches once, uncounted
  for (int r = 0; r < rounds; ++r)
    for (std::size_t k = 0; k < scales.size(); ++k) {
      const StartTimes t = run(k);
      painted[k].push_back(t.paintedMs);
      exited[k].push_back(t.exitMs);
    }
  for (std::size_t k = 0; k < scales.size(); ++k) {
    const std::string name = "scaled." + scales[k];
    Print(name + ".painted_ms", Median(painted[k]));
    Print(name + ".painted_min_ms", *std::min_element(painted[k].begin(), painted[k].end()));
    Print(name + ".exit_ms", Median(exited[k]));
  }
}

// ---- idle -----------------------------------------------------------------------

// The tutor's rows go to ALSA's null device, in a configuration of the bench's own.
class NullSound {
 public:
  NullSound() {
    char folder[] = "/tmp/j3-bench-sound-XXXXXX";
    if (mkdtemp(folder) == nullptr) Fail("no folder for ALSA's configuration");
    folder_ = folder;
    std::ofstream(folder_ + "/alsa.conf") << "pcm.!default { type null }\n";
  }
  ~NullSound() { std::filesystem::remove_all(folder_); }
  Environment environment() const { return {"ALSA_CONFIG_PATH=" + folder_ + "/alsa.conf"}; }

 private:
  std::string folder_;
};

// The processes pid has started, ended or not (the speech workers: the tutor reaps
// one at the next row), each with whether it still runs.
std::vector<std::pair<pid_t, bool>> Children(pid_t pid) {
  std::vector<std::pair<pid_t, bool>> children;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return children;
  for (dirent* task; (task = readdir(dir)) != nullptr;) {
    if (task->d_name[0] == '.') continue;
    std::ifstream list(tasks + "/" + task->d_name + "/children");
    for (pid_t child = 0; list >> child;) {
      std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
      std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
      const std::size_t close = text.rfind(')');
      children.emplace_back(child, close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z');
    }
  }
  closedir(dir);
  return children;
}

// Clicks a filled row and waits until it has been read: a new worker started and ended.
void ReadRow(Screen& screen, Desktop& desktop, const Shown& shown, const char* dialog, pid_t tutor) {
  const std::vector<std::pair<pid_t, bool>> before = Children(tutor);
  ClickControl(screen, desktop, shown, dialog, IDC_FIRST_ROW_PICTURE + 3);
  for (int waited = 0; waited < 15000; waited += 10) {
    for (const auto& [child, running] : Children(tutor)) {
      const bool known = std::any_of(before.begin(), before.end(), [&](const auto& c) { return c.first == child; });
      if (!known && !running) return;
    }
    Sleep(10);
  }
  Fail("the row was not read to its end");
}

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
  const XServer server = StartXvfb();
  Screen screen(server.display());
  Desktop desktop(server.environment(), "");
  const char* menu = "MAINDLG";
  const char* active = "MENSDLG";
  Print("idle.seconds", seconds);

  {
    const auto floorRun = Start({floor, "--wait-close"}, server);
    const Shown shown = WaitShown(screen, menu);
    MeasureIdle("floor", floorRun->pid(), seconds);
    screen.requestClose(shown.window);
    if (!floorRun->waitExit(kWait)) Fail("the floor did not close");
  }

  const NullSound sound;
  const auto tutorRun = Start({tutor}, server, sound.environment());
  const Shown menuShown = WaitShown(screen, menu);
  MeasureIdle("menu", tutorRun->pid(), seconds);
  ClickControl(screen, desktop, menuShown, menu, IDC_ACTIVE_VOICE);
  const Shown shown = WaitShown(screen, active);
  ClickControl(screen, desktop, shown, active, IDC_PRESENT_PERFECT_CONTINUOUS);
  MeasureIdle("tense", tutorRun->pid(), seconds);
  ReadRow(screen, desktop, shown, active, tutorRun->pid());
  MeasureIdle("tense_after_row", tutorRun->pid(), seconds);
  screen.requestClose(shown.window);
  if (!screen.waitGone(shown.window, 10000)) Fail("the tense window did not close");
  screen.requestClose(menuShown.window);
  ExpectExit(*tutorRun, "the tutor");
}

// ---- memory ---------------------------------------------------------------------

void Memory(const std::string& floor, const std::string& tutor, const std::string& xcb) {
  const XServer server = StartXvfb();
  Screen screen(server.display());
  Desktop desktop(server.environment(), "");
  const char* menu = "MAINDLG";

  for (const auto& [name, program] : {std::pair{"floor", floor}, std::pair{"xcb", xcb}}) {
    const auto floorRun = Start({program, "--wait-close"}, server);
    const Shown shown = WaitShown(screen, menu);
    Print(std::string("memory.") + name + ".peak_kib", static_cast<double>(Read(floorRun->pid()).peakKiB));
    screen.requestClose(shown.window);
    if (!floorRun->waitExit(kWait)) Fail(std::string("the ") + name + " floor did not close");
  }

  const NullSound sound;
  const auto tutorRun = Start({tutor}, server, sound.environment());
  const Shown menuShown = WaitShown(screen, menu);
  Print("memory.tutor.menu_peak_kib", static_cast<double>(Read(tutorRun->pid()).peakKiB));
  struct Step {
    int menuButton;
    const char* name;
    int tenseButton;  // 0: nothing to click inside
  };
  for (const Step& step : {Step{IDC_ACTIVE_VOICE, "MENSDLG", IDC_SIMPLE_PRESENT},
                           Step{IDC_PASSIVE_VOICE, "PASSDLG", IDC_PAST_CONTINUOUS}, Step{IDC_ABOUT, "ABTDLG", 0}}) {
    const char* t = step.name;
    ClickControl(screen, desktop, menuShown, menu, step.menuButton);
    const Shown shown = WaitShown(screen, t);
    if (step.tenseButton != 0) {
      ClickControl(screen, desktop, shown, t, step.tenseButton);
      Sleep(300);
      ReadRow(screen, desktop, shown, t, tutorRun->pid());
    }
    screen.requestClose(shown.window);
    if (!screen.waitGone(shown.window, 10000)) Fail(std::string("did not close: ") + step.name);
  }
  Sleep(300);
  Print("memory.tutor.peak_kib", static_cast<double>(Read(tutorRun->pid()).peakKiB));
  screen.requestClose(menuShown.window);
  ExpectExit(*tutorRun, "the tutor");
}

// ---- libraries and the pointer's wake-ups ---------------------------------------

// NAME=PROGRAM: the name its figures go by, and the program (the floors with --wait-close).
std::pair<std::string, std::vector<std::string>> Named(const std::string& argument) {
  const std::size_t at = argument.find('=');
  if (at == std::string::npos) Fail("expected NAME=PROGRAM, got " + argument);
  const std::string name = argument.substr(0, at), program = argument.substr(at + 1);
  std::vector<std::string> argv{program};
  if (program.find("floor") != std::string::npos) argv.push_back("--wait-close");
  return {name, argv};
}

// The shared libraries the process has mapped (the dynamic loader's own vdso aside).
std::vector<std::string> MappedLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.find(".so") == std::string::npos) continue;
    if (std::find(found.begin(), found.end(), path) == found.end()) found.push_back(path);
  }
  return found;
}

void Libraries(const std::vector<std::string>& programs) {
  const XServer server = StartXvfb();
  Screen screen(server.display());
  for (const std::string& argument : programs) {
    const auto [name, argv] = Named(argument);
    const auto run = Start(argv, server);
    const Shown shown = WaitShown(screen, "MAINDLG");
    const std::vector<std::string> libraries = MappedLibraries(run->pid());
    Print("libraries." + name, static_cast<double>(libraries.size()));
    std::string list;
    for (const std::string& path : libraries) list += (list.empty() ? "" : " ") + path.substr(path.rfind('/') + 1);
    std::printf("libraries.%s.names %s\n", name.c_str(), list.c_str());
    screen.requestClose(shown.window);
    ExpectExit(*run, name);
  }
}

// Twenty moves over the menu's logo, 50 ms apart, after the pointer has settled on it:
// what the process pays for each, in wake-ups (context switches) and CPU.
void PointerMoves(const std::vector<std::string>& programs) {
  constexpr int kMoves = 20;
  const XServer server = StartXvfb();
  Screen screen(server.display());
  Desktop desktop(server.environment(), "");
  int logoX = 0, logoY = 0;
  ControlCentre("MAINDLG", IDC_LOGO, &logoX, &logoY);
  for (const std::string& argument : programs) {
    const auto [name, argv] = Named(argument);
    const auto run = Start(argv, server);
    const Shown shown = WaitShown(screen, "MAINDLG");
    int x = 0, y = 0;
    screen.position(shown.window, &x, &y);
    if (!desktop.movePointer(x + logoX, y + logoY)) Fail("xdotool failed");
    Sleep(1000);
    const Counters before = Read(run->pid());
    for (int i = 0; i < kMoves; ++i) {
      if (!desktop.movePointer(x + logoX + (i % 2 == 0 ? 8 : -8), y + logoY + (i % 4 < 2 ? 4 : -4)))
        Fail("xdotool failed");
      Sleep(50);
    }
    Sleep(500);
    const Counters after = Read(run->pid());
    const double wakeUps =
        static_cast<double>(after.voluntary - before.voluntary + after.involuntary - before.involuntary);
    Print("pointer." + name + ".wakeups_per_move", wakeUps / kMoves);
    Print("pointer." + name + ".cpu_ms", after.cpuMs - before.cpuMs);
    screen.requestClose(shown.window);
    ExpectExit(*run, name);
  }
}

// One run of argv (a profiler around a program, say) to its first painted menu frame
// and to its exit after a close request.
void Once(const std::vector<std::string>& argv) {
  const XServer server = StartXvfb();
  Screen screen(server.display());
  int w = 0, h = 0;
  WindowSize("MAINDLG", &w, &h);
  const StartTimes t = TimeStart(screen, server, argv, w, h);
  Print("once.painted_ms", t.paintedMs);
  Print("once.exit_ms", t.exitMs);
}

// argv on a screen large enough for the tutor's windows at 4x, its standard output
// passed on; its exit code is ours.
int XRun(const std::vector<std::string>& argv) {
  XServer server("2600x1900x24");
  if (!server.ready()) Fail("Xvfb did not start");
  const CommandResult result = RunCommand(argv, server.environment(), Milliseconds(600000));
  if (!result.finished) Fail(argv[0] + " did not end");
  std::fputs(result.out.c_str(), stdout);
  return result.exitCode;
}

int Usage() {
  std::fputs(
      "usage: j3-launch startup ROUNDS FLOOR TUTOR XCB | scaled ROUNDS TUTOR SCALE... | idle SECONDS FLOOR TUTOR | "
      "memory FLOOR TUTOR XCB"
      " | libraries NAME=PROGRAM... | pointer NAME=PROGRAM... | once COMMAND... | xrun COMMAND...\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  try {
    if (mode == "scaled" && argc >= 5) {
      const std::vector<std::string> scales(argv + 4, argv + argc);
      if (std::any_of(scales.begin(), scales.end(), [](const std::string& n) {
            const double scale = std::atof(n.c_str());
            return scale < 1 || scale > 4;
          }))
        return Usage();
      Scaled(std::atoi(argv[2]), argv[3], scales);
    } else if (mode == "startup" && argc == 6)
      Startup(std::atoi(argv[2]), argv[3], argv[4], argv[5]);
    else if (mode == "idle" && argc == 5)
      Idle(std::atof(argv[2]), argv[3], argv[4]);
    else if (mode == "memory" && argc == 5)
      Memory(argv[2], argv[3], argv[4]);
    else if (mode == "libraries" && argc >= 3)
      Libraries(std::vector<std::string>(argv + 2, argv + argc));
    else if (mode == "pointer" && argc >= 3)
      PointerMoves(std::vector<std::string>(argv + 2, argv + argc));
    else if (mode == "once" && argc >= 3)
      Once(std::vector<std::string>(argv + 2, argv + argc));
    else if (mode == "xrun" && argc >= 3)
      return XRun(std::vector<std::string>(argv + 2, argv + argc));
    else
      return Usage();
  } catch (const Failure& failure) {
    std::fprintf(stderr, "j3-launch: %s\n", failure.what());
    return 1;
  }
  return 0;
}
