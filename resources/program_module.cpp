#include "resources/program_module.h"

#include <algorithm>

#include "resources/dialogs/dialogs.h"
#include "win32/dialog_units.h"
#include "win32/embedded_files.h"
#include "win32/window.h"

using namespace j3;

HINSTANCE ProgramInstance() {
  static const Module module{
      kProgramDialogs,
      {kEmbeddedBitmaps, kEmbeddedBitmapsCount},
      {kEmbeddedCursors, kEmbeddedCursorsCount},
      {kEmbeddedIcons, kEmbeddedIconsCount},
  };
  return &module;
}

void BiggestProgramWindow(int* w, int* h) {
  *w = 0;
  *h = 0;
  for (const DialogTemplate* dialog : kProgramDialogs) {
    *w = std::max(*w, DialogUnitsToPixelsX(dialog->cx) + 2 * kFrameWidth);
    *h = std::max(*h, DialogUnitsToPixelsY(dialog->cy) + 2 * kFrameWidth);
  }
}
