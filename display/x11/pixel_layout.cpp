/*
 * Turns the program's 0x00RRGGBB pixels into those of an X visual. LayoutOf first checks the
 * visual's masks and fills in a PixelLayout; ToScreen then clips a rectangle and writes it into
 * the image, enlarged n times. Where the layout equals the program's own it copies or upscales
 * whole pixels, and otherwise it sends each through Convert. Channel relies on the masks LayoutOf
 * accepts: one run of at most 16 bits.
 */
#include "display/x11/pixel_layout.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "display/upscale.h"

namespace j3 {

namespace {

// An 8-bit channel widened or narrowed to the mask's bits, at the mask's place.
std::uint32_t Channel(std::uint32_t value8, std::uint32_t mask) {
  // An empty mask would give a shift of 32, which is undefined for a 32-bit value.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  // Widening repeats the top bits below, so that full stays full: for 10 bits 0xFF gives 0x3FC | 3
  // = 0x3FF. Narrowing drops the low bits: for 5 bits 0xFF gives 0x1F.
  std::uint32_t value = bits >= 8 ? (value8 << (bits - 8)) | (value8 >> (16 - bits)) : value8 >> (8 - bits);
  return (value << shift) & mask;
}

std::uint32_t Convert(std::uint32_t rgb, const PixelLayout& l) {
  return Channel((rgb >> 16) & 0xFF, l.red) | Channel((rgb >> 8) & 0xFF, l.green) | Channel(rgb & 0xFF, l.blue) |
         l.unused;
}

}  // namespace

// On false the layout is left untouched; on true swapped is still the caller's to set.
bool LayoutOf(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int depth, int bitsPerPixel,
              PixelLayout* layout) {
  if (bitsPerPixel != 16 && bitsPerPixel != 32) return false;
  if (depth < 15 || depth > bitsPerPixel) return false;
  for (std::uint32_t mask : {red, green, blue}) {
    const std::uint32_t run = mask == 0 ? 0 : mask >> std::countr_zero(mask);
    // Adding 1 to an unbroken run clears it: 0xF800 moves down to 0x1F, and 0x1F & 0x20 is 0. A
    // gap shows, as in 5 & 6 = 4.
    if (run == 0 || std::popcount(run) > 16 || (run & (run + 1)) != 0) return false;  // none, or not one run of bits
  }
  if ((red & green) || (red & blue) || (green & blue)) return false;
  // Depth 32 stands apart because shifting a 32-bit 1 by 32 is undefined.
  const std::uint32_t depthBits = depth >= 32 ? 0xFFFFFFFFu : (1u << depth) - 1;
  layout->bytes = bitsPerPixel / 8;
  layout->red = red;
  layout->green = green;
  layout->blue = blue;
  layout->unused = depthBits & ~(red | green | blue);
  return true;
}

void ToScreen(const Framebuffer& from, const DisplayRect& asked, int n, const PixelLayout& layout, std::uint8_t* image,
              int imageWidth, int imageHeight, int pitch) {
  const int x0 = std::max(asked.x, 0), y0 = std::max(asked.y, 0);
  // The size is measured from the clipped corner, so x = -3 with w = 10 leaves 7 columns, not 10.
  const DisplayRect r{x0, y0, std::min(asked.x + asked.w, from.width) - x0,
                      std::min(asked.y + asked.h, from.height) - y0};
  if (n < 1 || r.w <= 0 || r.h <= 0) return;
  // The pitch must divide by 4 because a Framebuffer counts its pitch in pixels.
  if (layout.ours() && pitch % 4 == 0) {
    // The screen's own layout: a straight copy, or the upscale.
    const Framebuffer to{reinterpret_cast<std::uint32_t*>(image), imageWidth, imageHeight, pitch / 4};
    if (n > 1) {
      UpscaleRect(from, r, n, to);
      return;
    }
    const int columns = std::min(r.w, imageWidth - r.x);
    for (int y = r.y; y < r.y + r.h && y < imageHeight && columns > 0; ++y)
      std::memcpy(to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch + r.x,
                  from.pixels + static_cast<std::ptrdiff_t>(y) * from.pitch + r.x,
                  static_cast<std::size_t>(columns) * 4);
    return;
  }
  // Another layout: each source pixel converted once, then written n x n times.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(r.w));
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::uint32_t* source = from.pixels + static_cast<std::ptrdiff_t>(y) * from.pitch;
    for (int x = 0; x < r.w; ++x) row[static_cast<std::size_t>(x)] = Convert(source[r.x + x], layout);
    for (int k = 0; k < n; ++k) {
      const int screenY = y * n + k;
      if (screenY >= imageHeight) break;
      std::uint8_t* line = image + static_cast<std::ptrdiff_t>(screenY) * pitch;
      for (int x = 0; x < r.w; ++x)
        for (int j = 0; j < n; ++j) {
          const int screenX = (r.x + x) * n + j;
          if (screenX >= imageWidth) break;
          const std::uint32_t pixel = row[static_cast<std::size_t>(x)];
          if (layout.bytes == 4) {
            const std::uint32_t wide = layout.swapped ? __builtin_bswap32(pixel) : pixel;
            std::memcpy(line + screenX * 4, &wide, 4);
          } else {
            const auto narrow = static_cast<std::uint16_t>(pixel);
            const std::uint16_t two = layout.swapped ? __builtin_bswap16(narrow) : narrow;
            std::memcpy(line + screenX * 2, &two, 2);
          }
        }
    }
  }
}

}  // namespace j3
