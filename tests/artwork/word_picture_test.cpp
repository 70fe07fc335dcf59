// The word pictures keep the ink positions the width tables rely on: where the ink
// begins, where it ends, the gaps between the words of a picture, and its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>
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

// The blank column runs inside a picture's ink wider than the two columns at most that
// part the letters of one word: the gaps between its words, as [first, last + 1).
std::vector<std::pair<int, int>> WordGaps(const Bitmap& b) {
  constexpr int kWiderThanALetterGap = 4;
  const InkBox ink = InkOf(b);
  std::vector<std::pair<int, int>> gaps;
  for (int x = ink.left; x < ink.right;) {
    if (InkOf(b, x, x + 1).right != 0) {
      ++x;
      continue;
    }
    const int begin = x;
    while (InkOf(b, x, x + 1).right == 0) ++x;
    if (x - begin >= kWiderThanALetterGap) gaps.emplace_back(begin, x);
  }
  return gaps;
}

TEST(WordPictures, EachShowsTheWordsOfItsText) {
  for (std::size_t k = 0; k + 1 < TamilWordText.size(); ++k)
    EXPECT_EQ(WordGaps(LoadBitmap(static_cast<int>(k) + 1)).size(), 0u) << "bitmap " << k + 1;
  for (std::size_t k = 0; k < PassiveWordText.size(); ++k) {
    const std::string_view text = PassiveWordText[k].view();
    EXPECT_EQ(WordGaps(LoadBitmap(71 + static_cast<int>(k))).size(),
              static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')))
        << "bitmap " << 71 + k << ", \"" << text << "\"";
  }
}

struct Gap {
  int id, blank_columns;
  int first_word_end;  // where the gap begins, or 0 where only its width is fixed
};

// clang-format off
constexpr Gap kGaps[] = {
    {71, 10, 60}, {72, 10, 60}, {73, 10, 60}, {74, 10, 60},  // book, then the agent at column 70
    {75, 10, 60}, {76, 10, 60}, {77, 10, 60},
    {79, 10, 0}, {82, 10, 0},            // after the continuous participle
    {80, 8, 0}, {83, 8, 0}, {85, 8, 0},  // after the perfect one
};
// clang-format on

TEST(WordPictures, TwoWordPicturesLeaveTheirGap) {
  for (const Gap& g : kGaps) {
    const std::vector<std::pair<int, int>> gaps = WordGaps(LoadBitmap(g.id));
    ASSERT_EQ(gaps.size(), 1u) << "bitmap " << g.id;
    EXPECT_EQ(gaps[0].second - gaps[0].first, g.blank_columns) << "bitmap " << g.id << ": blank columns";
    if (g.first_word_end != 0) {
      EXPECT_EQ(gaps[0].first, g.first_word_end) << "bitmap " << g.id << ": end of first word";
    }
  }
}

TEST(WordPictures, AgentPicturesBeginWithTheVeryWordForBook) {
  const Bitmap me = LoadBitmap(71);
  for (int id = 72; id <= 77; ++id) {
    const Bitmap b = LoadBitmap(id);
    int differ = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < 70; ++x) differ += !(b.At(x, y) == me.At(x, y));
    EXPECT_EQ(differ, 0) << "bitmap " << id << ": pixels of the word for book unlike bitmap 71";
  }
}

// The helper verb of a compound phrase (இருக்கிறது, இருந்தது, இருக்கும்) is the word a
// TamilWordStrip picture shows too; squeezed or stretched to fill its phrase's box, it
// stays within a sixteenth of that picture's width, as every word keeps near its own.
TEST(WordPictures, HelperVerbsKeepNearTheirOwnWidth) {
  int helpers = 0;
  for (std::size_t k = PassiveAgentWidth.size(); k < PassiveWordText.size(); ++k) {
    const std::string_view text = PassiveWordText[k].view();
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) continue;
    const std::string_view helper = text.substr(blank + 1);
    const auto same = std::find_if(TamilWordText.begin(), TamilWordText.end(),
                                   [&](const auto& word) { return word.view() == helper; });
    ASSERT_NE(same, TamilWordText.end()) << "bitmap " << 71 + k << ": no TamilWordStrip picture shows " << helper;
    const int own = TamilWordWidth[static_cast<std::size_t>(same - TamilWordText.begin())] - 7;
    const Bitmap b = LoadBitmap(71 + static_cast<int>(k));
    const std::vector<std::pair<int, int>> gaps = WordGaps(b);
    ASSERT_EQ(gaps.size(), 1u) << "bitmap " << 71 + k;
    const int drawn = InkOf(b).right - gaps[0].second;
    EXPECT_LE(16 * std::abs(drawn - own), own)
        << "bitmap " << 71 + k << ": " << helper << " " << drawn << " columns wide, in its own picture " << own;
    ++helpers;
  }
  EXPECT_EQ(helpers, 5);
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
