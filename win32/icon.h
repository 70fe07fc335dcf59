// The object behind HCURSOR and HICON: a decoded picture (win32/icon_decoder.h) and
// the display cursor made of it (win32/cursor.h).
#pragma once

#include <cstdint>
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
  unsigned session = 0;    // the display session native belongs to
  double nativeScale = 0;  // the display's scale native was drawn at
  // Where it came from, for the same cursor in the module's larger sets.
  HINSTANCE module = nullptr;
  long id = 0;
};
