// LoadIconA and the program's icon, shown by every top-level window.
#include "win32/program_icon.h"

#include "win32/icon_decoder.h"
#include "win32/resources.h"

using namespace j3;

namespace {

HICON gProgramIcon = nullptr;

}  // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  // Repeated loads of the same file return the same cached icon, which the resource cache owns for
  // the whole run, so callers must not free it.
  return instance == nullptr ? nullptr : DecodedResource(instance->icons, name, DecodeIcon);
}

// Stores a borrowed pointer; ShowProgramIcon reads it later.
void j3::SetProgramIcon(HICON icon) { gProgramIcon = icon; }

void j3::ShowProgramIcon(DisplayWindow* window) {
  Display* display = GetDisplay();
  if (display == nullptr || gProgramIcon == nullptr || window == nullptr) return;
  display->setIcon(window, gProgramIcon->argb.data(), gProgramIcon->width, gProgramIcon->height);
}
