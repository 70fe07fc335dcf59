/*
 * Spells out as text the Tamil words that a row's pictures show, so the picture numbers alone
 * decide the sentence.
 */
#include "content/tamil_text.h"

#include <cstdint>
#include <string_view>

#include "base/check.h"
#include "content/compose_text.h"

namespace {

// By 1-based picture number, as RowPictures holds them.
std::string_view TamilWord(std::int32_t number) {
  J3_CHECK_RANGE(number, 1, static_cast<std::int32_t>(TamilWordText.size()), "BuildActiveTamilText: picture");
  return TamilWordText[static_cast<std::size_t>(number - 1)].view();
}

}  // namespace

// Pictures 1, 53, 11 read entries 0, 52 and 10; ComposeText skips the empty middle one along with
// its separator, so no double blank appears.
TamilText BuildActiveTamilText(RowPictures pictures) {
  // the words one blank apart; the blank picture has none
  return ComposeText<TamilText>({TamilWord(pictures.pronoun), TamilWord(pictures.middle), TamilWord(pictures.final)},
                                " ");
}

TamilText BuildPassiveTamilText(PersonIndex person, int phrase) {
  J3_CHECK_RANGE(person, 0, 6, "BuildPassiveTamilText: person");
  J3_CHECK_RANGE(phrase, 7, 14, "BuildPassiveTamilText: phrase picture");
  // Unlike the active pictures, person and phrase are already 0-based, so they index the table
  // without subtracting 1.
  return ComposeText<TamilText>({PassiveWordText[static_cast<std::size_t>(person)].view(),
                                 PassiveWordText[static_cast<std::size_t>(phrase)].view()},
                                " ");
}
