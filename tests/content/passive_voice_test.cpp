#include "content/passive_voice.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/content/text_rules.h"

namespace {

constexpr int kPassiveTenses = 8;
constexpr int kPersons = 7;

// clang-format off
constexpr std::string_view kExpectedText[kPassiveTenses][kPersons] = {
    {"BOOK  IS  WRITTEN  BY  ME", "BOOK  IS  WRITTEN  BY  IT", "BOOK  IS  WRITTEN  BY  HIM", "BOOK  IS  WRITTEN  BY  HER", "BOOK  IS  WRITTEN  BY  US", "BOOK  IS  WRITTEN  BY  YOU", "BOOK  IS  WRITTEN  BY  THEM"},
    {"BOOK  IS  BEING  WRITTEN  BY  ME", "BOOK  IS  BEING  WRITTEN  BY  IT", "BOOK  IS  BEING  WRITTEN  BY  HIM", "BOOK  IS  BEING  WRITTEN  BY  HER", "BOOK  IS  BEING  WRITTEN  BY  US", "BOOK  IS  BEING  WRITTEN  BY  YOU", "BOOK  IS  BEING  WRITTEN  BY  THEM"},
    {"BOOK  HAS  BEEN  WRITTEN  BY  ME", "BOOK  HAS  BEEN  WRITTEN  BY  IT", "BOOK  HAS  BEEN  WRITTEN  BY  HIM", "BOOK  HAS  BEEN  WRITTEN  BY  HER", "BOOK  HAS  BEEN  WRITTEN  BY  US", "BOOK  HAS  BEEN  WRITTEN  BY  YOU", "BOOK  HAS  BEEN  WRITTEN  BY  THEM"},
    {"BOOK  WAS  WRITTEN  BY  ME", "BOOK  WAS  WRITTEN  BY  IT", "BOOK  WAS  WRITTEN  BY  HIM", "BOOK  WAS  WRITTEN  BY  HER", "BOOK  WAS  WRITTEN  BY  US", "BOOK  WAS  WRITTEN  BY  YOU", "BOOK  WAS  WRITTEN  BY  THEM"},
    {"BOOK  WAS  BEING  WRITTEN  BY  ME", "BOOK  WAS  BEING  WRITTEN  BY  IT", "BOOK  WAS  BEING  WRITTEN  BY  HIM", "BOOK  WAS  BEING  WRITTEN  BY  HER", "BOOK  WAS  BEING  WRITTEN  BY  US", "BOOK  WAS  BEING  WRITTEN  BY  YOU", "BOOK  WAS  BEING  WRITTEN  BY  THEM"},
    {"BOOK  HAD  BEEN  WRITTEN  BY  ME", "BOOK  HAD  BEEN  WRITTEN  BY  IT", "BOOK  HAD  BEEN  WRITTEN  BY  HIM", "BOOK  HAD  BEEN  WRITTEN  BY  HER", "BOOK  HAD  BEEN  WRITTEN  BY  US", "BOOK  HAD  BEEN  WRITTEN  BY  YOU", "BOOK  HAD  BEEN  WRITTEN  BY  THEM"},
    {"BOOK  SHALL  BE  WRITTEN  BY  ME", "BOOK  WILL  BE  WRITTEN  BY  IT", "BOOK  WILL  BE  WRITTEN  BY  HIM", "BOOK  WILL  BE  WRITTEN  BY  HER", "BOOK  WILL  BE  WRITTEN  BY  US", "BOOK  WILL  BE  WRITTEN  BY  YOU", "BOOK  WILL  BE  WRITTEN  BY  THEM"},
    {"BOOK  SHALL  HAVE  BEEN  WRITTEN  BY  ME", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  IT", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  HIM", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  HER", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  US", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  YOU", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM"},
};
// clang-format on

// x of the phrase picture, by person.
constexpr int kPhraseX[kPersons] = {129, 133, 132, 132, 138, 131, 152};

struct ButtonCase {
  TenseIndex tense;
  PassiveIndex passive;
};
constexpr ButtonCase kButtons[] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {6, 5}, {8, 6}, {10, 7}};

std::string Case(int passive, int person) {
  return "passive tense " + std::to_string(passive) + ", person " + std::to_string(person);
}

std::string Show(const std::array<PicturePlacement, 2>& placements) {
  return std::to_string(placements[0].picture) + " at " + std::to_string(placements[0].x) + ", " +
         std::to_string(placements[1].picture) + " at " + std::to_string(placements[1].x);
}

TEST(PassiveVoice, ButtonsMapToTheirPassiveTenses) {
  for (const ButtonCase& c : kButtons)
    EXPECT_EQ(PassiveButtonMap(c.tense), c.passive) << "tense " << c.tense;
}

TEST(PassiveVoice, EveryRowHasItsTextAndPicturePair) {
  for (int k = 0; k < kPassiveTenses; ++k) {
    for (int p = 0; p < kPersons; ++p) {
      const PassiveRow row = BuildPassiveRow(k, p);
      EXPECT_EQ(row.text.view(), kExpectedText[k][p]) << Case(k, p);
      EXPECT_EQ(row.agentPicture, p) << Case(k, p);
      EXPECT_EQ(row.phrasePicture, k + 7) << Case(k, p);
    }
  }
}

TEST(PassiveVoice, EveryLayoutPutsThePhraseAfterTheAgent) {
  for (int phrase = 7; phrase <= 14; ++phrase) {
    for (int p = 0; p < kPersons; ++p) {
      const std::array<PicturePlacement, 2> want{{{p, 0}, {phrase, kPhraseX[p]}}};
      EXPECT_EQ(Show(LayoutPassiveRowPicture(p, phrase)), Show(want)) << "phrase " << phrase << ", person " << p;
    }
  }
}

TEST(PassiveVoice, TextsKeepTheBlankLengthAndShallRules) {
  for (int k = 0; k < kPassiveTenses; ++k) {
    for (int p = 0; p < kPersons; ++p) {
      const PassiveRow row = BuildPassiveRow(k, p);
      const std::string_view text = row.text.view();
      EXPECT_EQ(BlankRuleViolation(text), "") << Case(k, p) << ": \"" << text << "\"";
      EXPECT_GE(text.size(), 25u) << Case(k, p);
      EXPECT_LE(text.size(), 41u) << Case(k, p);
      // Only the ME row of the two future tenses takes SHALL; US keeps WILL.
      const bool shall = k >= 6 && p == 0;
      EXPECT_EQ(text.find("SHALL") != std::string_view::npos, shall) << Case(k, p) << ": \"" << text << "\"";
    }
  }
}

}  // namespace
