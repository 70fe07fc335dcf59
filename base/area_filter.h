// The one filter that draws a picture between art sets: the next set up area-averaged
// down, each source pixel giving all of itself to the pixels it covers. Our Win32
// layer and the Windows program's display scaling both draw with it, so a picture at
// 1.25x is the same pixels on either.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace j3 {

struct FilteredPicture {
  struct Span {
    int y, x, length;  // from the picture's corner
  };
  int width = 0, height = 0;
  std::vector<std::uint32_t> colour;   // 0x00RRGGBB, each channel already times coverage / 255
  std::vector<std::uint8_t> coverage;  // 0 (nothing) .. 255 (opaque)
  std::vector<Span> spans;             // the runs of pixels that cover something, row by row
};

// The box filter's weights: for each of `to` cells, the `from` cells it covers and how
// much of each, so that every source cell gives all of itself.
struct FilterTap {
  int first;
  std::vector<float> weights;  // of cells first, first + 1, ...
};

inline std::vector<FilterTap> BoxTaps(int from, int to) {
  std::vector<FilterTap> taps(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double begin = i * step, end = std::min<double>((i + 1) * step, from);
    FilterTap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = static_cast<int>(std::floor(begin));
    for (int c = tap.first; c < from && c < end; ++c) {
      const double covered = std::min<double>(c + 1, end) - std::max<double>(c, begin);
      tap.weights.push_back(static_cast<float>(covered / step));
    }
  }
  return taps;
}

// Area-averages w x h samples down to width x height. sample(x, y, &colour) gives a
// source pixel's 0x00RRGGBB and whether it counts (false: transparent).
template <typename Sample>
FilteredPicture AreaFilter(int w, int h, int width, int height, Sample sample) {
  FilteredPicture out;
  out.width = width;
  out.height = height;
  out.colour.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  out.coverage.assign(out.colour.size(), 0);
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return out;
  const std::vector<FilterTap> columns = BoxTaps(w, width), rows = BoxTaps(h, height);
  for (int y = 0; y < height; ++y) {
    const FilterTap& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const FilterTap& column = columns[static_cast<std::size_t>(x)];
      float r = 0, g = 0, b = 0, a = 0;
      for (std::size_t j = 0; j < row.weights.size(); ++j)
        for (std::size_t i = 0; i < column.weights.size(); ++i) {
          std::uint32_t colour = 0;
          if (!sample(column.first + static_cast<int>(i), row.first + static_cast<int>(j), &colour)) continue;
          const float weight = row.weights[j] * column.weights[i];
          r += weight * static_cast<float>(colour >> 16 & 0xFF);
          g += weight * static_cast<float>(colour >> 8 & 0xFF);
          b += weight * static_cast<float>(colour & 0xFF);
          a += weight;
        }
      const auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
      const std::size_t at =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      out.colour[at] = channel(r) << 16 | channel(g) << 8 | channel(b);
      out.coverage[at] = static_cast<std::uint8_t>(channel(a * 255));
    }
  }
  // Most of a word picture or a glyph covers nothing: drawing goes by these runs.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = out.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width;) {
      while (x < width && row[x] == 0) ++x;
      const int start = x;
      while (x < width && row[x] != 0) ++x;
      if (x > start) out.spans.push_back({y, start, x - start});
    }
  }
  return out;
}

// A filtered pixel over the one beneath it (both 0x00RRGGBB).
inline std::uint32_t BlendFiltered(std::uint32_t colour, unsigned coverage, std::uint32_t under) {
  if (coverage == 255) return colour;
  const auto blend = [coverage](std::uint32_t over, std::uint32_t below) {
    return std::min<std::uint32_t>(255, over + (below * (255 - coverage) + 127) / 255);
  };
  return blend(colour >> 16 & 0xFF, under >> 16 & 0xFF) << 16 | blend(colour >> 8 & 0xFF, under >> 8 & 0xFF) << 8 |
         blend(colour & 0xFF, under & 0xFF);
}

}  // namespace j3
