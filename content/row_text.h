// Composes a RowText from table entries, in place.
#pragma once

#include <initializer_list>
#include <string_view>

#include "base/check.h"
#include "content/content_types.h"

inline RowText ComposeRowText(std::initializer_list<std::string_view> parts) {
  RowText text{};
  std::size_t length = 0;
  for (std::string_view part : parts) {
    J3_CHECK(length + part.size() < sizeof text.chars, "ComposeRowText: text longer than its buffer");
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
