/*
 * Turns a tense and a person into a passive sentence and its two pictures; PassiveButtonMap
 * supplies the passive index BuildPassiveRow takes.
 */
#include "content/passive_voice.h"

#include "base/check.h"
#include "content/compose_text.h"

namespace {

constexpr int kFirstPhrasePicture = 7;

}  // namespace

bool HasPassiveForm(TenseIndex tense) {
  // The range test must come first: a negative tense cast to size_t would index far outside the
  // table.
  return tense >= 0 && tense <= 11 && PassiveTenseTable[static_cast<std::size_t>(tense)] >= 0;
}

PassiveIndex PassiveButtonMap(TenseIndex tense) {
  J3_CHECK_RANGE(tense, 0, 11, "PassiveButtonMap: tense");
  const int passive = PassiveTenseTable[static_cast<std::size_t>(tense)];
  J3_CHECK_VALUE(passive >= 0, "PassiveButtonMap: tense", tense, "has no passive button");
  return passive;
}

PassiveRow BuildPassiveRow(PassiveIndex tense, PersonIndex person) {
  J3_CHECK_RANGE(tense, 0, 7, "BuildPassiveRow: passive tense");
  J3_CHECK_RANGE(person, 0, 6, "BuildPassiveRow: person");
  // Phrases end in two blanks, so no separator is passed; the longest row, 42 + 4 characters, fits
  // RowText.
  return PassiveRow{
      ComposeText<RowText>({PassivePhraseText[static_cast<std::size_t>(tense)].view(),
                            AgentText[static_cast<std::size_t>(person)].view()}),
      person,
      tense + kFirstPhrasePicture,
  };
}

std::array<PicturePlacement, 2> LayoutPassiveRowPicture(PersonIndex person, int phrase) {
  J3_CHECK_RANGE(person, 0, 6, "LayoutPassiveRowPicture: person");
  J3_CHECK_RANGE(phrase, 7, 14, "LayoutPassiveRowPicture: phrase picture");
  // Person 0 with phrase 7 gives picture 0 at x 0 and picture 7 at x 129.
  return {{{person, 0}, {phrase, PassiveAgentWidth[static_cast<std::size_t>(person)]}}};
}
