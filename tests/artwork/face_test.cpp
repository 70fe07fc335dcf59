// Button faces: the exact frame faces, the outlines of the tense words, the bands of
// the lit faces, sound strokes and outlines, and the rows and columns the faces keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "tests/artwork/resource_files.h"

namespace artwork_test {
namespace {

// 'w' white, 'g' dark green.
constexpr std::array<std::string_view, 14> kCloseFace = {
    "wwwwwwwwwwwwww", "wwggggggggggww", "wggggggggggggw", "wggwggggggwggw", "wgggwggggwgggw",
    "wggggwggwggggw", "wgggggwwgggggw", "wgggggwwgggggw", "wggggwggwggggw", "wgggwggggwgggw",
    "wggwggggggwggw", "wggggggggggggw", "wwggggggggggww", "wwwwwwwwwwwwww",
};
constexpr std::array<std::string_view, 14> kMinimiseFace = {
    "wwwwwwwwwwwwww", "wggggggggggggw", "wggggggggggggw", "wggggggggggggw", "wggggggggggggw", "wggggggggggggw",
    "wgwwwwwwwwwwgw",  // the bar: row 6, columns 2 to 11, one green column either side
    "wggggggggggggw", "wggggggggggggw", "wggggggggggggw", "wggggggggggggw", "wggggggggggggw", "wggggggggggggw",
    "wwwwwwwwwwwwww",
};

TEST(Faces, FrameFacesArePixelExact) {
  for (const auto& [id, face] : {std::pair{69, kCloseFace}, {70, kMinimiseFace}}) {
    const Bitmap b = LoadBitmap(id);
    ASSERT_EQ(b.width, 14);
    ASSERT_EQ(b.height, 14);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x) {
        const Rgb expected =
            face[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'w' ? kWhite : kDarkGreen;
        EXPECT_EQ(b.At(x, y), expected) << "bitmap " << id << " at (" << x << ", " << y << "): expected "
                                        << Describe(expected) << ", got " << Describe(b.At(x, y));
      }
  }
}

using Grid = std::vector<std::vector<bool>>;

Grid Where(const Bitmap& b, auto pred) {
  Grid g(static_cast<std::size_t>(b.height), std::vector<bool>(static_cast<std::size_t>(b.width)));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = pred(b.At(x, y));
  return g;
}

bool Near(const Grid& g, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (ny >= 0 && nx >= 0 && ny < static_cast<int>(g.size()) && nx < static_cast<int>(g[0].size()) &&
          g[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)])
        return true;
    }
  return false;
}

// Counts the pixels where `band` differs from the ring one pixel wide around `inner`.
int BandMismatches(const Grid& inner, const Grid& band) {
  int wrong = 0;
  for (std::size_t y = 0; y < inner.size(); ++y)
    for (std::size_t x = 0; x < inner[y].size(); ++x) {
      const bool ring = !inner[y][x] && Near(inner, static_cast<int>(x), static_cast<int>(y));
      wrong += ring != band[y][x];
    }
  return wrong;
}

TEST(Faces, TenseWordFacesShareOneOutlineAroundTheirStrokes) {
  for (int normal = 54; normal <= 64; normal += 2) {
    const Bitmap n = LoadBitmap(normal), lit = LoadBitmap(normal + 1);
    EXPECT_TRUE(Where(n, [](Rgb c) { return c == kRed; }) == Where(lit, [](Rgb c) { return c == kRed; }))
        << "bitmaps " << normal << " and " << normal + 1 << ": red outlines differ";
    EXPECT_TRUE(Where(n, [](Rgb c) { return c == kLightGrey; }) == Where(lit, [](Rgb c) { return c == kYellow; }))
        << "bitmaps " << normal << " and " << normal + 1 << ": grey and yellow strokes differ";
    EXPECT_EQ(
        BandMismatches(Where(n, [](Rgb c) { return c == kLightGrey; }), Where(n, [](Rgb c) { return c == kRed; })), 0)
        << "bitmap " << normal << ": the red outline is not one pixel around the strokes";
  }
}

struct Banded {
  int id;
  std::vector<Rgb> bands;  // innermost first
};

