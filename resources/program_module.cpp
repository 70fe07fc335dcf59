/*
 * Builds the program's module once, on the first call, and gives every caller the same static
 * object.
 */
#include "resources/program_module.h"

#include "resources/dialogs/dialogs.h"
#include "win32/embedded_files.h"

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
