/*
 * Holds the program's one module, whose address serves as its instance handle; larger art adopted
 * later is written into that same module, so the handle stays the same.
 */
#include "resources/program_module.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "resources/dialogs/dialogs.h"
#include "win32/art_set.h"
#include "win32/device_scale.h"
#include "win32/dialog_font.h"
#include "win32/dialog_units.h"
#include "win32/embedded_files.h"
#include "win32/window.h"

using namespace j3;

namespace {

Module& TheModule() {
  // Built on the first call and kept, so a change made through the returned reference is seen by
  // later callers.
  static Module module{
      kProgramDialogs,
      {kEmbeddedBitmaps, kEmbeddedBitmapsEnd},
      {kEmbeddedCursors, kEmbeddedCursorsEnd},
      {kEmbeddedIcons, kEmbeddedIconsEnd},
      {{{kEmbeddedBitmaps2x, kEmbeddedBitmaps2xEnd},
        {kEmbeddedBitmaps3x, kEmbeddedBitmaps3xEnd},
        {kEmbeddedBitmaps4x, kEmbeddedBitmaps4xEnd}}},
      {{{kEmbeddedCursors2x, kEmbeddedCursors2xEnd},
        {kEmbeddedCursors3x, kEmbeddedCursors3xEnd},
        {kEmbeddedCursors4x, kEmbeddedCursors4xEnd}}},
  };
  return module;
}

}  // namespace

HINSTANCE ProgramInstance() { return &TheModule(); }

bool AdoptProgramArtSet(int set, std::vector<unsigned char> bytes) {
  static ArtSetFiles kept[kLargestSet - 1];
  if (set < 2 || set > kLargestSet) return false;
  // Sets start at 2, so set 2 takes slot 0 and set 4 slot 2, matching the 2x, 3x, 4x order in
  // TheModule.
  ArtSetFiles& files = kept[set - 2];
  if (!ReadArtSet(std::move(bytes), &files)) return false;
  TheModule().largerBitmaps[static_cast<std::size_t>(set - 2)] = files.bitmaps;
  TheModule().largerCursors[static_cast<std::size_t>(set - 2)] = files.cursors;
  AdoptDialogFontForSet(set, files.fonts);
  return true;
}

void BiggestProgramWindow(int* w, int* h) {
  *w = 0;
  *h = 0;
  // Width and height are maximised separately: windows of 300x100 and 200x250 pixels give 300x250,
  // a size neither has.
  for (const DialogTemplate* dialog : kProgramDialogs) {
    *w = std::max(*w, DialogUnitsToPixelsX(dialog->cx) + 2 * kFrameWidth);
    *h = std::max(*h, DialogUnitsToPixelsY(dialog->cy) + 2 * kFrameWidth);
  }
}
