/*
 * Builds one active-voice row from a tense and a subject, then places its pictures. BuildActiveRow
 * looks up the sentence parts and the picture numbers by the same pair of indexes;
 * LayoutActiveRowPicture takes those 1-based numbers and returns 0-based strip indexes with their
 * x.
 */
#include "content/active_voice.h"

#include "base/check.h"
#include "content/compose_text.h"

namespace {

std::int32_t MiddlePicture(int code) {
  if (code == 0) return BlankTamilPicture;
  return TamilMiddleWord[static_cast<std::size_t>(code - 1)];
}

int Width(std::int32_t number) { return TamilWordWidth[static_cast<std::size_t>(number - 1)]; }

}  // namespace

ActiveRow BuildActiveRow(TenseIndex tense, PersonIndex person) {
  J3_CHECK_RANGE(tense, 0, 11, "BuildActiveRow: tense");
  J3_CHECK_RANGE(person, 0, 6, "BuildActiveRow: person");
  const auto t = static_cast<std::size_t>(tense);
  const auto p = static_cast<std::size_t>(person);
  const ActiveForm form = ActiveFormTable[t][p];
  const ActiveTamil tamil = ActiveTamilTable[t][p];
  // Tense 3 with person 2 gives "HE  HAS  BEEN  WRITING" and pictures 3, 10 and 34 (final 24 +
  // 10).
  return ActiveRow{
      ComposeText<RowText>({PronounText[p].view(), AuxiliaryText[static_cast<std::size_t>(form.auxiliary)].view(),
                            VerbFormText[static_cast<std::size_t>(form.verb)].view()}),
      RowPictures{PronounPicture[p], MiddlePicture(tamil.middle), tamil.final + 10},
  };
}

std::array<PicturePlacement, 3> LayoutActiveRowPicture(RowPictures pictures) {
  J3_CHECK_RANGE(pictures.pronoun, 1, 7, "LayoutActiveRowPicture: pronoun");
  // The blank, 53, lies outside the middle words' range 8..10, so it must skip that check.
  if (pictures.middle != BlankTamilPicture)
    J3_CHECK_RANGE(pictures.middle, TamilMiddleWord.front(), TamilMiddleWord.back(),
                   "LayoutActiveRowPicture: middle word");
  J3_CHECK_RANGE(pictures.final, 11, 52, "LayoutActiveRowPicture: final word");
  const int x1 = Width(pictures.pronoun);
  // Pictures 3, 10, 34 land at x 0, 49 and 171 (49 + 122); the blank has width 0, so the final
  // word then follows the pronoun directly.
  const int x2 = x1 + Width(pictures.middle);
  return {{{pictures.pronoun - 1, 0}, {pictures.middle - 1, x1}, {pictures.final - 1, x2}}};
}
