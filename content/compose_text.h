// Composes a text of a fixed size (RowText, TamilText) from table entries, in place:
// no heap.
#pragma once

#include <initializer_list>
#include <string_view>

#include "base/check.h"
#include "content/content_types.h"

// The parts one after another, with separator between those that are not empty (an
// empty part adds nothing).
template <typename Text>
Text ComposeText(std::initializer_list<std::string_view> parts, std::string_view separator = {}) {
  Text text{};
  std::size_t length = 0;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    const std::string_view between = length == 0 ? std::string_view{} : separator;
    J3_CHECK(length + between.size() + part.size() < sizeof text.chars, "ComposeText: text longer than its buffer");
    between.copy(text.chars + length, between.size());
    length += between.size();
    part.copy(text.chars + length, part.size());
    length += part.size();
  }
  return text;
}

// The sentence as a reader writes it, with one blank between words: the tables keep
// the two that the labels show, which a pasted or printed sentence should not.
inline RowText SingleSpacedText(std::string_view text) {
  RowText single{};
  std::size_t length = 0;
  bool blank = false;
  for (char c : text) {
    if (c == ' ') {
      blank = length > 0;
      continue;
    }
    if (blank) single.chars[length++] = ' ';
    blank = false;
    J3_CHECK(length + 1 < sizeof single.chars, "SingleSpacedText: text longer than its buffer");
    single.chars[length++] = c;
  }
  return single;
}
