/*
 * Runs a program on a second thread and lets the test thread drive it through a MemoryDisplay, the
 * two taking turns. The flag programsTurn, guarded by mutex and signalled through turnChanged,
 * says whose turn it is. An input call acts on the display, then runUntilSettled passes the turn
 * over and blocks until the display's wait handler, or the end of the program, passes it back.
 * Queries read the state without a lock, which works because the program is parked or has ended by
 * then. Window arguments are matched to display windows by a remembered pairing first, and by
 * place and size otherwise.
 */
#include "tests/support/ui_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "display/memory/memory_display.h"

using namespace j3;

namespace {

constexpr auto kSettleLimit = std::chrono::seconds(10);
constexpr int kShutdownAttempts = 20;

// The serial goes with the pointer because a later display window may get the address of a closed
// one; displayWindow uses the pair only if both still match.
struct Known {
  DisplayWindow* window;
  std::uint64_t serial;
};

}  // namespace

struct UiSession::State {
  explicit State(double s) : scale(s), display(std::make_unique<MemoryDisplay>(s)) {}
  double scale;
  std::unique_ptr<MemoryDisplay> display;
  std::function<int()> program;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable turnChanged;
  bool programsTurn = true;
  // Set under the mutex together with exitCode. From then on runUntilSettled returns at once, as
  // nobody is left to give the turn back.
  bool ended = false;
  int exitCode = 0;
  std::map<HWND, Known> known;  // top-level windows seen active, and their display windows

  // Program side: called by the display when the program waits with an empty queue.
  void handBack() {
    std::unique_lock lock(mutex);
    // Runs on the program's thread. The wait lets go of the mutex, so the test can go on, and its
    // predicate keeps a spurious wakeup from letting both threads run.
    programsTurn = false;
    turnChanged.notify_all();
    turnChanged.wait(lock, [this] { return programsTurn; });
  }

  // The screen's device pixel at client (x, y) of window: the window's top-level on the
  // display, and the layout point within it, frame included, at the scale.
  bool devicePoint(HWND window, int x, int y, POINT* out) {
    HWND top = TopLevel(window);
    DisplayWindow* w = displayWindow(top);
    // Both points go through ClientToScreen, so their difference is the offset inside the
    // top-level's client area wherever the window stands. At scale 1.5, a point 12 layout pixels
    // in becomes 12 + 3 = 15 with the frame, 22.5 scaled, and device pixel 23 from the window's
    // left edge.
    POINT at{x, y}, corner{0, 0};
    if (w == nullptr || !ClientToScreen(window, &at) || !ClientToScreen(top, &corner)) return false;
    constexpr int kFrame = 3;
    // Rounds halves up. The floor matters for a negative v, where the cast alone would round
    // towards zero: -1 at scale 1.25 gives floor(-0.75) = -1, not 0.
    auto device = [this](int v) { return static_cast<int>(std::floor(v * scale + 0.5)); };
    int left = 0, upper = 0;
    display->position(w, &left, &upper);
    *out = {left + device(at.x - corner.x + kFrame), upper + device(at.y - corner.y + kFrame)};
    return true;
  }

  void runProgram() {
    int result = -1;
    try {
      result = program();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the program threw: " << e.what();
    } catch (...) {
      ADD_FAILURE() << "the program threw something that is not an exception";
    }
    std::lock_guard lock(mutex);
    ended = true;
    exitCode = result;
    // Ending counts as giving the turn back; without this the test would wait out kSettleLimit.
    // The result is stored under the same lock, so the woken test sees it.
    programsTurn = false;
    turnChanged.notify_all();
  }

  // Test side: lets the program handle what is queued and waits until it waits again.
  void runUntilSettled(const std::string& what) {
    {
      std::unique_lock lock(mutex);
      if (ended) return;
      programsTurn = true;
      turnChanged.notify_all();
      if (!turnChanged.wait_for(lock, kSettleLimit, [this] { return !programsTurn; })) stuck(what);
    }
    rememberActive();
  }

