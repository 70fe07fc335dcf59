#include "display/upscale.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace j3 {

namespace {

// One row of the rectangle, each pixel n times; n fixed where the compiler can unroll it.
template <int N>
void WidenRow(const std::uint32_t* from, int count, std::uint32_t* to) {
  for (int x = 0; x < count; ++x, to += N)
    for (int k = 0; k < N; ++k) to[k] = from[x];
}

// 2x, the usual scale, into both rows at once: four pixels at a time become eight,
// twice, with nothing read back from the target.
void WidenRowTwice(const std::uint32_t* from, int count, std::uint32_t* to, std::uint32_t* below) {
  int x = 0;
#if defined(__SSE2__)
  for (; x + 4 <= count; x += 4, to += 8, below += 8) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i left = _mm_unpacklo_epi32(four, four), right = _mm_unpackhi_epi32(four, four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), left);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), right);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(below), left);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(below + 4), right);
  }
#endif
  for (; x < count; ++x, to += 2, below += 2) to[0] = to[1] = below[0] = below[1] = from[x];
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

void UpscaleRect(const Framebuffer& from, const DisplayRect& asked, int n, const Framebuffer& to) {
  const int x0 = std::max(asked.x, 0), y0 = std::max(asked.y, 0);
  const DisplayRect r{x0, y0, std::min(asked.x + asked.w, from.width) - x0,
                      std::min(asked.y + asked.h, from.height) - y0};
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
    if (n == 2 && !cut && top + 1 < to.height) {
      WidenRowTwice(source, columns, first, first + to.pitch);
      continue;
    }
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

std::vector<DisplayRect> Uncovered(const DisplayRect* rects, int count) {
  auto covers = [](const DisplayRect& a, const DisplayRect& b) {
    return a.x <= b.x && a.y <= b.y && a.x + a.w >= b.x + b.w && a.y + a.h >= b.y + b.h;
  };
  std::vector<DisplayRect> kept;
  for (int i = 0; i < count; ++i) {
    const DisplayRect& r = rects[i];
    if (r.w <= 0 || r.h <= 0) continue;
    bool covered = false;
    // By a later one, or by an earlier one already kept (so of two equal ones the first stays).
    for (int j = i + 1; j < count && !covered; ++j) covered = covers(rects[j], r) && !covers(r, rects[j]);
    for (const DisplayRect& k : kept) covered = covered || covers(k, r);
    if (!covered) kept.push_back(r);
  }
  return kept;
}

std::vector<std::uint32_t> Upscale(const std::uint32_t* pixels, int w, int h, int n) {
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(w * n) * static_cast<std::size_t>(h * n));
  UpscaleRect({const_cast<std::uint32_t*>(pixels), w, h, w}, {0, 0, w, h}, n, {scaled.data(), w * n, h * n, w * n});
  return scaled;
}

}  // namespace j3
