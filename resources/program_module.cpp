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
      {{{kEmbeddedBitmaps2x, kEmbeddedBitmaps2xCount},
        {kEmbeddedBitmaps3x, kEmbeddedBitmaps3xCount},
        {kEmbeddedBitmaps4x, kEmbeddedBitmaps4xCount}}},
      {{{kEmbeddedCursors2x, kEmbeddedCursors2xCount},
        {kEmbeddedCursors3x, kEmbeddedCursors3xCount},
        {kEmbeddedCursors4x, kEmbeddedCursors4xCount}}},
  };
  return &module;
}