TEST(Faces, LitFacesGrowOnePixelBandsAroundTheirLetters) {
  const Banded faces[] = {
      {68, {kBlue, kYellow, kRed}},
      {99, {kBlue, kYellow, kRed}},
      {87, {kBlue, kYellow, kBrightGreen, kRed}},
      {89, {kBlue, kYellow, kBrightGreen, kRed}},
      {91, {kBlue, kYellow, kBrightGreen, kRed}},
      {93, {kBlue, kYellow, kBrightGreen, kRed}},
  };
  for (const Banded& f : faces) {
    const Bitmap b = LoadBitmap(f.id);
    for (std::size_t i = 1; i < f.bands.size(); ++i) {
      const auto inner = [&](Rgb c) {
        return std::find(f.bands.begin(), f.bands.begin() + static_cast<std::ptrdiff_t>(i), c) !=
               f.bands.begin() + static_cast<std::ptrdiff_t>(i);
      };
      EXPECT_EQ(BandMismatches(Where(b, inner), Where(b, [&](Rgb c) { return c == f.bands[i]; })), 0)
          << "bitmap " << f.id << ": band " << Describe(f.bands[i]) << " is not one pixel around the bands inside it";
    }
  }
}

TEST(Faces, LitFacesCoverTheirNormalFaces) {
  // A lit face is drawn over the normal face without erasing, so it must hide it.
  for (const auto& [normal, lit] : {std::pair{54, 55},
                                    {56, 57},
                                    {58, 59},
                                    {60, 61},
                                    {62, 63},
                                    {64, 65},
                                    {67, 68},
                                    {86, 87},
                                    {88, 89},
                                    {90, 91},
                                    {92, 93},
                                    {98, 99}}) {
    const Bitmap n = LoadBitmap(normal), l = LoadBitmap(lit);
    int showing = 0;
    for (int y = 0; y < n.height; ++y)
      for (int x = 0; x < n.width; ++x) showing += n.Inked(x, y) && !l.Inked(x, y);
    EXPECT_EQ(showing, 0) << "bitmap " << normal << ": inked pixels left uncovered by bitmap " << lit;
  }
}

// ---- Sound strokes and outlines -------------------------------------------------

struct Point {
  int x, y;
};

// The 8-connected pieces of the pixels a grid holds, each listed from its top-left pixel.
std::vector<std::vector<Point>> Pieces(const Grid& g) {
  const int h = static_cast<int>(g.size()), w = h ? static_cast<int>(g[0].size()) : 0;
  Grid seen(g.size(), std::vector<bool>(static_cast<std::size_t>(w)));
  const auto held = [&](const Grid& grid, int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  };
  std::vector<std::vector<Point>> pieces;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!held(g, x, y) || held(seen, x, y)) continue;
      std::vector<Point> piece{{x, y}};
      seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
      for (std::size_t i = 0; i < piece.size(); ++i)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = piece[i].x + dx, ny = piece[i].y + dy;
            if (!held(g, nx, ny) || held(seen, nx, ny)) continue;
            seen[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)] = true;
            piece.push_back({nx, ny});
          }
      pieces.push_back(piece);
    }
  return pieces;
}

// Of the four pixels beside (x, y), how many the grid holds.
int SidesHeld(const Grid& g, int x, int y) {
  int held = 0;
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    const int nx = x + dx, ny = y + dy;
    held += ny >= 0 && nx >= 0 && ny < static_cast<int>(g.size()) && nx < static_cast<int>(g[0].size()) &&
            g[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)];
  }
  return held;
}

struct BandedFace {
  int id;
  std::vector<Rgb> bands;  // the letters first, the outline last
  bool whole_strokes;      // letters drawn without pixels hanging on a stroke
};

std::vector<BandedFace> BandedFaces() {
  std::vector<BandedFace> faces;
  for (int normal = 54; normal <= 64; normal += 2) {
    faces.push_back({normal, {kLightGrey, kRed}, true});
    faces.push_back({normal + 1, {kYellow, kRed}, true});
  }
  faces.push_back({68, {kBlue, kYellow, kRed}, true});
  faces.push_back({99, {kBlue, kYellow, kRed}, false});
  for (int id : {87, 89, 91, 93}) faces.push_back({id, {kBlue, kYellow, kBrightGreen, kRed}, false});
  return faces;
}

