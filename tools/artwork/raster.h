// Pixel grids for the artwork: a Mask of inked pixels, the 16-colour Picture it is
// painted into, and the few operations the pictures are built from.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace artwork {

// Indices into the standard 16-colour table, in its usual order.
enum Colour : std::uint8_t {
  kBlack = 0,
  kMaroon,
  kDarkGreen,
  kOlive,
  kNavy,
  kPurple,
  kTeal,
  kLightGrey,
  kGrey,
  kRed,
  kBrightGreen,
  kYellow,
  kBlue,
  kFuchsia,
  kAqua,
  kWhite,
};

struct Rgb {
  std::uint8_t r, g, b;
};

inline constexpr std::array<Rgb, 16> kStandardColours = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

struct Mask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> on;  // row-major, top row first, 1 where inked

  Mask() = default;
  Mask(int w, int h) : width(w), height(h), on(static_cast<std::size_t>(w * h), 0) {}
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<std::size_t>(y * width + x)] != 0;
  }
  void Set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) on[static_cast<std::size_t>(y * width + x)] = 1;
  }
};

// Inked box: columns [left, right), rows [top, bottom); all zero when nothing is inked.
struct InkBox {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool empty() const { return right <= left; }
};

InkBox InkBounds(const Mask& mask);
// Every pixel within one step (8 neighbours) of an inked pixel.
Mask Dilate(const Mask& mask);
Mask Union(const Mask& a, const Mask& b);
// Moves the ink by (dx, dy); what leaves the grid is lost.
Mask Shift(const Mask& mask, int dx, int dy);
// Copies `part` into `into` at (dx, dy), keeping what `into` already holds.
void Stamp(Mask& into, const Mask& part, int dx, int dy);
// Drops every pixel joined by one side alone to a pixel inked on three or four
// sides, unless it joins two parts: a speck hanging on a thicker stroke, which the
// threshold leaves at tips.
Mask DropHangingPixels(Mask mask);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // colour indices, row-major, top row first

  Picture() = default;
  Picture(int w, int h, Colour ground) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), ground) {}
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  void Set(int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = c;
  }
  void Paint(const Mask& mask, Colour c, int dx = 0, int dy = 0);
  void FillRect(int x, int y, int w, int h, Colour c);
};

// Paints a letter mask with bands around it, innermost first: rings[0] is the
// letters' own colour, each further entry `ring` pixels further out (1 at 1x).
Picture Banded(const Mask& letters, const std::vector<Colour>& rings, Colour ground, int ring = 1);

}  // namespace artwork
