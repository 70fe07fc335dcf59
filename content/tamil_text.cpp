#include "content/tamil_text.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/check.h"

namespace {

// The words one blank apart; a picture without words adds nothing.
TamilText JoinWords(std::initializer_list<std::string_view> words) {
  TamilText text{};
  std::size_t length = 0;
  for (std::string_view word : words) {
    if (word.empty()) continue;
    const std::size_t blank = length == 0 ? 0 : 1;
    J3_CHECK(length + blank + word.size() < sizeof text.chars, "JoinWords: text longer than its buffer");
    if (blank != 0) text.chars[length++] = ' ';
    word.copy(text.chars + length, word.size());
    length += word.size();
  }
  return text;
}

// By 1-based picture number, as RowPictures holds them.
std::string_view TamilWord(std::int32_t number) {
  J3_CHECK_RANGE(number, 1, static_cast<std::int32_t>(TamilWordText.size()), "BuildActiveTamilText: picture");
  return TamilWordText[static_cast<std::size_t>(number - 1)].view();
}

}  // namespace

TamilText BuildActiveTamilText(RowPictures pictures) {
  return JoinWords({TamilWord(pictures.pronoun), TamilWord(pictures.middle), TamilWord(pictures.final)});
}

TamilText BuildPassiveTamilText(PersonIndex person, int phrase) {
  J3_CHECK_RANGE(person, 0, 6, "BuildPassiveTamilText: person");
  J3_CHECK_RANGE(phrase, 7, 14, "BuildPassiveTamilText: phrase picture");
  return JoinWords({PassiveWordText[static_cast<std::size_t>(person)].view(),
                    PassiveWordText[static_cast<std::size_t>(phrase)].view()});
}