TEST(Faces, EveryPieceOfAnOutlineBordersTheGroundOrTheLetters) {
  // The outline is the face's edge: a piece of it that touches neither the ground
  // nor a letter is a crack inside a band, where two letters' bands come close.
  for (const BandedFace& f : BandedFaces()) {
    const Bitmap b = LoadBitmap(f.id);
    const Rgb letters = f.bands.front(), outline = f.bands.back();
    const Grid beside = Where(b, [&](Rgb c) { return c == kWhite || c == letters; });
    for (const std::vector<Point>& piece : Pieces(Where(b, [&](Rgb c) { return c == outline; }))) {
      bool borders = false;
      for (const Point& p : piece)
        borders =
            borders || Near(beside, p.x, p.y) || p.x == 0 || p.y == 0 || p.x == b.width - 1 || p.y == b.height - 1;
      EXPECT_TRUE(borders) << "bitmap " << f.id << ": the outline piece of " << piece.size() << " pixels from ("
                           << piece[0].x << ", " << piece[0].y << ") lies inside the band "
                           << Describe(f.bands[f.bands.size() - 2]) << ", away from the ground and the letters";
    }
  }
}

// Whether (x, y) holds a letter pixel joined by one side alone to a pixel inked on
// three or four sides, while the letter pixels around it touch one another without
// it: a speck hanging on a thicker stroke, not the joint of an arch to its stem.
bool Hangs(const Grid& letters, int x, int y) {
  const auto held = [&](int px, int py) {
    return px >= 0 && py >= 0 && py < static_cast<int>(letters.size()) && px < static_cast<int>(letters[0].size()) &&
           letters[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)];
  };
  if (!held(x, y) || SidesHeld(letters, x, y) != 1) return false;
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    if (held(x + dx, y + dy) && SidesHeld(letters, x + dx, y + dy) < 3) return false;
  Grid around(3, std::vector<bool>(3));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      around[static_cast<std::size_t>(dy + 1)][static_cast<std::size_t>(dx + 1)] = (dx || dy) && held(x + dx, y + dy);
  return Pieces(around).size() == 1;
}

TEST(Faces, NoLetterPixelHangsOnAStrokeByOneSide) {
  // Such a speck reads as a lone pixel walled in by the band, and the bands grown
  // around it dent the outline beside it.
  for (const BandedFace& f : BandedFaces()) {
    if (!f.whole_strokes) continue;
    const Bitmap b = LoadBitmap(f.id);
    const Grid letters = Where(b, [&](Rgb c) { return c == f.bands.front(); });
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        EXPECT_FALSE(Hangs(letters, x, y))
            << "bitmap " << f.id << ": letter pixel (" << x << ", " << y << ") hangs on its stroke by one side";
  }
}

TEST(Faces, TheSidesOfABandedOutlineHaveNoOneRowDents) {
  // Where letters have a band, their bands merge into one shape whose outline steps
  // in and out with the letters; one pixel of ground let in for a single row, with
  // the outline above, below and on one side of it, is a dent in it. A face of bare
  // outlined strokes keeps such pockets of ground in the gaps between its letters.
  for (const BandedFace& f : BandedFaces()) {
    if (f.bands.size() < 3) continue;
    const Bitmap b = LoadBitmap(f.id);
    const Grid outline = Where(b, [&](Rgb c) { return c == f.bands.back(); });
    const auto at = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < b.width && y < b.height &&
             outline[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };
    const auto ground = [&](int x, int y) {
      return x < 0 || y < 0 || x >= b.width || y >= b.height || b.At(x, y) == kWhite;
    };
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        if (!ground(x, y) || !at(x, y - 1) || !at(x, y + 1)) continue;
        for (int side : {-1, 1}) {
          const int open = x - side;  // the ground the dent opens onto, not itself walled above and below
          EXPECT_FALSE(at(x + side, y) && ground(open, y) && !(at(open, y - 1) && at(open, y + 1)))
              << "bitmap " << f.id << ": the outline has a one-row dent at (" << x << ", " << y << ")";
        }
      }
  }
}

