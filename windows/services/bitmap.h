// Decoded bitmaps behind HBITMAP: the module's BMP files, decoded once each and kept
// for the whole run; image lists draw straight from them.
#pragma once

#include <cstdint>
#include <vector>

#include "windows/services/windowing.h"

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row after row from the top
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
