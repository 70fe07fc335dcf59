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
