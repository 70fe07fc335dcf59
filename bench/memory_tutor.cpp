#include "bench/memory_tutor.h"

#include "display/upscale.h"
#include "resources/program_module.h"
#include "tutor/main_window.h"
#include "win32/paint_pass.h"
#include "win32/window.h"

using namespace j3;

MemoryTutor::MemoryTutor(std::function<void(MemoryTutor&, int)> idle) : idle_(std::move(idle)) {
  SetDisplay(&display_);
  display_.setWaitHandler([this] { idle_(*this, static_cast<int>(TopLevelWindows().size())); });
}

MemoryTutor::~MemoryTutor() { SetDisplay(nullptr); }

int MemoryTutor::run() { return WinMain(ProgramInstance(), nullptr, nullptr, 0); }

HWND MemoryTutor::innermost() const {
  const auto& tops = TopLevelWindows();
  return tops.empty() ? nullptr : tops.back();
}

void MemoryTutor::openFromMenu(int id) {
  SendMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(MainWindow, id)));
}

void MemoryTutor::commandAndPaint(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  PaintAndPresent();
}

void MemoryTutor::queueClick(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return;
  int x = 0, y = 0;
  display_.position(TopLevelOf(control)->display, &x, &y);
  const POINT origin = FramebufferOrigin(control);
  display_.movePointer(x + origin.x + ClientWidth(control) / 2, y + origin.y + ClientHeight(control) / 2);
  display_.pressButton();
  display_.releaseButton();
}

void MemoryTutor::queueClose(HWND topLevel) { display_.requestClose(topLevel->display); }

void MemoryTutor::scalePresents(int n) {
  if (n <= 1) {
    display_.setPresentHandler(nullptr);
    return;
  }
  display_.setPresentHandler(
      [this, n](DisplayWindow* window, const Framebuffer& pixels, const DisplayRect* rects, int count) {
        std::vector<std::uint32_t>& surface = surfaces_[window];
        const int w = pixels.width * n, h = pixels.height * n;
        surface.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (const DisplayRect& r : Uncovered(rects, count)) UpscaleRect(pixels, r, n, {surface.data(), w, h, w});
      });
}
