/*
 * Works on row-major grids: masks of inked pixels are measured, grown, moved and cleaned, then
 * painted into 16-colour pictures. Reads through At see blank outside the grid and writes through
 * Set are dropped there, so the loops walk over edges without checks, and ink that would leave the
 * grid is lost. Code that writes to `on` directly first needs a position known to be inside. Stamp
 * changes the caller's mask; the other mask operations return a new one.
 */
#include "tools/artwork/raster.h"

#include <algorithm>
#include <utility>

namespace artwork {

InkBox InkBounds(const Mask& mask) {
  InkBox box{mask.width, 0, mask.height, 0};
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.At(x, y)) {
        // An inked pixel makes right at least 1, so right still 0 after the scan means no ink, and
        // the inverted starting box must not be returned.
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x + 1);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y + 1);
      }
  if (box.right == 0) return InkBox{};
  return box;
}

Mask Dilate(const Mask& mask) {
  // Growth goes into a separate mask; written in place, new ink would be found by later pixels and
  // spread further than one step.
  Mask out(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = mask.At(x + dx, y + dy);
      if (near) out.Set(x, y);
    }
  return out;
}

Mask Union(const Mask& a, const Mask& b) {
  Mask out = a;
  // Pixels are paired by index, not by place, so both masks need the same width.
  for (std::size_t i = 0; i < out.on.size() && i < b.on.size(); ++i) out.on[i] |= b.on[i];
  return out;
}

Mask Shift(const Mask& mask, int dx, int dy) {
  Mask out(mask.width, mask.height);
  Stamp(out, mask, dx, dy);
  return out;
}

void Stamp(Mask& into, const Mask& part, int dx, int dy) {
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x)
      if (part.At(x, y)) into.Set(x + dx, y + dy);
}

namespace {

int InkedSides(const Mask& mask, int x, int y) {
  return mask.At(x - 1, y) + mask.At(x + 1, y) + mask.At(x, y - 1) + mask.At(x, y + 1);
}

// The inked pixel beside (x, y) when there is exactly one.
bool OnlyInkedSide(const Mask& mask, int x, int y, int* sx, int* sy) {
  if (InkedSides(mask, x, y) != 1) return false;
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    if (mask.At(x + dx, y + dy)) *sx = x + dx, *sy = y + dy;
  return true;
}

// The 8-connected pieces of ink in a mask.
int CountPieces(Mask mask) {
  int pieces = 0;
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      if (!mask.At(x, y)) continue;
      ++pieces;
      todo.assign(1, {x, y});
      // A pixel is cleared when it is queued, so it is queued once and the fill ends. The mask is
      // a by-value copy, which leaves the caller's ink alone.
      mask.on[static_cast<std::size_t>(y * mask.width + x)] = 0;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (mask.At(px + dx, py + dy)) {
              mask.on[static_cast<std::size_t>((py + dy) * mask.width + px + dx)] = 0;
              todo.push_back({px + dx, py + dy});
            }
      }
    }
  return pieces;
}

// Whether the inked pixels around (x, y) touch one another without it: then it
// joins nothing, where the joint of an arch to its stem does.
bool JoinsNothing(const Mask& mask, int x, int y) {
  Mask around(3, 3);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx != 0 || dy != 0) && mask.At(x + dx, y + dy)) around.Set(dx + 1, dy + 1);
  return CountPieces(around) == 1;
}

}  // namespace

Mask DropHangingPixels(Mask mask) {
  // Until none is left: dropping two specks on one pixel can leave that pixel hanging.
  for (bool dropped = true; dropped;) {
    dropped = false;
    // Tests read `mask` while removals go to `kept`, so one pass gives the same result in
    // whichever order pixels are visited.
    Mask kept = mask;
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x) {
        int sx = 0, sy = 0;
        // The neighbour's count includes this pixel. A speck on top of a wide bar sits on a pixel
        // inked on four sides and goes; the end of a one-pixel line sits on one inked on two and
        // stays.
        if (!mask.At(x, y) || !OnlyInkedSide(mask, x, y, &sx, &sy) || InkedSides(mask, sx, sy) < 3 ||
            !JoinsNothing(mask, x, y))
          continue;
        kept.on[static_cast<std::size_t>(y * mask.width + x)] = 0;
        dropped = true;
      }
    mask = kept;
  }
  return mask;
}

void Picture::Paint(const Mask& mask, Colour c, int dx, int dy) {
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.At(x, y)) Set(x + dx, y + dy, c);
}

void Picture::FillRect(int x, int y, int w, int h, Colour c) {
  for (int row = y; row < y + h; ++row)
    for (int column = x; column < x + w; ++column) Set(column, row, c);
}

Picture Banded(const Mask& letters, const std::vector<Colour>& rings, Colour ground, int ring) {
  std::vector<Mask> grown{letters};
  for (std::size_t i = 1; i < rings.size(); ++i) {
    Mask band = grown.back();
    // Band i lies i * ring steps out: with ring 2, rings[2] reaches 4 pixels from the letters.
    for (int step = 0; step < ring; ++step) band = Dilate(band);
    grown.push_back(band);
  }
  Picture picture(letters.width, letters.height, ground);
  // Outermost first, so each inner band paints over the one around it.
  for (std::size_t i = rings.size(); i-- > 0;) picture.Paint(grown[i], rings[i]);
  return picture;
}

}  // namespace artwork
