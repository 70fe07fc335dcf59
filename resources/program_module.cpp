#include "resources/program_module.h"

#include "resources/dialogs/dialogs.h"

extern const EmbeddedFile kEmbeddedBitmaps[];
extern const std::size_t kEmbeddedBitmapsCount;
extern const EmbeddedFile kEmbeddedCursors[];
extern const std::size_t kEmbeddedCursorsCount;
extern const EmbeddedFile kEmbeddedIcons[];
extern const std::size_t kEmbeddedIconsCount;

namespace {

const DialogTemplate* const kDialogs[] = {&MAINDLG, &MENSDLG, &PASSDLG, &ABTDLG};

}  // namespace

HINSTANCE ProgramInstance() {
  static const Module module{
      kDialogs,
      {kEmbeddedBitmaps, kEmbeddedBitmapsCount},
      {kEmbeddedCursors, kEmbeddedCursorsCount},
      {kEmbeddedIcons, kEmbeddedIconsCount},
  };
  return &module;
}
