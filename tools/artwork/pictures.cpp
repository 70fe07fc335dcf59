#include "tools/artwork/pictures.h"

#include <algorithm>
#include <cstdlib>

namespace artwork {
namespace {

constexpr int kFrameFace = 14;

void AddStrip(BitmapSet& set, int first_id, const std::vector<Picture>& pictures) {
  for (std::size_t k = 0; k < pictures.size(); ++k)
    set.bitmaps.push_back({first_id + static_cast<int>(k), pictures[k]});
}

}  // namespace

void FitLog::Add(const Fitted& fitted) {
  min_scale = std::min(min_scale, fitted.x_scale);
  max_scale = std::max(max_scale, fitted.x_scale);
  if (!fitted.exact) misses++;
}

std::vector<Picture> DrawFrameFaces(int n) {
  // A 12x12 dark green square inside a 1-pixel white border; square pixel (x, y)
  // is picture pixel (x + 1, y + 1). At n every square and bar is n times its size,
  // and the cross is a diagonal band about n pixels across.
  const int size = kFrameFace * n;
  Picture close(size, size, kWhite);
  close.FillRect(n, n, 12 * n, 12 * n, kDarkGreen);
  for (int x : {0, 11})
    for (int y : {0, 11}) close.FillRect((x + 1) * n, (y + 1) * n, n, n, kWhite);
  // The 1x cross runs through square pixels 2 to 9 of both diagonals.
  const int from = 3 * n, to = 11 * n, half = n / 2;
  for (int y = from; y < to; ++y)
    for (int x = from; x < to; ++x) {
      const int down = x - y, up = (x - from) - (to - 1 - y);
      if (std::abs(down) <= half || std::abs(up) <= half) close.Set(x, y, kWhite);
    }
  // The bar's place is given in picture pixels: row 6, columns 2 to 11, one green
  // column left on either side of it.
  Picture minimise(size, size, kWhite);
  minimise.FillRect(n, n, 12 * n, 12 * n, kDarkGreen);
  minimise.FillRect(2 * n, 6 * n, 10 * n, n, kWhite);
  return {close, minimise};
}

BitmapSet DrawBitmaps(const Fonts& fonts, int n) {
  BitmapSet set;
  FitLog tamil{"TamilWordStrip"}, passive{"PassiveWordStrip"}, labels{"TenseLabelStrip"}, menu{"MenuStrip"},
      about{"AboutStrip"};
  const std::vector<Picture> passive_words = DrawPassiveWords(fonts.tamil_bold, passive, n);
  AddStrip(set, 1, DrawTamilWords(fonts.tamil_bold, tamil, n));
  AddStrip(set, 54, DrawTenseLabels(fonts, labels, n));
  AddStrip(set, 69, DrawFrameFaces(n));
  AddStrip(set, 71, passive_words);
  AddStrip(set, 86, DrawMenuFaces(fonts, menu, n));
  AddStrip(set, 94, {DrawLogo(fonts, n)});
  AddStrip(set, 95, DrawAboutPictures(fonts, about, n));
  set.bitmaps.push_back({214, Picture(626 * n, 4 * n, kTeal)});
  set.bitmaps.push_back({215, Picture(4 * n, 445 * n, kTeal)});
  set.bitmaps.push_back({216, Picture(626 * n, 20 * n, kDarkGreen)});
  // 237 is an unused copy of the first agent picture.
  set.bitmaps.push_back({237, passive_words.front()});
  set.fits = {tamil, passive, labels, menu, about};
  return set;
}

}  // namespace artwork
