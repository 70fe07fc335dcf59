// Index and result types shared by the tense content and the windows that show it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

using TenseIndex = int;    // 0..11: 4 x time (present, past, future) + aspect
using PersonIndex = int;   // 0..6: I, IT, HE, SHE, WE, YOU, THEY (agents ME .. THEM)
using PassiveIndex = int;  // 0..7

// Three 1-based TamilWordStrip picture numbers in drawing order; 53 is the blank picture.
struct RowPictures {
  std::int32_t pronoun;
  std::int32_t middle;
  std::int32_t final;
};

// A picture index (0-based) in the strip the producing operation names; y is always 0.
struct PicturePlacement {
  int picture;
  int x;
};

// Characters of a fixed size ended by a zero: a slot of a text table, or a text
// composed in place with no heap (content/compose_text.h). N counts the terminator,
// so it bounds the entry.
template <std::size_t N>
struct TextSlot {
  char chars[N];
  constexpr const char* c_str() const { return chars; }
  constexpr std::string_view view() const { return std::string_view(chars); }
};

// A row's English text.
using RowText = TextSlot<52>;
