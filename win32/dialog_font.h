// The dialog font: a monochrome bitmap font with a 13-pixel cell, embedded from
// win32/font/dialog.fnt, used for the text of static controls.
//
// File format (all numbers unsigned bytes):
//   0  "J3FONT1\0"            magic, 8 bytes
//   8  cell height H          (13)
//   9  baseline               row of the baseline, counted from the cell's top
//  10  first character F      (32, the blank)
//  11  character count N      (95: the printable ASCII characters 32..126)
//  12  N x { advance, width } pen advance, and width in columns of the glyph bitmap
//      then the N glyph bitmaps in order: each H rows of ceil(width / 8) bytes,
//      most significant bit = leftmost column. A glyph's column 0 is at the pen position.
// Characters outside F..F+N-1 are drawn as the blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "win32/module.h"

namespace j3 {

struct DialogFont {
  struct Glyph {
    int advance = 0;
    int width = 0;
    std::vector<std::uint8_t> rows;  // H rows of ceil(width / 8) bytes
  };
  int cellHeight = 0;
  int baseline = 0;
  int firstChar = 0;
  std::vector<Glyph> glyphs;

  const Glyph& glyph(char c) const;
  bool ink(const Glyph& g, int column, int row) const;
  int textWidth(std::string_view text) const;  // sum of the advances
};

// Decodes the format above; false (and font untouched) for any malformed input.
bool DecodeDialogFont(const std::uint8_t* data, std::size_t size, DialogFont* font);

// The embedded dialog font, decoded once: the 1x font, whose cells and advances are
// the layout's.
const DialogFont& TheDialogFont();
// The font drawn for art set 1 to 4 (the 1x font n times as large), decoded once.
const DialogFont& DialogFontForSet(int set);
// The font's file for a larger set, where the program fetched that set at its start:
// before any text is drawn at it.
void AdoptDialogFontForSet(int set, std::span<const EmbeddedFile> files);

}  // namespace j3