  // The program and the test can no longer take turns: nothing after this would be sound.
  [[noreturn]] void stuck(const std::string& what) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr,
                 "\n*** UiSession: the program did not settle within 10 s after %s (test %s.%s); "
                 "%zu events were still queued. Stopping.\n",
                 what.c_str(), test ? test->test_suite_name() : "?", test ? test->name() : "?",
                 display->pendingEvents());
    std::fflush(stderr);
    std::abort();
  }

  // Pairs the two notions of the active window. A newer pairing replaces the old one; entries are
  // not removed, so displayWindow checks them before use.
  void rememberActive() {
    HWND active = GetActiveWindow();
    DisplayWindow* shown = display->activeWindow();
    if (active != nullptr && shown != nullptr) known[active] = {shown, display->serial(shown)};
  }

  static HWND TopLevel(HWND window) {
    // An owned dialog's parent is its owner, so only children climb.
    while (window != nullptr && (static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & WS_CHILD) != 0) {
      HWND parent = GetParent(window);
      if (parent == nullptr) break;
      window = parent;
    }
    return window;
  }

  // The window's rect is in layout pixels, the display's in device pixels.
  bool sameRect(DisplayWindow* w, const RECT& rect) const {
    int x = 0, y = 0;
    display->position(w, &x, &y);
    auto device = [this](int v) { return static_cast<int>(std::floor(v * scale + 0.5)); };
    // The inverse of device: the largest layout pixel whose device pixel is not past v. At scale
    // 1.5, v = 23 gives 23.5 / 1.5 = 15.67, ceil 16, less 1 = 15, and device(15) is 23 again. The
    // 1e-6 absorbs floating-point error when the quotient is a whole number, as 4.5 / 1.5 = 3 for
    // v = 4.
    auto layout = [this](int v) { return static_cast<int>(std::ceil((v + 0.5) / scale - 1e-6)) - 1; };
    return layout(x) == rect.left && layout(y) == rect.top && display->width(w) == device(rect.right - rect.left) &&
           display->height(w) == device(rect.bottom - rect.top);
  }

  // The display window of a top-level window: the one seen active with it, else the
  // topmost one with the same place and size.
  DisplayWindow* displayWindow(HWND topLevel) const {
    RECT rect{};
    if (topLevel == nullptr || !GetWindowRect(topLevel, &rect)) return nullptr;
    // The remembered pairing comes first because two windows can share place and size. A display
    // window that is closed, replaced or no longer fits the rect fails the checks, and the search
    // below takes over.
    if (auto it = known.find(topLevel); it != known.end()) {
      DisplayWindow* w = it->second.window;
      if (display->isOpen(w) && display->serial(w) == it->second.serial && sameRect(w, rect)) return w;
    }
    const std::vector<DisplayWindow*> stack = display->windows();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (sameRect(*it, rect)) return *it;
    return nullptr;
  }

  DisplayWindow* mustFind(HWND topLevel, const char* what) const {
    DisplayWindow* w = displayWindow(TopLevel(topLevel));
    if (w == nullptr) ADD_FAILURE() << what << ": no display window for this window";
    return w;
  }

  // What the window system does to a top-level window, and the program's answer to it.
  void windowSystem(HWND topLevel, const char* what, void (MemoryDisplay::*act)(DisplayWindow*),
                    const std::string& settling) {
    if (DisplayWindow* w = mustFind(topLevel, what)) {
      (display.get()->*act)(w);
      runUntilSettled(settling);
    }
  }
};

UiSession::UiSession(std::function<int()> program, double scale) : state_(std::make_unique<State>(scale)) {
  State& s = *state_;
  s.program = std::move(program);
  // The display and its wait handler must be in place before the thread starts, as the program may
  // open windows and wait at once.
  SetDisplay(s.display.get());
  s.display->setWaitHandler([&s] { s.handBack(); });
  // Held while the thread starts: handBack and runProgram need this mutex, so neither can signal
  // before wait_for is waiting.
  std::unique_lock lock(s.mutex);
  s.programsTurn = true;
  s.thread = std::thread([&s] { s.runProgram(); });
  if (!s.turnChanged.wait_for(lock, kSettleLimit, [&s] { return !s.programsTurn; })) s.stuck("starting the program");
  lock.unlock();
  s.rememberActive();
}

UiSession::~UiSession() {
  State& s = *state_;
  // A program may take a Shutdown and wait again, for instance in an outer loop, so one is queued
  // per turn until it ends.
  for (int attempt = 0; attempt < kShutdownAttempts && !s.ended; ++attempt) {
    s.display->queueEvent({DisplayEvent::Type::Shutdown, nullptr});
    s.runUntilSettled("the Shutdown that ends the session");
  }
  if (!s.ended) {
    std::fprintf(stderr, "\n*** UiSession: the program kept waiting after %d Shutdown events. Stopping.\n",
                 kShutdownAttempts);
    std::abort();
  }
  s.thread.join();
  if (GetDisplay() == s.display.get()) SetDisplay(nullptr);
}

// ---- pointer -----------------------------------------------------------------

void UiSession::moveTo(HWND window, int x, int y) {
  POINT point{};
  if (window == nullptr || !state_->devicePoint(window, x, y, &point)) {
    ADD_FAILURE() << "moveTo: no such window";
    return;
  }
  state_->display->movePointer(point.x, point.y);
  state_->runUntilSettled("moving the pointer to " + std::to_string(point.x) + "," + std::to_string(point.y));
}

