#include "display/sdl/upscale.h"

#include <algorithm>
#include <cstring>

namespace j3 {

namespace {

// One row of the rectangle, each pixel n times; n fixed where the compiler can unroll it.
template <int N>
void WidenRow(const std::uint32_t* from, int count, std::uint32_t* to) {
  for (int x = 0; x < count; ++x, to += N)
    for (int k = 0; k < N; ++k) to[k] = from[x];
}

void WidenRow(const std::uint32_t* from, int count, int n, std::uint32_t* to) {
  switch (n) {
    case 2: WidenRow<2>(from, count, to); break;
    case 3: WidenRow<3>(from, count, to); break;
    case 4: WidenRow<4>(from, count, to); break;
    default:
      for (int x = 0; x < count; ++x, to += n) std::fill(to, to + n, from[x]);
  }
}

}  // namespace

void UpscaleRect(const Framebuffer& from, const DisplayRect& r, int n, const Framebuffer& to) {
  if (n < 1 || r.w <= 0 || r.h <= 0) return;
  // Whole source pixels that land inside to, and the screen columns they cover.
  const int columns = std::min(r.w, (to.width - r.x * n + n - 1) / n);
  const int rows = std::min(r.h, (to.height - r.y * n + n - 1) / n);
  if (columns <= 0 || rows <= 0) return;
  const int left = r.x * n;
  const int width = std::min(columns * n, to.width - left);
  // The last column may be cut by to's edge: widen into a row of our own for it.
  std::vector<std::uint32_t> spill;
  const bool cut = width < columns * n;
  if (cut) spill.resize(static_cast<std::size_t>(columns * n));
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t* source = from.pixels + static_cast<std::ptrdiff_t>(r.y + y) * from.pitch + r.x;
    const int top = (r.y + y) * n;
    std::uint32_t* first = to.pixels + static_cast<std::ptrdiff_t>(top) * to.pitch + left;
    if (cut) {
      WidenRow(source, columns, n, spill.data());
      std::memcpy(first, spill.data(), static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    } else {
      WidenRow(source, columns, n, first);
    }
    for (int k = 1; k < n && top + k < to.height; ++k)
      std::memcpy(first + static_cast<std::ptrdiff_t>(k) * to.pitch, first,
                  static_cast<std::size_t>(width) * sizeof(std::uint32_t));
  }
}

std::vector<std::uint32_t> Upscale(const std::uint32_t* pixels, int w, int h, int n) {
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(w * n) * static_cast<std::size_t>(h * n));
  UpscaleRect({const_cast<std::uint32_t*>(pixels), w, h, w}, {0, 0, w, h}, n, {scaled.data(), w * n, h * n, w * n});
  return scaled;
}

}  // namespace j3
