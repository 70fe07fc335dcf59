#include "content/tamil_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "tests/content/sentences.h"

namespace {

// The words that the placed pictures show, read from the table the artwork is drawn
// from, in drawing order, one blank apart.
template <typename Table, typename Placements>
std::string WordsOfPictures(const Table& table, const Placements& placements) {
  std::string words;
  for (const PicturePlacement& placement : placements) {
    const std::string_view word = table[static_cast<std::size_t>(placement.picture)].view();
    if (word.empty()) continue;
    if (!words.empty()) words += ' ';
    words += word;
  }
  return words;
}

TEST(TamilText, EveryRowIsTheWordsOfItsPictures) {
  int rows = 0;
  for (TenseIndex tense = 0; tense < 12; ++tense)
    for (PersonIndex person = 0; person < 7; ++person, ++rows) {
      const ActiveRow row = BuildActiveRow(tense, person);
      EXPECT_EQ(BuildActiveTamilText(row.pictures).view(),
                WordsOfPictures(TamilWordText, LayoutActiveRowPicture(row.pictures)))
          << "active tense " << tense << ", person " << person;
    }
  for (PassiveIndex passive = 0; passive < 8; ++passive)
    for (PersonIndex person = 0; person < 7; ++person, ++rows) {
      const PassiveRow row = BuildPassiveRow(passive, person);
      EXPECT_EQ(BuildPassiveTamilText(person, row.phrasePicture).view(),
                WordsOfPictures(PassiveWordText, LayoutPassiveRowPicture(person, row.phrasePicture)))
          << "passive tense " << passive << ", person " << person;
    }
  EXPECT_EQ(rows, 140);
}

// A few rows spelled out, one of each shape: no middle word, a middle word, a passive
// phrase of one word and one of two.
struct SpelledRow {
  bool active;
  int tense;  // TenseIndex, or PassiveIndex for a passive row
  PersonIndex person;
  std::string_view tamil;
};

constexpr SpelledRow kSpelledRows[] = {
    {true, 0, 0, "நான் எழுதுகிறேன்"},                           // I  WRITE
    {true, 1, 3, "அவள் எழுதிக்கொண்டு இருக்கிறாள்"},                // SHE  IS  WRITING
    {true, 11, 6, "அவர்கள் எழுதிக்கொண்டே இருப்பார்கள்"},             // THEY  WILL  HAVE  BEEN  WRITING
    {false, 3, 2, "புத்தகம் அவனால் எழுதப்பட்டது"},                 // THE  BOOK  WAS  WRITTEN  BY  HIM
    {false, 1, 0, "புத்தகம் என்னால் எழுதப்பட்டுக்கொண்டு இருக்கிறது"},  // THE  BOOK  IS  BEING  WRITTEN  BY  ME
};

TEST(TamilText, SpelledRows) {
  for (const SpelledRow& r : kSpelledRows) {
    const TamilText text = r.active ? BuildActiveTamilText(BuildActiveRow(r.tense, r.person).pictures)
                                    : BuildPassiveTamilText(r.person, r.tense + 7);
    EXPECT_EQ(text.view(), r.tamil) << (r.active ? "active " : "passive ") << r.tense << ", person " << r.person;
  }
}

TEST(TamilText, PassiveRowsReadAsTheReference) {
  for (PassiveIndex passive = 0; passive < sentences::kPassiveTenses; ++passive)
    for (PersonIndex person = 0; person < sentences::kPersons; ++person)
      EXPECT_EQ(BuildPassiveTamilText(person, BuildPassiveRow(passive, person).phrasePicture).view(),
                sentences::kPassiveTamil[passive][person])
          << "passive tense " << passive << ", person " << person;
}

// Tamil makes the main verb passive (எழுதப்படு, participle எழுதப்பட்டு) and lets the
// aspect helper follow it unchanged; so a compound passive phrase is the active IT row's
// middle word and helper with its participle எழுதி made passive, and a simple one is
// a single passive verb.
TEST(TamilText, PassivePhrasesAreTheActiveItRowsMadePassive) {
  constexpr std::string_view kActiveParticiple = "எழுதி", kPassiveParticiple = "எழுதப்பட்டு", kPassiveStem = "எழுதப்ப";
  for (TenseIndex tense : {0, 1, 2, 4, 5, 6, 8, 10}) {
    const RowPictures it = BuildActiveRow(tense, 1).pictures;
    const std::string_view phrase = PassiveWordText[static_cast<std::size_t>(PassiveButtonMap(tense) + 7)].view();
    if (it.middle == BlankTamilPicture) {
      EXPECT_TRUE(phrase.starts_with(kPassiveStem)) << "tense " << tense << ": " << phrase;
      EXPECT_EQ(phrase.find(' '), std::string_view::npos) << "tense " << tense << ": " << phrase;
      continue;
    }
    const std::string_view middle = TamilWordText[static_cast<std::size_t>(it.middle - 1)].view();
    ASSERT_TRUE(middle.starts_with(kActiveParticiple)) << "tense " << tense << ": " << middle;
    const std::string expected = std::string(kPassiveParticiple) +
                                 std::string(middle.substr(kActiveParticiple.size())) + " " +
                                 std::string(TamilWordText[static_cast<std::size_t>(it.final - 1)].view());
    EXPECT_EQ(phrase, expected) << "tense " << tense;
  }
}

// Tamil letters and signs are U+0B80..U+0BFF: three UTF-8 bytes, E0 AE xx or E0 AF xx.
bool IsTamilWords(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      if (text[i + 1] == ' ') return false;
      ++i;
      continue;
    }
    if (i + 3 > text.size()) return false;
    const auto b0 = static_cast<unsigned char>(text[i]), b1 = static_cast<unsigned char>(text[i + 1]),
               b2 = static_cast<unsigned char>(text[i + 2]);
    if (b0 != 0xE0 || (b1 != 0xAE && b1 != 0xAF) || (b2 & 0xC0) != 0x80) return false;
    i += 3;
  }
  return true;
}

TEST(TamilText, EveryPictureButTheBlankHasTamilWords) {
  for (std::size_t k = 0; k < TamilWordText.size(); ++k) {
    if (k == static_cast<std::size_t>(BlankTamilPicture - 1))
      EXPECT_EQ(TamilWordText[k].view(), "");
    else
      EXPECT_TRUE(IsTamilWords(TamilWordText[k].view())) << "TamilWordStrip picture " << k;
  }
  for (std::size_t k = 0; k < PassiveWordText.size(); ++k) {
    const std::string_view text = PassiveWordText[k].view();
    EXPECT_TRUE(IsTamilWords(text)) << "PassiveWordStrip picture " << k;
    // The agent pictures begin with the word for book; a phrase never does.
    EXPECT_EQ(text.starts_with(PassiveWordText[0].view().substr(0, PassiveWordText[0].view().find(' '))), k < 7)
        << "PassiveWordStrip picture " << k;
  }
}

}  // namespace
