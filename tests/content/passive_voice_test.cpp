/*
 * Checks the passive half of the content tables against hand-typed expectations, over every pair
 * of 8 passive tenses and 7 persons. BuildPassiveRow supplies the text and two picture numbers of
 * a row, LayoutPassiveRowPicture places such a pair, and PassiveButtonMap turns a tense index into
 * a passive one. The tests share only constants, so they can run in any order.
 */
#include "content/passive_voice.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/content/sentences.h"
#include "tests/content/text_rules.h"

namespace {

using sentences::kPassiveTenses;
using sentences::kPersons;
constexpr auto& kExpectedText = sentences::kPassive;

// x of the phrase picture, by person.
constexpr int kPhraseX[kPersons] = {129, 133, 132, 132, 138, 131, 152};

struct ButtonCase {
  TenseIndex tense;
  PassiveIndex passive;
};
// Tenses 3, 7, 9 and 11 have no passive row, so the passive index falls behind the tense index:
// Simple Past is tense 4 but passive 3.
constexpr ButtonCase kButtons[] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {6, 5}, {8, 6}, {10, 7}};

std::string Case(int passive, int person) {
  return "passive tense " + std::to_string(passive) + ", person " + std::to_string(person);
}

// Placements are compared as this text, so a failure prints both pictures and positions.
std::string Show(const std::array<PicturePlacement, 2>& placements) {
  return std::to_string(placements[0].picture) + " at " + std::to_string(placements[0].x) + ", " +
         std::to_string(placements[1].picture) + " at " + std::to_string(placements[1].x);
}

TEST(PassiveVoice, ButtonsMapToTheirPassiveTenses) {
  for (const ButtonCase& c : kButtons) EXPECT_EQ(PassiveButtonMap(c.tense), c.passive) << "tense " << c.tense;
}

TEST(PassiveVoice, EveryRowHasItsTextAndPicturePair) {
  for (int k = 0; k < kPassiveTenses; ++k) {
    for (int p = 0; p < kPersons; ++p) {
      const PassiveRow row = BuildPassiveRow(k, p);
      EXPECT_EQ(row.text.view(), kExpectedText[k][p]) << Case(k, p);
      EXPECT_EQ(row.agentPicture, p) << Case(k, p);
      // Phrase pictures follow the seven agent pictures 0..6, so passive tense 0 uses picture 7
      // and tense 7 uses 14.
      EXPECT_EQ(row.phrasePicture, k + 7) << Case(k, p);
    }
  }
}

TEST(PassiveVoice, EveryLayoutPutsThePhraseAfterTheAgent) {
  for (int phrase = 7; phrase <= 14; ++phrase) {
    for (int p = 0; p < kPersons; ++p) {
      // The phrase's x depends on the person alone: person 4 with phrase 9 must give "4 at 0, 9 at
      // 138".
      const std::array<PicturePlacement, 2> want{{{p, 0}, {phrase, kPhraseX[p]}}};
      EXPECT_EQ(Show(LayoutPassiveRowPicture(p, phrase)), Show(want)) << "phrase " << phrase << ", person " << p;
    }
  }
}

// The book is the subject: it keeps its article in every row, and is a third person,
// so both future tenses say WILL for every agent and no row says SHALL.
TEST(PassiveVoice, TextsKeepTheBlankLengthArticleAndWillRules) {
  for (int k = 0; k < kPassiveTenses; ++k) {
    for (int p = 0; p < kPersons; ++p) {
      const PassiveRow row = BuildPassiveRow(k, p);
      const std::string_view text = row.text.view();
      EXPECT_EQ(BlankRuleViolation(text), "") << Case(k, p) << ": \"" << text << "\"";
      EXPECT_GE(text.size(), 29u) << Case(k, p);
      EXPECT_LE(text.size(), 46u) << Case(k, p);
      EXPECT_EQ(text.substr(0, 11), "THE  BOOK  ") << Case(k, p) << ": \"" << text << "\"";
      EXPECT_EQ(text.find("SHALL"), std::string_view::npos) << Case(k, p) << ": \"" << text << "\"";
      const bool future = k >= 6;
      // The opening "THE  BOOK  " takes 3 + 2 + 4 + 2 = 11 characters, so the verb starts at 11.
      // Comparing with future also fails a present or past row that says WILL.
      EXPECT_EQ(text.substr(11, 6) == "WILL  ", future) << Case(k, p) << ": \"" << text << "\"";
    }
  }
}

// The longest text, which the passive window's labels are sized for.
TEST(PassiveVoice, TheLongestTextIsFuturePerfectByThem) {
  std::string longest;
  for (int k = 0; k < kPassiveTenses; ++k)
    for (int p = 0; p < kPersons; ++p) {
      // The string owns its characters, so it stays valid after the temporary row is gone.
      const std::string text(BuildPassiveRow(k, p).text.view());
      // On equal lengths the earlier row stays.
      if (text.size() > longest.size()) longest = text;
    }
  EXPECT_EQ(longest, "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM");
  EXPECT_EQ(longest.size(), 46u);
}

}  // namespace