void UiSession::moveToControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT rect{};
  if (control == nullptr || !GetClientRect(control, &rect)) {
    ADD_FAILURE() << "moveToControl: no control " << id;
    return;
  }
  moveTo(control, (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
}

void UiSession::moveBy(int dx, int dy) {
  MemoryDisplay& display = *state_->display;
  display.movePointer(display.pointerX() + dx, display.pointerY() + dy);
  state_->runUntilSettled("moving the pointer by " + std::to_string(dx) + "," + std::to_string(dy));
}

void UiSession::press() {
  // The argument is the click count; doubleClickControl passes 2 for its second press, so the test
  // does not depend on timing.
  state_->display->pressButton(1);
  state_->runUntilSettled("pressing the button");
}

void UiSession::release() {
  state_->display->releaseButton();
  state_->runUntilSettled("releasing the button");
}

void UiSession::click(HWND window, int x, int y) {
  moveTo(window, x, y);
  press();
  release();
}

void UiSession::clickControl(HWND dialog, int id) {
  moveToControl(dialog, id);
  press();
  release();
}

void UiSession::doubleClickControl(HWND dialog, int id) {
  moveToControl(dialog, id);
  press();
  release();
  state_->display->pressButton(2);
  state_->runUntilSettled("the second press of a double-click");
  release();
}

// ---- keys and the window system ------------------------------------------------

void UiSession::key(DisplayKey key, bool shift, bool ctrl) {
  state_->display->pressKey(key, shift, ctrl);
  state_->runUntilSettled("a key press");
}

void UiSession::holdKey(DisplayKey key, int repeats) {
  state_->display->keyDown(key);
  // The program does not get its turn between these calls, so it finds the first press and the
  // repeats together: 3 repeats make 4 keyDown calls.
  for (int i = 0; i < repeats; ++i) state_->display->keyDown(key, false, true);
  state_->runUntilSettled("a key held down");
}

void UiSession::letGoKey(DisplayKey key) {
  state_->display->keyUp(key);
  state_->runUntilSettled("a key let go");
}

void UiSession::destroyFromOutside(HWND topLevel) {
  state_->windowSystem(topLevel, "destroyFromOutside", &MemoryDisplay::destroyFromOutside,
                       "a window destroyed by another program");
}

void UiSession::closeRequest(HWND topLevel) {
  state_->windowSystem(topLevel, "closeRequest", &MemoryDisplay::requestClose, "a close request");
}

void UiSession::deactivate(HWND topLevel) {
  state_->windowSystem(topLevel, "deactivate", &MemoryDisplay::deactivate, "deactivating a window");
}

void UiSession::activate(HWND topLevel) {
  state_->windowSystem(topLevel, "activate", &MemoryDisplay::activate, "activating a window");
}

void UiSession::expose(HWND topLevel) {
  state_->windowSystem(topLevel, "expose", &MemoryDisplay::expose, "exposing a window");
}

void UiSession::turn(Arrangement arrangement) {
  state_->display->turn(arrangement);
  state_->runUntilSettled("turning the screen");
}

void UiSession::rescale(double scale) {
  // Must change along with the display's own scale, since devicePoint and sameRect convert with
  // this copy.
  state_->scale = scale;
  state_->display->rescale(scale);
  state_->runUntilSettled("changing the scale");
}

void UiSession::minimize(HWND topLevel) {
  if (DisplayWindow* w = state_->mustFind(topLevel, "minimize")) {
    state_->display->minimizeFromOutside(w);
    state_->runUntilSettled("minimising a window");
  }
}

void UiSession::restore(HWND topLevel) {
  if (DisplayWindow* w = state_->mustFind(topLevel, "restore")) {
    state_->display->restoreFromOutside(w);
    state_->runUntilSettled("restoring a window");
  }
}

// ---- state -------------------------------------------------------------------

bool UiSession::running() const { return !state_->ended; }
// Stays 0 until the program has ended, and is -1 if it threw, so ask running first.
int UiSession::exitCode() const { return state_->exitCode; }
HWND UiSession::activeWindow() const { return GetActiveWindow(); }

std::uint32_t UiSession::pixel(HWND window, int x, int y) const {
  DisplayWindow* w = state_->displayWindow(State::TopLevel(window));
  POINT point{};
  // A window that cannot be found reads as 0, the same value as a black pixel.
  if (w == nullptr || !state_->devicePoint(window, x, y, &point)) return 0;
  int left = 0, top = 0;
  state_->display->position(w, &left, &top);
  return state_->display->presentedPixel(w, point.x - left, point.y - top);
}

std::uint32_t UiSession::devicePixel(HWND window, int dx, int dy) const {
  DisplayWindow* w = state_->displayWindow(State::TopLevel(window));
  POINT point{};
  if (w == nullptr || !state_->devicePoint(window, 0, 0, &point)) return 0;
  int left = 0, top = 0;
  state_->display->position(w, &left, &top);
  // dx and dy are added after scaling. For a top-level window at scale 2 the client corner lies 6
  // device pixels in, so dx = 1 reads column 7, while pixel at x = 1 reads column 8.
  return state_->display->presentedPixel(w, point.x - left + dx, point.y - top + dy);
}

double UiSession::scale() const { return state_->scale; }

bool UiSession::savePng(HWND topLevel, const std::string& path) const {
  DisplayWindow* w = state_->displayWindow(State::TopLevel(topLevel));
  return w != nullptr && state_->display->savePng(w, path);
}

MemoryDisplay& UiSession::display() { return *state_->display; }

DisplayWindow* UiSession::displayWindow(HWND topLevel) const {
  return state_->displayWindow(State::TopLevel(topLevel));
}
