#include "tools/artwork/raster.h"

#include <algorithm>

namespace artwork {

InkBox InkBounds(const Mask& mask) {
  InkBox box{mask.width, 0, mask.height, 0};
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.At(x, y)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x + 1);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y + 1);
      }
  if (box.right == 0) return InkBox{};
  return box;
}

Mask Dilate(const Mask& mask) {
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

void Picture::Paint(const Mask& mask, Colour c, int dx, int dy) {
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.At(x, y)) Set(x + dx, y + dy, c);
}

void Picture::FillRect(int x, int y, int w, int h, Colour c) {
  for (int row = y; row < y + h; ++row)
    for (int column = x; column < x + w; ++column) Set(column, row, c);
}

Picture Banded(const Mask& letters, const std::vector<Colour>& rings, Colour ground) {
  std::vector<Mask> grown{letters};
  for (std::size_t i = 1; i < rings.size(); ++i) grown.push_back(Dilate(grown.back()));
  Picture picture(letters.width, letters.height, ground);
  // Outermost first, so each inner band paints over the one around it.
  for (std::size_t i = rings.size(); i-- > 0;) picture.Paint(grown[i], rings[i]);
  return picture;
}

}  // namespace artwork
