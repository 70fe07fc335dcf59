/*
 * Turns font files into glyph tables and answers from them which glyph a character has, which of
 * its pixels are set and how wide a text runs. Each set's font is decoded when first asked for and
 * kept in a static table, so later calls return the same object. Adopting files only changes the
 * table that decoding reads, so it has no effect on a set already decoded.
 */
#include "win32/dialog_font.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>

#include "base/check.h"
#include "win32/embedded_files.h"

using namespace j3;

namespace {

constexpr char kMagic[8] = {'J', '3', 'F', 'O', 'N', 'T', '1', '\0'};
constexpr std::size_t kHeaderSize = 12;
constexpr int kBlank = ' ';

}  // namespace

// ---- Glyph access -------------------------------------------------------------

const DialogFont::Glyph& DialogFont::glyph(char c) const {
  // Goes through unsigned char so that byte 0xE9 counts as 233, not as a negative number where
  // char is signed.
  const int code = static_cast<unsigned char>(c);
  const int index = code - firstChar;
  if (index >= 0 && index < static_cast<int>(glyphs.size())) return glyphs[static_cast<std::size_t>(index)];
  return glyphs[static_cast<std::size_t>(kBlank - firstChar)];
}

bool DialogFont::ink(const Glyph& g, int column, int row) const {
  if (column < 0 || column >= g.width || row < 0 || row >= cellHeight) return false;
  // Rows are padded to whole bytes: a glyph 9 wide has a pitch of 2, and its column 8 is the top
  // bit of the row's second byte.
  const int pitch = (g.width + 7) / 8;
  const std::uint8_t byte = g.rows[static_cast<std::size_t>(row * pitch + column / 8)];
  return (byte >> (7 - column % 8)) & 1;
}

int DialogFont::textWidth(std::string_view text) const {
  int width = 0;
  for (char c : text) width += glyph(c).advance;
  return width;
}

// ---- Decoding -----------------------------------------------------------------

bool j3::DecodeDialogFont(const std::uint8_t* data, std::size_t size, DialogFont* font) {
  if (data == nullptr || font == nullptr || size < kHeaderSize) return false;
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0) return false;
  const int height = data[8];
  const int baseline = data[9];
  const int first = data[10];
  const std::size_t count = data[11];
  // The blank stands in for every character outside the range, so it must be in it.
  if (height == 0 || baseline > height || count == 0 || first > kBlank || first + static_cast<int>(count) <= kBlank ||
      first + count > 256)
    return false;
  // The size is at least the header's by now, so the subtraction cannot wrap.
  if (size - kHeaderSize < 2 * count) return false;

  // Filled apart from the caller's font, which a failure halfway through must not change.
  DialogFont decoded;
  decoded.cellHeight = height;
  decoded.baseline = baseline;
  decoded.firstChar = first;
  decoded.glyphs.resize(count);
  std::size_t offset = kHeaderSize + 2 * count;
  for (std::size_t n = 0; n < count; ++n) {
    DialogFont::Glyph& g = decoded.glyphs[n];
    g.advance = data[kHeaderSize + 2 * n];
    g.width = data[kHeaderSize + 2 * n + 1];
    const std::size_t bytes = static_cast<std::size_t>((g.width + 7) / 8) * static_cast<std::size_t>(height);
    // The offset never passes the size, so this cannot wrap either; a glyph of width 0 takes no
    // bytes.
    if (size - offset < bytes) return false;
    g.rows.assign(data + offset, data + offset + bytes);
    offset += bytes;
  }
  // Bytes left after the last glyph make the file malformed too.
  if (offset != size) return false;
  *font = std::move(decoded);
  return true;
}

const DialogFont& j3::TheDialogFont() { return DialogFontForSet(1); }

namespace {

// The font's file at each set, embedded or, on a page that fetches its set, adopted
// before the first window.
std::span<const EmbeddedFile> fontFiles[] = {{kDialogFontFiles, kDialogFontFilesEnd},
                                             {kDialogFontFiles2x, kDialogFontFiles2xEnd},
                                             {kDialogFontFiles3x, kDialogFontFiles3xEnd},
                                             {kDialogFontFiles4x, kDialogFontFiles4xEnd}};

}  // namespace

// Set 1 cannot be replaced, and a set out of range is ignored. Only the span is kept, so the files
// must outlive the first decoding.
void j3::AdoptDialogFontForSet(int set, std::span<const EmbeddedFile> files) {
  if (set >= 2 && set <= static_cast<int>(std::size(fontFiles))) fontFiles[set - 1] = files;
}

const DialogFont& j3::DialogFontForSet(int set) {
  const auto& files = fontFiles;
  static DialogFont fonts[std::size(fontFiles)];
  static bool decoded[std::size(files)] = {};
  // Sets out of range go to the nearest end: set 0 gives index 0, set 6 gives min(5, 3) = 3.
  const std::size_t k = set < 1 ? 0 : std::min(static_cast<std::size_t>(set - 1), std::size(files) - 1);
  // A set whose font is not embedded (the page has only the 1x one) draws the 1x font.
  if (k > 0 && files[k].empty()) return DialogFontForSet(1);
  if (!decoded[k]) {
    J3_CHECK(!files[k].empty(), "the dialog font is not embedded");
    J3_CHECK(DecodeDialogFont(files[k][0].data, files[k][0].size, &fonts[k]), "the embedded dialog font is malformed");
    decoded[k] = true;
  }
  return fonts[k];
}
