// The hand cursor, drawn pixel by pixel, and the trophy icon, drawn from shapes.
#include <array>
#include <cmath>
#include <string_view>

#include "tools/artwork/pictures.h"

namespace artwork {
namespace {

// '#' black outline, 'o' white, anything else transparent. The index finger's tip
// is the top of its outline, column 4 of row 8: the hot spot.
constexpr std::array<std::string_view, 21> kHand = {
    "...###",               // 8
    "..#ooo#",              // 9
    "..#ooo#",              // 10
    "..#ooo#",              // 11
    "..#ooo#",              // 12
    "..#ooo####",           // 13
    "..#ooo#ooo####",       // 14
    "..#ooo#ooo#ooo####",   // 15
    "###ooo#ooo#ooo#ooo#",  // 16
    "#o#ooo#ooo#ooo#ooo#",  // 17
    "#o#ooooooooooooooo#",  // 18
    "#ooooooooooooooooo#",  // 19
    "#ooooooooooooooooo#",  // 20
    "#ooooooooooooooooo#",  // 21
    "#ooooooooooooooooo#",  // 22
    "#ooooooooooooooooo#",  // 23
    ".#ooooooooooooooo#",   // 24
    "..#ooooooooooooo#",    // 25
    "..#ooooooooooooo#",    // 26
    "..#ooooooooooooo#",    // 27
    "..###############",    // 28
};
constexpr int kHandTop = 8;

// The cup in unit coordinates, x and y from 0 to 1 across the icon.
bool InCup(double x, double y) {
  const double dx = std::abs(x - 0.5);
  const bool rim = y >= 0.08 && y < 0.14 && dx < 0.33;
  const double depth = (y - 0.10) / 0.48;
  const bool bowl = depth >= 0 && depth <= 1 && dx < 0.31 * std::sqrt(1 - depth * depth) + 0.04;
  const double hx = dx - 0.31, hy = y - 0.27, r = std::sqrt(hx * hx + hy * hy);
  const bool handle = hx > 0 && r > 0.075 && r < 0.145;
  const bool stem = y >= 0.56 && y < 0.76 && dx < 0.055;
  const bool knot = y >= 0.63 && y < 0.68 && dx < 0.09;
  const bool plinth = (y >= 0.76 && y < 0.82 && dx < 0.17) || (y >= 0.82 && y < 0.92 && dx < 0.24);
  return rim || bowl || handle || stem || knot || plinth;
}

bool InShine(double x, double y) { return x > 0.29 && x < 0.35 && y > 0.18 && y < 0.42; }

}  // namespace

Picture DrawTrophy(int size) {
  // Four by four samples a pixel; a pixel is inked when most of them fall in the cup.
  constexpr int kSamples = 4;
  Picture picture(size, size, kFuchsia);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      int inside = 0, shine = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) / size, y = (py + (sy + 0.5) / kSamples) / size;
          inside += InCup(x, y);
          shine += InShine(x, y);
        }
      if (2 * inside > kSamples * kSamples) picture.Set(px, py, 2 * shine > kSamples * kSamples ? kYellow : kRed);
    }
  return picture;
}

// The hand is drawn cell by cell on its grid; at n each cell is n x n pixels, so the
// outline stays one cell wide, as the 1x rule has it.
Picture DrawHandCursor(int n) {
  Picture hand(32 * n, 32 * n, kFuchsia);
  for (std::size_t row = 0; row < kHand.size(); ++row)
    for (std::size_t x = 0; x < kHand[row].size(); ++x) {
      const char c = kHand[row][x];
      if (c == '#' || c == 'o')
        hand.FillRect(static_cast<int>(x) * n, (kHandTop + static_cast<int>(row)) * n, n, n,
                      c == '#' ? kBlack : kWhite);
    }
  return hand;
}

std::vector<Picture> DrawTrophyIcons() { return {DrawTrophy(32), DrawTrophy(16)}; }

}  // namespace artwork
