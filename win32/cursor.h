// Cursors behind HCURSOR: decoded once, made into a display cursor on the display
// in use (tests open a fresh display per session), shown through the display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/display.h"
#include "win32/handles.h"

struct HICON__ {
  bool arrow = false;  // the display's own arrow
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, alpha 0 transparent
  j3::DisplayCursor* native = nullptr;
  unsigned session = 0;  // the display session native belongs to
};

namespace j3 {

// A .cur file: first image of a type-2 icon directory; nullptr if malformed.
std::unique_ptr<Cursor> DecodeCursor(const std::uint8_t* data, std::size_t size);
// A .ico file: the largest image of a type-1 icon directory; nullptr if malformed.
std::unique_ptr<Cursor> DecodeIcon(const std::uint8_t* data, std::size_t size);
// The icon every top-level window shows in the window system's task bar (on Windows,
// the program file's icon does this).
void SetProgramIcon(HICON icon);
// Gives a new top-level window the program's icon, if one is set.
void ShowProgramIcon(DisplayWindow* window);

// A new display session: cursors made on the last display are made again when shown.
void BeginDisplaySession();
// Pointer moves set the arrow first and show only the cursor that results.
void BeginPointerCursor();
void EndPointerCursor();
bool InPointerCursor();
void RestorePointerCursor(bool inPointer);

}  // namespace j3
