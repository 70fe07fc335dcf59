// The word pictures keep the ink positions the width tables rely on: where the ink
// begins, where it ends, the gaps between the words of a picture, and its rows.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"
#include "tests/artwork/resource_files.h"

namespace artwork_test {
namespace {

// Right ink edges of PassiveWordStrip pictures 7..14, the verb phrases.
constexpr std::array<int, 8> kPhraseEdge = {112, 246, 174, 101, 235, 163, 86, 148};

struct Edges {
  int id, first_column, right_edge;
};

std::vector<Edges> EdgeTable() {
  std::vector<Edges> rows;
  for (int k = 0; k < 52; ++k) rows.push_back({k + 1, 7, TamilWordWidth[static_cast<std::size_t>(k)]});
  for (int k = 0; k < 7; ++k) rows.push_back({71 + k, 7, PassiveAgentWidth[static_cast<std::size_t>(k)]});
  for (int k = 0; k < 8; ++k) rows.push_back({78 + k, 7, kPhraseEdge[static_cast<std::size_t>(k)]});
  // Tense words: the advance is the right ink edge plus 4.
  for (int k = 0; k < 12; ++k) rows.push_back({54 + k, 2, TenseLabelWidth[static_cast<std::size_t>(k)] - 4});
  return rows;
}

TEST(WordPictures, InkBeginsAndEndsWhereTheWidthTablesSay) {
  for (const Edges& e : EdgeTable()) {
    const InkBox ink = InkOf(LoadBitmap(e.id));
    EXPECT_EQ(ink.left, e.first_column) << "bitmap " << e.id << ": first inked column";
    EXPECT_EQ(ink.right, e.right_edge) << "bitmap " << e.id << ": right ink edge";
  }
}

TEST(WordPictures, BlankPicturesHaveNoWidth) {
  EXPECT_EQ(TamilWordWidth[52], 0);
  EXPECT_EQ(TenseLabelWidth[12], 0);
}

struct Gap {
  int id, first_word_end, second_word_start;
  int same_first_word;  // the TamilWordStrip bitmap drawn with the same first word, or 0
};

// clang-format off
constexpr Gap kGaps[] = {
    {71, 60, 70, 0}, {72, 60, 70, 0}, {73, 60, 70, 0}, {74, 60, 70, 0},  // book, then the agent
    {75, 60, 70, 0}, {76, 60, 70, 0}, {77, 60, 70, 0},
    {79, 116, 126, 8}, {82, 116, 126, 8},               // 10 blank columns after the continuous participle
    {80, 46, 54, 9}, {83, 46, 54, 9}, {85, 46, 54, 9},  // 8 after the perfect participle
};
// clang-format on

TEST(WordPictures, TwoWordPicturesLeaveTheirGap) {
  for (const Gap& g : kGaps) {
    const Bitmap b = LoadBitmap(g.id);
    EXPECT_EQ(InkOf(b, 0, g.second_word_start).right, g.first_word_end) << "bitmap " << g.id << ": end of first word";
    EXPECT_EQ(InkOf(b, g.first_word_end).left, g.second_word_start) << "bitmap " << g.id << ": start of second word";
    if (g.same_first_word == 0) continue;
    // A phrase begins with the very picture of its middle word.
    const Bitmap word = LoadBitmap(g.same_first_word);
    int differ = 0;
    for (int y = 0; y < word.height; ++y)
      for (int x = 0; x < g.second_word_start && x < word.width; ++x) differ += !(b.At(x, y) == word.At(x, y));
    EXPECT_EQ(differ, 0) << "bitmap " << g.id << ": pixels of the first word unlike bitmap " << g.same_first_word;
  }
}

std::vector<int> TamilIds() {
  std::vector<int> ids;
  for (int id = 1; id <= 52; ++id) ids.push_back(id);
  for (int id = 71; id <= 85; ++id) ids.push_back(id);
  return ids;
}

TEST(WordPictures, TamilInkStaysWithinRowsOneToFifteen) {
  for (int id : TamilIds()) {
    const InkBox ink = InkOf(LoadBitmap(id));
    EXPECT_GE(ink.top, 1) << "bitmap " << id << ": top ink row";
    EXPECT_LE(ink.bottom, 16) << "bitmap " << id << ": bottom ink row " << ink.bottom - 1;
  }
}

TEST(WordPictures, TamilLetterBodiesFillRowsFiveToEleven) {
  // Over a strip, the rows that hold at least half as much ink as the fullest row
  // are the body rows; signs above and below are sparser.
  for (const auto& [first, last] : {std::pair{1, 52}, {71, 85}}) {
    std::array<int, 16> per_row{};
    for (int id = first; id <= last; ++id) {
      const Bitmap b = LoadBitmap(id);
      for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) per_row[static_cast<std::size_t>(y)] += b.Inked(x, y);
    }
    const int fullest = *std::max_element(per_row.begin(), per_row.end());
    for (int y = 0; y < 16; ++y)
      EXPECT_EQ(2 * per_row[static_cast<std::size_t>(y)] >= fullest, y >= 5 && y <= 11)
          << "bitmaps " << first << ".." << last << ", row " << y << ": " << per_row[static_cast<std::size_t>(y)]
          << " inked pixels, fullest row " << fullest;
  }
}

struct Rows {
  int id, top, bottom;  // first and last inked row
};

// clang-format off
constexpr Rows kTenseWordRows[] = {
    {54, 0, 17},  // Simple: l rises to row 0, p descends to row 17
    {56, 1, 14},  // Present: capitals in rows 1..14
    {58, 1, 14},  // Past
    {60, 1, 14},  // Future
    {62, 0, 14},  // continuous: the dots of the i rise to row 0
    {64, 0, 17},  // perfect: f and p
};
// clang-format on

TEST(WordPictures, TenseWordsUseTheirRows) {
  for (const Rows& r : kTenseWordRows)
    for (int id : {r.id, r.id + 1}) {
      const InkBox ink = InkOf(LoadBitmap(id));
      EXPECT_EQ(ink.top, r.top) << "bitmap " << id << ": top ink row";
      EXPECT_EQ(ink.bottom - 1, r.bottom) << "bitmap " << id << ": bottom ink row";
    }
  // The stem of a capital P or F is its first inked column: rows 1 to 14.
  for (int id : {56, 58, 60}) {
    const Bitmap b = LoadBitmap(id);
    const InkBox stem = InkOf(b, 2, 3);
    EXPECT_EQ(stem.top, 1) << "bitmap " << id;
    EXPECT_EQ(stem.bottom, 15) << "bitmap " << id;
  }
}

}  // namespace
}  // namespace artwork_test
