/*
 * Connects a script to the tutor through a display that lives inside the MemoryTutor object. The
 * constructor must install that display before run() enters WinMain, and the object must outlive
 * the run. From the idle callback, commands are sent straight to a window and handled before the
 * call returns, while clicks and closes go through the display's event queue.
 */
#include "bench/memory_tutor.h"

#include <cmath>

#include "resources/program_module.h"
#include "tutor/main_window.h"
#include "win32/paint_pass.h"
#include "win32/window.h"

using namespace j3;

MemoryTutor::MemoryTutor(std::function<void(MemoryTutor&, int)> idle, double scale)
    : display_(scale), idle_(std::move(idle)) {
  SetDisplay(&display_);
  display_.setWaitHandler([this] { idle_(*this, static_cast<int>(TopLevelWindows().size())); });
}

MemoryTutor::~MemoryTutor() { SetDisplay(nullptr); }

int MemoryTutor::run() { return WinMain(ProgramInstance(), nullptr, nullptr, 0); }

HWND MemoryTutor::innermost() const {
  const auto& tops = TopLevelWindows();
  return tops.empty() ? nullptr : tops.back();
}

// SendMessageA is synchronous, so idle is entered again, nested, while the opened window's loop
// runs; a script must update its own state before calling this.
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
  // The window's place is in device pixels, the control's in layout pixels.
  const POINT origin = FramebufferOrigin(control);
  // Rounds half up: at scale 1.5, origin 10 and width 23 give 10 + 11 = 21, then 31.5, so 32.
  const auto device = [this](int v) { return static_cast<int>(std::floor(v * display_.scale() + 0.5)); };
  display_.movePointer(x + device(origin.x + ClientWidth(control) / 2),
                       y + device(origin.y + ClientHeight(control) / 2));
  display_.pressButton();
  display_.releaseButton();
}

void MemoryTutor::queueClose(HWND topLevel) { display_.requestClose(topLevel->display); }
