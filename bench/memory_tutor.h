// The whole tutor on the memory display, on the caller's own thread: WinMain runs its
// real modal loops, and each time a loop has handled every event, painted and
// presented, it calls the idle script instead of blocking. The script queues the next
// input, or runs a measurement right there on the program's thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "display/memory/memory_display.h"

class MemoryTutor {
 public:
  // idle is called with the number of open top-level windows (1: the menu alone);
  // the memory display draws at scale, as a screen of that density.
  explicit MemoryTutor(std::function<void(MemoryTutor&, int windows)> idle, double scale = 1);
  ~MemoryTutor();

  int run();  // WinMain, to the end of the main menu
  j3::MemoryDisplay& display() { return display_; }

  HWND innermost() const;  // the innermost open window: the one that takes input
  // The menu's command, as its button's click sends it: opens that window and returns
  // once it has been closed again.
  void openFromMenu(int id);
  // The WM_COMMAND a tense button's click sends, then the paint pass the loop runs next.
  void commandAndPaint(HWND dialog, int id);
  // Queues pointer move, press and release at the centre of a control.
  void queueClick(HWND dialog, int id);
  void queueClose(HWND topLevel);

 private:
  j3::MemoryDisplay display_;
  std::function<void(MemoryTutor&, int)> idle_;
};
