// Decoded bitmaps behind HBITMAP: the module's BMP files, decoded once each and kept
// for the whole run; image lists draw straight from them.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/handles.h"

// Pictures of up to 256 colours keep a byte per pixel and their colour table, a
// quarter of the memory of full colour; deeper ones keep their colours.
struct HBITMAP__ {
  int width = 0;
  int height = 0;
  HINSTANCE module = nullptr;  // loaded from it, as resource id; its larger sets hold the same id
  long id = 0;
  std::vector<std::uint32_t> palette;  // indexed pictures: 0x00RRGGBB per index
  std::vector<std::uint8_t> indices;   // indexed pictures: row after row from the top
  std::vector<std::uint32_t> pixels;   // full-colour pictures: 0x00RRGGBB, row after row
  bool indexed() const { return !indices.empty(); }
  std::uint32_t at(int x, int y) const {
    const auto i = static_cast<std::size_t>(y * width + x);
    return indexed() ? palette[indices[i]] : pixels[i];
  }
};

namespace j3 {

// The same picture in art set 2 to 4 of the module it was loaded from (n times its
// size), decoded once; the bitmap itself for set 1, or where the module has no such set.
const Bitmap& BitmapAtSet(const Bitmap& bitmap, int set);

}  // namespace j3
