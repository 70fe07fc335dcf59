#include "resources/program_module.h"

#include "resources/dialogs/dialogs.h"
#include "win32/module.h"

using namespace j3;

extern const j3::EmbeddedFile kEmbeddedBitmaps[];
extern const std::size_t kEmbeddedBitmapsCount;
extern const j3::EmbeddedFile kEmbeddedCursors[];
extern const std::size_t kEmbeddedCursorsCount;
extern const j3::EmbeddedFile kEmbeddedIcons[];
extern const std::size_t kEmbeddedIconsCount;

HINSTANCE ProgramInstance() {
  static const Module module{
      kProgramDialogs,
      {kEmbeddedBitmaps, kEmbeddedBitmapsCount},
      {kEmbeddedCursors, kEmbeddedCursorsCount},
      {kEmbeddedIcons, kEmbeddedIconsCount},
  };
  return &module;
}
