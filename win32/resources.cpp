// Resource lookup in a module: templates by name, embedded files by number.
#include "win32/resources.h"

#include <strings.h>

#include <cstdlib>

#include "win32/dialog_template.h"

using namespace j3;

namespace {

// The number a resource name stands for, or -1 for a name that is not a number.
long ResourceNumber(LPCSTR name) {
  if (name == nullptr) return -1;
  if (IS_INTRESOURCE(name)) return static_cast<long>(reinterpret_cast<std::uintptr_t>(name));
  if (name[0] != '#' || name[1] == '\0') return -1;
  char* end = nullptr;
  const long id = std::strtol(name + 1, &end, 10);
  return *end == '\0' ? id : -1;
}

}  // namespace

const DialogTemplate* j3::FindDialogTemplate(HINSTANCE module, LPCSTR name) {
  if (module == nullptr || name == nullptr || IS_INTRESOURCE(name)) return nullptr;
  for (const DialogTemplate* t : module->dialogs)
    if (t != nullptr && t->name != nullptr && strcasecmp(t->name, name) == 0) return t;
  return nullptr;
}

const EmbeddedFile* j3::FindEmbeddedFile(std::span<const EmbeddedFile> files, LPCSTR name) {
  const long id = ResourceNumber(name);
  if (id < 0) return nullptr;
  for (const EmbeddedFile& f : files)
    if (f.id == id) return &f;
  return nullptr;
}
