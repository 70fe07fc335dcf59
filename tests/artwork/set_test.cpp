// The larger art sets: every picture drawn again at 2x, 3x and 4x by the same rules,
// each n times over: its size, its colours, where its ink begins and ends, the gaps
// between its words, its rows, and the outlines its faces share.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tamil_text.h"
#include "content/tense_labels.h"
#include "tests/artwork/resource_files.h"

namespace artwork_test {
namespace {

// Right ink edges of PassiveWordStrip pictures 7..14, the verb phrases.
constexpr std::array<int, 8> kPhraseEdge = {112, 246, 174, 101, 235, 163, 86, 148};

class ArtSet : public ::testing::TestWithParam<int> {};

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::set<int> ColoursOf(const Bitmap& b) {
  std::set<int> found;
  for (const Rgb& c : b.pixels)
    for (std::size_t i = 0; i < kStandardColours.size(); ++i)
      if (c == kStandardColours[i]) found.insert(static_cast<int>(i));
  return found;
}

TEST_P(ArtSet, HoldsEveryBitmapNTimesItsSizeInTheSameColours) {
  const int n = GetParam();
  const std::string set = std::to_string(n) + "x";
  EXPECT_EQ(FilesIn(ResourceFolder() / "bitmaps" / set).size(), 103u);
  for (const auto& name : FilesIn(ResourceFolder() / "bitmaps" / set)) {
    const int id = std::stoi(name);
    const Bitmap once = LoadBitmap(id), larger = LoadBitmap(id, n);
    EXPECT_EQ(larger.width, n * once.width) << "bitmap " << id << " at " << set;
    EXPECT_EQ(larger.height, n * once.height) << "bitmap " << id << " at " << set;
    EXPECT_EQ(larger.palette, once.palette) << "bitmap " << id << " at " << set;
    EXPECT_EQ(ColoursOf(larger), ColoursOf(once)) << "bitmap " << id << " at " << set << ": other colours";
  }
}

struct Edges {
  int id, first_column, right_edge;  // at 1x
};

std::vector<Edges> EdgeTable() {
  std::vector<Edges> rows;
  for (int k = 0; k < 52; ++k) rows.push_back({k + 1, 7, TamilWordWidth[static_cast<std::size_t>(k)]});
  for (int k = 0; k < 7; ++k) rows.push_back({71 + k, 7, PassiveAgentWidth[static_cast<std::size_t>(k)]});
  for (int k = 0; k < 8; ++k) rows.push_back({78 + k, 7, kPhraseEdge[static_cast<std::size_t>(k)]});
  for (int k = 0; k < 12; ++k) rows.push_back({54 + k, 2, TenseLabelWidth[static_cast<std::size_t>(k)] - 4});
  return rows;
}

// The width tables hold 1x columns; the placements a window makes at n are n times
// them, so the ink must begin and end at n times the 1x columns exactly.
TEST_P(ArtSet, InkBeginsAndEndsNTimesWhereTheWidthTablesSay) {
  const int n = GetParam();
  for (const Edges& e : EdgeTable()) {
    const InkBox ink = InkOf(LoadBitmap(e.id, n));
    EXPECT_EQ(ink.left, n * e.first_column) << "bitmap " << e.id << " at " << n << "x: first inked column";
    EXPECT_EQ(ink.right, n * e.right_edge) << "bitmap " << e.id << " at " << n << "x: right ink edge";
  }
}

// Blank column runs inside the ink wider than n times the widest gap between letters.
std::vector<std::pair<int, int>> WordGaps(const Bitmap& b, int n) {
  const int wider_than_a_letter_gap = 4 * n;
  const InkBox ink = InkOf(b);
  std::vector<std::pair<int, int>> gaps;
  for (int x = ink.left; x < ink.right;) {
    if (InkOf(b, x, x + 1).right != 0) {
      ++x;
      continue;
    }
    const int begin = x;
    while (InkOf(b, x, x + 1).right == 0) ++x;
    if (x - begin >= wider_than_a_letter_gap) gaps.emplace_back(begin, x);
  }
  return gaps;
}

TEST_P(ArtSet, EachWordPictureShowsTheWordsOfItsTextWithTheirGaps) {
  const int n = GetParam();
  for (std::size_t k = 0; k + 1 < TamilWordText.size(); ++k)
    EXPECT_EQ(WordGaps(LoadBitmap(static_cast<int>(k) + 1, n), n).size(), 0u) << "bitmap " << k + 1 << " at " << n;
  for (std::size_t k = 0; k < PassiveWordText.size(); ++k) {
    const std::string_view text = PassiveWordText[k].view();
    const int id = 71 + static_cast<int>(k);
    const auto gaps = WordGaps(LoadBitmap(id, n), n);
    ASSERT_EQ(gaps.size(), static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')))
        << "bitmap " << id << " at " << n << "x, \"" << text << "\"";
    if (k < 7) {
      // The word for book ends at column 60 and the agent begins at 70, n times over.
      EXPECT_EQ(gaps[0].first, 60 * n) << "bitmap " << id << " at " << n << "x";
      EXPECT_EQ(gaps[0].second, 70 * n) << "bitmap " << id << " at " << n << "x";
    } else if (!gaps.empty()) {
      const int blank = text.substr(0, text.find(' ')).ends_with("கொண்டு") ? 10 : 8;
      EXPECT_EQ(gaps[0].second - gaps[0].first, blank * n) << "bitmap " << id << " at " << n << "x";
    }
  }
}

// A two-word phrase splits its box as at 1x: the helper begins within a pixel of 1x
// (n pixels) of n times its 1x place, so the two words keep their widths.
TEST_P(ArtSet, TwoWordPhrasesSplitTheirBoxAsAtOneTimes) {
  const int n = GetParam();
  for (std::size_t k = PassiveAgentWidth.size(); k < PassiveWordText.size(); ++k) {
    const int id = 71 + static_cast<int>(k);
    const auto once = WordGaps(LoadBitmap(id), 1), larger = WordGaps(LoadBitmap(id, n), n);
    ASSERT_EQ(once.size(), larger.size()) << "bitmap " << id;
    if (once.empty()) continue;
    // Where the helper begins, relative to the picture: within n pixels of n times 1x.
    EXPECT_LE(std::abs(larger[0].second - n * once[0].second), n) << "bitmap " << id << " at " << n << "x";
  }
}

TEST_P(ArtSet, TamilInkKeepsItsRows) {
  const int n = GetParam();
  for (int id = 1; id <= 85; ++id) {
    if (id == 53 || (id >= 54 && id <= 70)) continue;
    const InkBox ink = InkOf(LoadBitmap(id, n));
    EXPECT_GE(ink.top, n) << "bitmap " << id << " at " << n << "x: top ink row";
    EXPECT_LE(ink.bottom, 16 * n) << "bitmap " << id << " at " << n << "x: bottom ink row";
  }
}

// A tense word's lit face has exactly the outline of its normal face, at every size.
TEST_P(ArtSet, TenseWordFacesShareOneOutline) {
  const int n = GetParam();
  for (int normal = 54; normal <= 64; normal += 2) {
    const Bitmap a = LoadBitmap(normal, n), b = LoadBitmap(normal + 1, n);
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
      differ += (a.pixels[i] == kWhite) != (b.pixels[i] == kWhite) || (a.pixels[i] == kRed) != (b.pixels[i] == kRed);
    EXPECT_EQ(differ, 0) << "bitmaps " << normal << " and " << normal + 1 << " at " << n << "x";
  }
}

// The outline of a tense word is n pixels wide: every red pixel lies within n
// pixels (8 neighbours) of a stroke, and no stroke touches the white ground.
TEST_P(ArtSet, TenseWordOutlinesAreNPixelsWide) {
  const int n = GetParam();
  for (int id = 54; id <= 65; ++id) {
    const Bitmap b = LoadBitmap(id, n);
    const Rgb strokes = id % 2 == 0 ? kLightGrey : kYellow;
    int far = 0, bare = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        bool near_stroke = false, near_ground = false;
        for (int dy = -n; dy <= n; ++dy)
          for (int dx = -n; dx <= n; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= b.width || py >= b.height) continue;
            near_stroke = near_stroke || b.At(px, py) == strokes;
            near_ground = near_ground || (std::max(std::abs(dx), std::abs(dy)) <= 1 && b.At(px, py) == kWhite);
          }
        if (b.At(x, y) == kRed && !near_stroke) ++far;
        if (b.At(x, y) == strokes && near_ground) ++bare;
      }
    EXPECT_EQ(far, 0) << "bitmap " << id << " at " << n << "x: outline pixels further than " << n << " from a stroke";
    EXPECT_EQ(bare, 0) << "bitmap " << id << " at " << n << "x: strokes touching the ground";
  }
}

// The frame faces: an n-pixel white border around a dark green square n times 12.
TEST_P(ArtSet, FrameFacesHaveTheirBorderAndSquare) {
  const int n = GetParam();
  for (int id : {69, 70}) {
    const Bitmap b = LoadBitmap(id, n);
    ASSERT_EQ(b.width, 14 * n);
    for (int i = 0; i < b.width; ++i)
      for (int d = 0; d < n; ++d) {
        EXPECT_EQ(b.At(i, d), kWhite) << id << " top border " << i;
        EXPECT_EQ(b.At(d, i), kWhite) << id << " left border " << i;
        EXPECT_EQ(b.At(i, b.height - 1 - d), kWhite) << id << " bottom border " << i;
      }
    EXPECT_EQ(b.At(7 * n, 2 * n), kDarkGreen) << id;  // inside the square, off the cross and the bar
  }
  // The minimise bar: row 6 and columns 2 to 11, each n times over.
  const Bitmap minimise = LoadBitmap(70, n);
  for (int y = n; y < 13 * n; ++y)
    for (int x = n; x < 13 * n; ++x)
      EXPECT_EQ(minimise.At(x, y) == kWhite, y >= 6 * n && y < 7 * n && x >= 2 * n && x < 12 * n) << x << "," << y;
}

TEST_P(ArtSet, TheHandCursorIsNTimesAsLargeWithItsHotSpotOnTheFingerTip) {
  const int n = GetParam();
  const Bytes cur = ReadFile(ResourceFolder() / "cursors" / (std::to_string(n) + "x") / "1000.cur");
  ASSERT_GE(cur.size(), 22u);
  EXPECT_EQ(cur[6], 32 * n);
  EXPECT_EQ(cur[7], 32 * n);
  EXPECT_EQ(U16(cur, 10), 4 * n) << "hot spot x";
  EXPECT_EQ(U16(cur, 12), 8 * n) << "hot spot y";
  std::string error;
  const test_bmp::Dib image = test_bmp::ReadDib(cur, U32(cur, 18), true, &error);
  ASSERT_EQ(error, "");
  // The finger's tip: its outline's top row, n rows from 8n, is opaque black at 4n.
  EXPECT_EQ(image.mask[static_cast<std::size_t>(8 * n * image.width + 4 * n)], 0) << "the tip is drawn";
  EXPECT_EQ(image.colour(4 * n, 8 * n), 0x000000u) << "the tip's outline is black";
  EXPECT_EQ(image.mask[static_cast<std::size_t>((8 * n - 1) * image.width + 4 * n)], 1) << "nothing above the tip";
}

INSTANTIATE_TEST_SUITE_P(Sets, ArtSet, ::testing::ValuesIn(kLargerSets),
                         [](const auto& param) { return std::to_string(param.param) + "x"; });

}  // namespace
}  // namespace artwork_test
