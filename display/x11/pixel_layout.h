// The screen's pixels as an X visual lays them out (24 and 32 bits of 8-bit channels,
// 30 bits of 10-bit ones, 16 and 15 bits of 5 and 6), and the one copy of the
// program's 0x00RRGGBB pixels into them, at the windows' scale. Apart from XCB, so
// that tests check every layout without a server.
#pragma once

#include <cstdint>

#include "display/display.h"

namespace j3 {

struct PixelLayout {
  int bytes = 4;  // a pixel's size in the image: 2 or 4
  std::uint32_t red = 0xFF0000, green = 0xFF00, blue = 0xFF;
  std::uint32_t unused = 0;  // bits of the depth no channel takes (alpha): set, so pixels are opaque
  bool swapped = false;      // the server's image byte order is not ours
  bool ours() const {
    return bytes == 4 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF && unused == 0 && !swapped;
  }
};

// The layout of a true-colour visual with these masks, depth and bits a pixel; false
// for any other (a palette, 8 bits, a channel the masks do not give).
bool LayoutOf(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int depth, int bitsPerPixel,
              PixelLayout* layout);

// Copies the rectangle r of from (clipped to it) into the image, each pixel n x n
// screen pixels at n times its place, in the layout; the image is to's size in screen
// pixels, pitch in bytes. The one place the windows' scale is applied to their pixels.
void ToScreen(const Framebuffer& from, const DisplayRect& r, int n, const PixelLayout& layout, std::uint8_t* image,
              int imageWidth, int imageHeight, int pitch);

}  // namespace j3
