// Tense clicks and whole repaints of the tutor on the real sdl driver at a scale, for
// a private X server (j3-launch xrun): what a click costs once its paint pass goes
// through the driver's scaling and SDL to the server, not only into the memory
// display's pixels. The loops run inside the open tense window's own modal loop: a
// display that hands every call on to the sdl driver runs them when the loop waits.
//
//   j3-sdl-click active|passive SCALE CLICKS
//
// Prints "clicks N click_ns T click_cpu_ns C repaint_ns R repaint_cpu_ns P": a click is
// the WM_COMMAND of a tense button and the paint pass that presents the seven rows; a
// repaint paints and presents the whole tense window, as after it was uncovered. The
// times are wall clock, the X server's copying and SDL's wait for it included; the CPU
// times are the tutor's own.
#include <windows.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "bench/tense_buttons.h"
#include "display/sdl/sdl_display.h"
#include "resources/program_module.h"
#include "tutor/main_window.h"
#include "win32/paint_pass.h"
#include "win32/window.h"

using namespace j3;

namespace {

// Every call to the inner display, except that a loop about to wait for input runs
// the idle script instead (with nothing queued the loop then looks again).
class ScriptedDisplay : public Display {
 public:
  ScriptedDisplay(std::unique_ptr<Display> inner, std::function<void()> idle)
      : inner_(std::move(inner)), idle_(std::move(idle)) {}

  double scale() override { return inner_->scale(); }
  DisplayWindow* createWindow(int w, int h, DisplayWindow* owner) override { return inner_->createWindow(w, h, owner); }
  void setRole(DisplayWindow* window, const char* role) override { inner_->setRole(window, role); }
  void destroyWindow(DisplayWindow* window) override { inner_->destroyWindow(window); }
  void showWindow(DisplayWindow* window) override { inner_->showWindow(window); }
  Framebuffer framebuffer(DisplayWindow* window) override { return inner_->framebuffer(window); }
  void present(DisplayWindow* window, const DisplayRect* rects, int count) override {
    inner_->present(window, rects, count);
  }
  void position(DisplayWindow* window, int* x, int* y) override { inner_->position(window, x, y); }
  void setTitle(DisplayWindow* window, const char* title) override { inner_->setTitle(window, title); }
  void minimize(DisplayWindow* window) override { inner_->minimize(window); }
  void restore(DisplayWindow* window) override { inner_->restore(window); }
  void beginMove(DisplayWindow* window) override { inner_->beginMove(window); }
  void raise(DisplayWindow* window) override { inner_->raise(window); }
  bool nextEvent(DisplayEvent* event, bool wait) override {
    if (inner_->nextEvent(event, false)) return true;
    if (!wait) return false;
    idle_();
    return inner_->nextEvent(event, false);
  }
  DisplayCursor* createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) override {
    return inner_->createCursor(argb, w, h, hotX, hotY);
  }
  DisplayCursor* arrowCursor() override { return inner_->arrowCursor(); }
  void setCursor(DisplayCursor* cursor) override { inner_->setCursor(cursor); }
  void setClipboardText(const char* utf8) override { inner_->setClipboardText(utf8); }
  void setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) override {
    inner_->setIcon(window, argb, w, h);
  }

 private:
  std::unique_ptr<Display> inner_;
  std::function<void()> idle_;
};

HWND Innermost() {
  const auto& tops = TopLevelWindows();
  return tops.empty() ? nullptr : tops.back();
}

double CpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Wall and CPU nanoseconds per round of work.
struct Cost {
  double wall = 0;
  double cpu = 0;
};

Cost Measure(int rounds, const std::function<void(int)>& work) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = CpuNs();
  for (int k = 0; k < rounds; ++k) work(k);
  return {std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rounds,
          (CpuNs() - cpu) / rounds};
}

void Command(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int Usage() {
  std::fputs("usage: j3-sdl-click active|passive SCALE CLICKS\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const bool passive = std::strcmp(argv[1], "passive") == 0;
  if (!passive && std::strcmp(argv[1], "active") != 0) return Usage();
  const int scale = std::atoi(argv[2]);
  const int clicks = std::atoi(argv[3]);
  if (scale < 1 || scale > 4 || clicks < 0) return Usage();
  const int* ids = passive ? kPassiveTenseButtons : kAllTenseButtons;
  const int count = passive ? 8 : 12;

  std::string error;
  std::unique_ptr<Display> sdl = OpenSdlDisplay(&error, scale);
  if (!sdl) {
    std::fprintf(stderr, "j3-sdl-click: %s\n", error.c_str());
    return 1;
  }
  Cost click, repaint;
  bool opened = false, measured = false;
  ScriptedDisplay display(std::move(sdl), [&] {
    HWND window = Innermost();
    if (window == MainWindow) {
      if (!opened) {
        opened = true;
        SendMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(passive ? IDC_PASSIVE_VOICE : IDC_ACTIVE_VOICE, 0), 0);
      }
      EndDialog(MainWindow, 1);
      return;
    }
    if (!measured && clicks > 0) {
      measured = true;
      Command(window, ids[0]);  // the first fill, outside the count
      PaintAndPresent();
      click = Measure(clicks, [&](int k) {
        Command(window, ids[(k + 1) % count]);
        PaintAndPresent();
      });
      repaint = Measure(clicks, [&](int) {
        window->fullPaint = true;
        PaintAndPresent();
      });
    }
    EndDialog(window, 1);
  });
  SetDisplay(&display);
  const int result = WinMain(ProgramInstance(), nullptr, nullptr, 0);
  SetDisplay(nullptr);
  if (clicks > 0)
    std::printf("clicks %d click_ns %.0f click_cpu_ns %.0f repaint_ns %.0f repaint_cpu_ns %.0f\n", clicks, click.wall,
                click.cpu, repaint.wall, repaint.cpu);
  return result;
}
