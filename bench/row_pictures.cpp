// Every tense window's rows drawn at a scale on the memory display, for reading back
// by OCR: each tense clicked in the active and the passive window, the window saved as
// a PNG as presented, and one line a row naming where its label and its picture stand
// in that file (device pixels) and the texts the program holds for them.
//
//   j3-row-pictures SCALE FOLDER
//     FOLDER/active-T.png, FOLDER/passive-T.png (T the tense button's place, from 0)
//     stdout: "VOICE T ROW KIND X Y W H TEXT" for KIND label (its English) and picture
//     (the Tamil sentence it is named by)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/memory_tutor.h"
#include "bench/tense_buttons.h"
#include "win32/window.h"

using namespace j3;

namespace {

int Usage() {
  std::fputs("usage: j3-row-pictures SCALE FOLDER\n", stderr);
  return 2;
}

std::string Text(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, static_cast<int>(sizeof text));
  return text;
}

// A control's client area in its top-level window's presented frame, device pixels,
// rounded as the memory display places it.
void PrintControl(const char* voice, int tense, int row, const char* kind, HWND control, double scale) {
  const POINT origin = FramebufferOrigin(control);
  const auto device = [scale](int v) { return static_cast<int>(std::floor(v * scale + 0.5)); };
  std::printf("%s %d %d %s %d %d %d %d %s\n", voice, tense, row, kind, device(origin.x), device(origin.y),
              device(ClientWidth(control)), device(ClientHeight(control)), Text(control).c_str());
}

// Clicks each tense of the open window in turn and writes what it shows.
bool SaveRows(MemoryTutor& tutor, HWND dialog, const char* voice, const int* ids, int count, double scale,
              const std::filesystem::path& folder) {
  for (int t = 0; t < count; ++t) {
    tutor.commandAndPaint(dialog, ids[t]);
    const auto path = folder / (std::string(voice) + "-" + std::to_string(t) + ".png");
    if (!tutor.display().savePng(dialog->display, path.string())) return false;
    for (int r = 0; r < 7; ++r) {
      PrintControl(voice, t, r, "label", GetDlgItem(dialog, IDC_FIRST_ROW_LABEL + r), scale);
      PrintControl(voice, t, r, "picture", GetDlgItem(dialog, IDC_FIRST_ROW_PICTURE + r), scale);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const double scale = std::atof(argv[1]);
  if (scale < 1 || scale > 4) return Usage();
  const std::filesystem::path folder = argv[2];

  // The active window first, then the passive one; each is closed once written.
  const int menu[] = {IDC_ACTIVE_VOICE, IDC_PASSIVE_VOICE};
  int opened = 0;
  bool written = true;
  MemoryTutor tutor(
      [&](MemoryTutor& t, int windows) {
        if (windows == 1) {
          if (opened < 2) {
            t.openFromMenu(menu[opened++]);
            return;
          }
          t.queueClose(t.innermost());
          return;
        }
        const bool passive = opened == 2;
        written =
            written && SaveRows(t, t.innermost(), passive ? "passive" : "active",
                                passive ? kPassiveTenseButtons : kAllTenseButtons, passive ? 8 : 12, scale, folder);
        t.queueClose(t.innermost());
      },
      scale);
  const int result = tutor.run();
  if (!written) {
    std::fprintf(stderr, "j3-row-pictures: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return result;
}
