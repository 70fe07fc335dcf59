// N tense clicks in one tense window of the tutor on the memory display, for
// instruction counts under callgrind: the cost of a click is (cost with N clicks -
// cost with 0) / N. "command" sends the button's WM_COMMAND and runs the paint pass;
// "pointer" queues a move, press and release on the next tense button, so a click
// also pays for the button's hover and pressed faces and the dispatch of its events.
// With SCALE (1 to 4, or between) the memory display draws at that scale, as a
// screen of that density.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/memory_tutor.h"
#include "bench/tense_buttons.h"

namespace {

int Usage() {
  std::fputs("usage: j3-click-driver active|passive command|pointer CLICKS [SCALE]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return Usage();
  const bool passive = std::strcmp(argv[1], "passive") == 0;
  const bool pointer = std::strcmp(argv[2], "pointer") == 0;
  if ((!passive && std::strcmp(argv[1], "active") != 0) || (!pointer && std::strcmp(argv[2], "command") != 0))
    return Usage();
  const int clicks = std::atoi(argv[3]);
  const double scale = argc == 5 ? std::atof(argv[4]) : 1;
  if (scale < 1 || scale > 4) return Usage();
  const int* ids = passive ? kPassiveTenseButtons : kAllTenseButtons;
  const int count = passive ? 8 : 12;

  using Clock = std::chrono::steady_clock;
  Clock::time_point start{}, end{};
  bool opened = false;
  int done = 0;
  MemoryTutor tutor(
      [&](MemoryTutor& t, int windows) {
        if (windows == 1) {
          if (!opened) {
            opened = true;
            t.openFromMenu(passive ? IDC_PASSIVE_VOICE : IDC_ACTIVE_VOICE);
          }
          t.queueClose(t.innermost());
          return;
        }
        HWND dialog = t.innermost();
        if (done == 0) {
          t.display().resetCounters();
          start = Clock::now();
        }
        if (!pointer) {
          for (; done < clicks; ++done) t.commandAndPaint(dialog, ids[done % count]);
        } else if (done < clicks) {
          t.queueClick(dialog, ids[done % count]);
          ++done;
          return;
        }
        end = Clock::now();
        t.queueClose(dialog);
      },
      scale);
  const int result = tutor.run();
  if (clicks > 0) {
    const double ns = std::chrono::duration<double, std::nano>(end - start).count();
    std::printf("clicks %d ns_per_click %.0f presents_per_click %.2f pixels_per_click %.0f\n", clicks, ns / clicks,
                static_cast<double>(tutor.display().presentCount()) / clicks,
                static_cast<double>(tutor.display().presentedPixelCount()) / clicks);
  }
  return result;
}
