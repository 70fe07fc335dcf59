/*
 * Reads a 16-bit Windows font file from memory in three steps: walk the executable's resource
 * table for font offsets, pick the first face whose points and dpi match, then unpack its glyphs.
 * The byte readers check no bounds, so a range test on the file's bytes has to come before them at
 * each step. Failures come back as an empty result, not an exception or a partial font.
 */
#include "tests/tutor/system_font.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kFontResource = 0x8008;  // RT_FONT, as an ordinal of an NE resource table

// Subtracting from the size instead of adding at + n keeps a huge offset from wrapping round and
// passing.
bool Has(const Bytes& b, std::size_t at, std::size_t n) { return at <= b.size() && n <= b.size() - at; }
unsigned U16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return U16(b, at) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

// The offsets of the font resources of a 16-bit (NE) executable.
std::vector<std::size_t> FontResources(const Bytes& file) {
  std::vector<std::size_t> fonts;
  if (!Has(file, 0x3C, 4)) return fonts;
  const std::size_t ne = U32(file, 0x3C);
  if (!Has(file, ne, 0x40) || file[ne] != 'N' || file[ne + 1] != 'E') return fonts;
  std::size_t at = ne + U16(file, ne + 0x24);
  if (!Has(file, at, 2)) return fonts;
  const unsigned shift = U16(file, at);
  at += 2;
  // A type of 0 ends the table. Each type block is 8 bytes followed by count entries of 12, and
  // entries of other types are still stepped over to reach the next block.
  while (Has(file, at, 8) && U16(file, at) != 0) {
    const unsigned type = U16(file, at), count = U16(file, at + 2);
    at += 8;
    // Offsets are stored in units of 1 << shift from the start of the file: 0x50 with shift 4 is
    // 0x500.
    for (unsigned i = 0; i < count && Has(file, at, 12); ++i, at += 12)
      if (type == kFontResource && shift < 16) fonts.push_back(static_cast<std::size_t>(U16(file, at)) << shift);
  }
  return fonts;
}

// One font resource (FNT, version 2 or 3), glyphs stored column by column of 8 pixels.
std::optional<j3::DialogFont> DecodeFnt(const Bytes& file, std::size_t f) {
  if (!Has(file, f, 118)) return std::nullopt;
  const unsigned version = U16(file, f);
  const int height = static_cast<int>(U16(file, f + 88));
  const int ascent = static_cast<int>(U16(file, f + 74));
  const int first = file[f + 95], last = file[f + 96];
  // Version 3 has a longer header and 4-byte glyph offsets, hence 6-byte entries; both versions
  // count those offsets from the resource's start, f.
  const std::size_t table = f + (version == 0x300 ? 148 : 118);
  const std::size_t entry = version == 0x300 ? 6 : 4;
  if ((version != 0x200 && version != 0x300) || height <= 0 || last < first) return std::nullopt;
  j3::DialogFont font;
  font.cellHeight = height;
  font.baseline = ascent;
  font.firstChar = first;
  for (int c = first; c <= last; ++c) {
    const std::size_t e = table + static_cast<std::size_t>(c - first) * entry;
    if (!Has(file, e, entry)) return std::nullopt;
    const int width = static_cast<int>(U16(file, e));
    const std::size_t bits = f + (version == 0x300 ? U32(file, e + 2) : U16(file, e + 2));
    const int columns = (width + 7) / 8;
    if (!Has(file, bits, static_cast<std::size_t>(columns * height))) return std::nullopt;
    j3::DialogFont::Glyph glyph{width, width, Bytes(static_cast<std::size_t>(columns * height))};
    // Turns columns into rows: with height 13 and 2 columns, row 3 of column 1 moves from byte 16
    // to byte 7.
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < columns; ++column)
        glyph.rows[static_cast<std::size_t>(row * columns + column)] =
            file[bits + static_cast<std::size_t>(column * height + row)];
    font.glyphs.push_back(std::move(glyph));
  }
  return font;  // a character outside first..last reads as the blank, as in our font
}

}  // namespace

std::optional<j3::DialogFont> ReadWindowsBitmapFont(const std::string& path, int points, int dpi) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t f : FontResources(file)) {
    if (!Has(file, f, 72) || U16(file, f + 68) != static_cast<unsigned>(points) ||
        U16(file, f + 70) != static_cast<unsigned>(dpi))
      continue;
    // The first match decides: if it fails to decode, later faces are not tried.
    return DecodeFnt(file, f);
  }
  return std::nullopt;
}
