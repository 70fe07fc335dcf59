/*
 * Checks how a tense button's face is put together from word pictures, in normal and lit form,
 * along with the exit face and the tense names. The table lists only normal faces; the lit ones
 * are derived from it.
 */
#include "content/tense_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct FaceCase {
  TenseIndex tense;
  std::vector<PicturePlacement> normal;
};

// clang-format off
const FaceCase kFaces[] = {
    {0,  {{0, 0}, {2, 63}}},
    {1,  {{2, 0}, {8, 76}}},
    {2,  {{2, 0}, {10, 76}}},
    {3,  {{2, 0}, {10, 76}, {8, 147}}},
    {4,  {{0, 0}, {4, 63}}},
    {5,  {{4, 0}, {8, 46}}},
    {6,  {{4, 0}, {10, 46}}},
    {7,  {{4, 0}, {10, 46}, {8, 117}}},
    {8,  {{0, 0}, {6, 63}}},
    {9,  {{6, 0}, {8, 64}}},
    {10, {{6, 0}, {10, 64}}},
    {11, {{6, 0}, {10, 64}, {8, 135}}},
};
// clang-format on

std::string Show(const PicturePlacement* first, const PicturePlacement* last) {
  // Takes a pointer range so that the layout's own array and the expected vector go through the
  // same formatting.
  std::string out;
  for (const PicturePlacement* p = first; p != last; ++p) {
    if (!out.empty()) out += ", ";
    out += std::to_string(p->picture) + " at " + std::to_string(p->x);
  }
  return out;
}

TEST(TenseLabels, EveryFaceNormalAndLit) {
  for (const FaceCase& c : kFaces) {
    for (int lit = 0; lit <= 1; ++lit) {
      std::vector<PicturePlacement> want = c.normal;
      // A lit picture directly follows its normal one, and x stays the same. Tense 3 when lit is
      // thus 3 at 0, 11 at 76 and 9 at 147. The change is made on a copy, leaving the table normal
      // for the next pass.
      for (PicturePlacement& p : want) p.picture += lit;
      const TenseLabelLayout got = LayoutTenseLabel(c.tense, lit);
      EXPECT_EQ(got.count, static_cast<int>(want.size())) << "tense " << c.tense << ", lit " << lit;
      EXPECT_EQ(Show(got.begin(), got.end()), Show(want.data(), want.data() + want.size()))
          << "tense " << c.tense << ", lit " << lit;
    }
  }
}

TEST(TenseLabels, ExitFaceIsLitForAnyNonZeroFlag) {
  struct ExitCase {
    int lit;
    int picture;
  };
  // Values 2 and -1 must light the exit face, whereas LayoutTenseLabel stops the program on them.
  for (const ExitCase c : {ExitCase{0, 13}, ExitCase{1, 14}, ExitCase{2, 14}, ExitCase{-1, 14}}) {
    const PicturePlacement got = LayoutExitLabel(c.lit);
    EXPECT_EQ(got.picture, c.picture) << "lit " << c.lit;
    EXPECT_EQ(got.x, 0) << "lit " << c.lit;
  }
}

constexpr std::string_view kTenseNames[12] = {
    "Simple Present", "Present continuous", "Present perfect", "Present perfect continuous",
    "Simple Past",    "Past continuous",    "Past perfect",    "Past perfect continuous",
    "Simple Future",  "Future continuous",  "Future perfect",  "Future perfect continuous",
};

TEST(TenseName, IsTheWordsOfTheFaceInOrder) {
  for (TenseIndex tense = 0; tense < 12; ++tense) EXPECT_EQ(BuildTenseName(tense).view(), kTenseNames[tense]);
}

}  // namespace
