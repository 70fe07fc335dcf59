// Every picture the program shows, drawn from the fonts: the bitmaps of the seven
// strips and the resources outside them, the hand cursor and the trophy icon.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/artwork/raster.h"
#include "tools/artwork/text.h"

namespace artwork {

struct Fonts {
  Font tamil_bold;
  Font sans;
  Font sans_bold;
};

// The scales the words of one strip needed to fit their boxes.
struct FitLog {
  std::string strip;
  double min_scale = 10;
  double max_scale = 0;
  int misses = 0;  // words whose box could not be met exactly
  void Add(const Fitted& fitted);
};

struct Bitmap {
  int id;
  Picture picture;
};

struct BitmapSet {
  std::vector<Bitmap> bitmaps;  // ascending ids
  std::vector<FitLog> fits;
};

// The sets the program chooses from: each drawn at its size from the same fonts
// and outlines, every place, width and band of the 1x set n times over.
inline constexpr std::array kSetScales = {1, 2, 3, 4};

// Every bitmap of the set n times the 1x size.
BitmapSet DrawBitmaps(const Fonts& fonts, int n = 1);

// Per strip, in picture order, at n times the 1x size.
std::vector<Picture> DrawTamilWords(const Font& tamil, FitLog& log, int n = 1);
std::vector<Picture> DrawPassiveWords(const Font& tamil, FitLog& log, int n = 1);
std::vector<Picture> DrawTenseLabels(const Fonts& fonts, FitLog& log, int n = 1);
std::vector<Picture> DrawMenuFaces(const Fonts& fonts, FitLog& log, int n = 1);
Picture DrawLogo(const Fonts& fonts, int n = 1);
std::vector<Picture> DrawAboutPictures(const Fonts& fonts, FitLog& log, int n = 1);
std::vector<Picture> DrawFrameFaces(int n = 1);

// 32x32 at 1x (32n x 32n), kBlack outline, kWhite fill, kFuchsia where transparent;
// the hot spot is n times (kHandHotX, kHandHotY).
Picture DrawHandCursor(int n = 1);
inline constexpr int kHandHotX = 4;
inline constexpr int kHandHotY = 8;
// The trophy drawn from its outline at size x size pixels, kFuchsia where transparent.
Picture DrawTrophy(int size);
// The images of icon 272: 32x32 then 16x16.
std::vector<Picture> DrawTrophyIcons();
// The images of the Windows program's icon 272, which the shell shows at sizes from
// 16 pixels (100 %) to 256 (a large view), each in 16 colours.
inline constexpr std::array kWindowsIconSizes = {16, 24, 32, 48, 256};
// The sizes a desktop asks for, each drawn and written as a PNG of its own.
inline constexpr std::array kDesktopIconSizes = {16, 32, 48, 64, 128, 256};
// The sizes a web manifest names for a home screen and an install dialog.
inline constexpr std::array kWebIconSizes = {192, 512};

}  // namespace artwork