struct Word {
  int id;  // the normal face; the lit face is the next bitmap
  std::string_view text;
};

constexpr Word kTenseWords[] = {{54, "Simple"}, {56, "Present"},    {58, "Past"},
                                {60, "Future"}, {62, "continuous"}, {64, "perfect"}};

TEST(Faces, TenseWordsShowOneShapeForEachLetter) {
  // Each letter's strokes stand apart from the next letter's, and the dot of an i
  // is a shape of its own: a letter missing, added or run into its neighbour shows.
  for (const Word& w : kTenseWords) {
    const std::size_t letters = w.text.size() + static_cast<std::size_t>(std::count(w.text.begin(), w.text.end(), 'i'));
    for (const auto& [id, strokes] : {std::pair{w.id, kLightGrey}, {w.id + 1, kYellow}}) {
      const std::size_t shapes = Pieces(Where(LoadBitmap(id), [&](Rgb c) { return c == strokes; })).size();
      EXPECT_EQ(shapes, letters) << "bitmap " << id << " (\"" << w.text << "\"): expected " << letters
                                 << " shapes, got " << shapes;
    }
  }
}

struct Place {
  int id, first_column_min, first_column_max, top, bottom;
};

// clang-format off
constexpr Place kFacePlaces[] = {
    {67, 1, 1, 3, 12},   // Exit, thin
    {68, 1, 1, 1, 14},   // Exit, lit
    {86, 5, 8, 6, 17},   // Active Voice
    {88, 5, 8, 6, 17},   // Passive Voice
    {90, 5, 8, 7, 18},   // Exit
    {92, 5, 8, 6, 17},   // About
    {87, 0, 120, 0, 17}, {89, 0, 120, 0, 17}, {91, 0, 120, 1, 18}, {93, 0, 120, 0, 17},  // lit menu faces
    {98, 0, 131, 5, 16},  // OK
    {99, 0, 131, 3, 18},  // OK, lit
};
// clang-format on

TEST(Faces, FacesKeepTheirRowsAndFirstColumn) {
  for (const Place& p : kFacePlaces) {
    const InkBox ink = InkOf(LoadBitmap(p.id));
    EXPECT_GE(ink.left, p.first_column_min) << "bitmap " << p.id << ": first inked column";
    EXPECT_LE(ink.left, p.first_column_max) << "bitmap " << p.id << ": first inked column";
    EXPECT_EQ(ink.top, p.top) << "bitmap " << p.id << ": top ink row";
    EXPECT_EQ(ink.bottom - 1, p.bottom) << "bitmap " << p.id << ": bottom ink row";
  }
}

TEST(Faces, FacesEndInsideTheControlsThatShowThem) {
  // Right edge allowed for each picture: its button's width in pixels, and for the logo
  // the grey frame that crosses it at column 176.
  const std::pair<int, int> limits[] = {{86, 98}, {87, 98}, {88, 113}, {89, 113}, {90, 38},  {91, 38},
                                        {92, 60}, {93, 60}, {98, 39},  {99, 39},  {95, 135}, {94, 176}};
  for (const auto& [id, limit] : limits)
    EXPECT_LE(InkOf(LoadBitmap(id)).right, limit) << "bitmap " << id << " is cut off by its control";
}

TEST(Faces, TheTwoHalvesOfTheAboutLineReadAsOneLine) {
  const InkBox first = InkOf(LoadBitmap(96)), second = InkOf(LoadBitmap(97));
  EXPECT_EQ(first.left, 13);
  EXPECT_EQ(second.left, 3);
  // Each control shows all its ink: 131 and 113 pixels wide, 33 high.
  EXPECT_LE(first.right, 131);
  EXPECT_LE(second.right, 113);
  EXPECT_LE(std::max(first.bottom, second.bottom), 33);
  // One baseline: the second half has no descender, and the first half's letters
  // without one ("En", columns 13..29) end on the same row.
  EXPECT_EQ(InkOf(LoadBitmap(96), 13, 30).bottom, second.bottom);
}

}  // namespace
}  // namespace artwork_test
