#include "tools/artwork/pictures.h"

#include <algorithm>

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

std::vector<Picture> DrawFrameFaces() {
  // A 12x12 dark green square inside a 1-pixel white border; square pixel (x, y)
  // is picture pixel (x + 1, y + 1).
  Picture close(kFrameFace, kFrameFace, kWhite);
  close.FillRect(1, 1, 12, 12, kDarkGreen);
  for (int x : {0, 11})
    for (int y : {0, 11}) close.Set(x + 1, y + 1, kWhite);
  for (int i = 2; i <= 9; ++i) {
    close.Set(i + 1, i + 1, kWhite);
    close.Set(11 - i + 1, i + 1, kWhite);
  }
  // The bar's place is given in picture pixels: row 6, columns 2 to 11, one green
  // column left on either side of it.
  Picture minimise(kFrameFace, kFrameFace, kWhite);
  minimise.FillRect(1, 1, 12, 12, kDarkGreen);
  minimise.FillRect(2, 6, 10, 1, kWhite);
  return {close, minimise};
}

BitmapSet DrawBitmaps(const Fonts& fonts) {
  BitmapSet set;
  FitLog tamil{"TamilWordStrip"}, passive{"PassiveWordStrip"}, labels{"TenseLabelStrip"}, menu{"MenuStrip"},
      about{"AboutStrip"};
  const std::vector<Picture> passive_words = DrawPassiveWords(fonts.tamil_bold, passive);
  AddStrip(set, 1, DrawTamilWords(fonts.tamil_bold, tamil));
  AddStrip(set, 54, DrawTenseLabels(fonts, labels));
  AddStrip(set, 69, DrawFrameFaces());
  AddStrip(set, 71, passive_words);
  AddStrip(set, 86, DrawMenuFaces(fonts, menu));
  AddStrip(set, 94, {DrawLogo(fonts)});
  AddStrip(set, 95, DrawAboutPictures(fonts, about));
  set.bitmaps.push_back({214, Picture(626, 4, kTeal)});
  set.bitmaps.push_back({215, Picture(4, 445, kTeal)});
  set.bitmaps.push_back({216, Picture(626, 20, kDarkGreen)});
  // 237 is an unused copy of the first agent picture.
  set.bitmaps.push_back({237, passive_words.front()});
  set.fits = {tamil, passive, labels, menu, about};
  return set;
}

}  // namespace artwork
