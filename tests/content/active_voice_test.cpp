/*
 * Checks the active-voice builder and its picture layout over the full grid of 12 tenses and 7
 * persons. Built rows are compared with the reference sentences and with a table of picture
 * numbers typed here. The layout is then tested from that same table rather than from built rows,
 * so a wrong row and a wrong offset fail separately. Two further tests hold the built texts to
 * general rules on blanks, length and SHALL or WILL. Failures carry the tense and person.
 */
#include "content/active_voice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "tests/content/sentences.h"
#include "tests/content/text_rules.h"

namespace {

using sentences::kPersons;
constexpr int kTenses = sentences::kActiveTenses;
constexpr auto& kExpectedText = sentences::kActive;

// clang-format off
// Pronoun, middle word, final word: 1-based TamilWordStrip numbers.
constexpr RowPictures kExpectedPictures[kTenses][kPersons] = {
    {{1, 53, 11}, {2, 53, 12}, {3, 53, 13}, {4, 53, 14}, {5, 53, 15}, {6, 53, 16}, {7, 53, 17}},  // 0
    {{1,  8, 32}, {2,  8, 33}, {3,  8, 34}, {4,  8, 35}, {5,  8, 36}, {6,  8, 37}, {7,  8, 38}},  // 1
    {{1,  9, 32}, {2,  9, 33}, {3,  9, 34}, {4,  9, 35}, {5,  9, 36}, {6,  9, 37}, {7,  9, 38}},  // 2
    {{1, 10, 32}, {2, 10, 33}, {3, 10, 34}, {4, 10, 35}, {5, 10, 36}, {6, 10, 37}, {7, 10, 38}},  // 3
    {{1, 53, 18}, {2, 53, 19}, {3, 53, 20}, {4, 53, 21}, {5, 53, 22}, {6, 53, 23}, {7, 53, 24}},  // 4
    {{1,  8, 39}, {2,  8, 40}, {3,  8, 41}, {4,  8, 42}, {5,  8, 43}, {6,  8, 44}, {7,  8, 45}},  // 5
    {{1,  9, 39}, {2,  9, 40}, {3,  9, 41}, {4,  9, 42}, {5,  9, 43}, {6,  9, 44}, {7,  9, 45}},  // 6
    {{1, 10, 39}, {2, 10, 40}, {3, 10, 41}, {4, 10, 42}, {5, 10, 43}, {6, 10, 44}, {7, 10, 45}},  // 7
    {{1, 53, 25}, {2, 53, 26}, {3, 53, 27}, {4, 53, 28}, {5, 53, 29}, {6, 53, 30}, {7, 53, 31}},  // 8
    {{1,  8, 46}, {2,  8, 47}, {3,  8, 48}, {4,  8, 49}, {5,  8, 50}, {6,  8, 51}, {7,  8, 52}},  // 9
    {{1,  9, 46}, {2,  9, 47}, {3,  9, 48}, {4,  9, 49}, {5,  9, 50}, {6,  9, 51}, {7,  9, 52}},  // 10
    {{1, 10, 46}, {2, 10, 47}, {3, 10, 48}, {4, 10, 49}, {5, 10, 50}, {6, 10, 51}, {7, 10, 52}},  // 11
};

// x of the middle word, by person, and of the final word, by middle code (tense mod 4) and person.
constexpr int kMiddleX[kPersons] = {38, 36, 49, 48, 60, 18, 68};
// Each row is kMiddleX plus a fixed step: 0, 116, 46 and 122. In row 0 the final word therefore
// shares its x with the blank middle picture, 53. A changed middle offset must be carried through
// the whole column.
constexpr int kFinalX[4][kPersons] = {
    { 38,  36,  49,  48,  60,  18,  68},  // no middle word
    {154, 152, 165, 164, 176, 134, 184},  // continuous
    { 84,  82,  95,  94, 106,  64, 114},  // perfect
    {160, 158, 171, 170, 182, 140, 190},  // perfect continuous
};
// clang-format on

std::string Case(int tense, int person) {
  return "tense " + std::to_string(tense) + ", person " + std::to_string(person);
}

// Turning the triple into text, such as "(1, 53, 11)", lets one EXPECT_EQ compare all three
// numbers and print them on failure.
std::string Show(const RowPictures& p) {
  std::string out = "(";
  out += std::to_string(p.pronoun) + ", " + std::to_string(p.middle) + ", " + std::to_string(p.final) + ")";
  return out;
}

std::string Show(const std::array<PicturePlacement, 3>& placements) {
  std::string out;
  for (const PicturePlacement& p : placements) {
    // An empty string marks the first placement, so the separator goes only between items, as in
    // "0 at 0, 52 at 38, 10 at 38".
    if (!out.empty()) out += ", ";
    out += std::to_string(p.picture) + " at " + std::to_string(p.x);
  }
  return out;
}

TEST(ActiveVoice, EveryRowHasItsTextAndPictures) {
  for (int t = 0; t < kTenses; ++t) {
    for (int p = 0; p < kPersons; ++p) {
      const ActiveRow row = BuildActiveRow(t, p);
      EXPECT_EQ(row.text.view(), kExpectedText[t][p]) << Case(t, p);
      // strlen stops at the first NUL, so this catches a terminator that is misplaced even when
      // the view has the right characters.
      EXPECT_EQ(std::strlen(row.text.c_str()), kExpectedText[t][p].size()) << Case(t, p) << ": c_str and view differ";
      EXPECT_EQ(Show(row.pictures), Show(kExpectedPictures[t][p])) << Case(t, p);
    }
  }
}

TEST(ActiveVoice, EveryLayoutPlacesThreeWordsAtTheirOffsets) {
  for (int t = 0; t < kTenses; ++t) {
    for (int p = 0; p < kPersons; ++p) {
      const RowPictures& pictures = kExpectedPictures[t][p];
      // Row numbers count from 1 but placements count from 0, hence the subtractions. For tense 5,
      // person 3, the row {4, 8, 42} becomes 3 at 0, 7 at 48 and 41 at 164, the last x coming from
      // kFinalX[1][3] because 5 mod 4 is 1.
      const std::array<PicturePlacement, 3> want{
          {{pictures.pronoun - 1, 0}, {pictures.middle - 1, kMiddleX[p]}, {pictures.final - 1, kFinalX[t % 4][p]}}};
      const auto got = LayoutActiveRowPicture(pictures);
      EXPECT_EQ(Show(got), Show(want)) << Case(t, p);
    }
  }
}

TEST(ActiveVoice, TextsKeepTheBlankAndLengthRules) {
  for (int t = 0; t < kTenses; ++t) {
    for (int p = 0; p < kPersons; ++p) {
      const ActiveRow row = BuildActiveRow(t, p);
      const std::string_view text = row.text.view();
      EXPECT_EQ(BlankRuleViolation(text), "") << Case(t, p) << ": \"" << text << "\"";
      // The bounds are the exact extremes of the reference: "I  WRITE" has 8 characters and "THEY
      // WILL  HAVE  BEEN  WRITING" has 31, counting both blanks of each gap.
      EXPECT_GE(text.size(), 8u) << Case(t, p);
      EXPECT_LE(text.size(), 31u) << Case(t, p);
    }
  }
}

// SHALL belongs to I and WE in the four future tenses, WILL to everyone else there.
TEST(ActiveVoice, ShallOnlyForIAndWeInTheFuture) {
  for (int t = 0; t < kTenses; ++t) {
    for (int p = 0; p < kPersons; ++p) {
      const ActiveRow row = BuildActiveRow(t, p);
      const std::string_view text = row.text.view();
      const bool future = t >= 8;
      const bool shall = future && (p == 0 || p == 4);
      EXPECT_EQ(text.find("SHALL") != std::string_view::npos, shall) << Case(t, p) << ": \"" << text << "\"";
      // Checked apart from SHALL so that a future row with neither word, or with both, fails.
      // Below tense 8 both searches must find nothing.
      EXPECT_EQ(text.find("WILL") != std::string_view::npos, future && !shall) << Case(t, p) << ": \"" << text << "\"";
    }
  }
}

}  // namespace
