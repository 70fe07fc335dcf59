/*
 * Runs raw bytes through each decoder and aborts the process when a result breaks one of the rules
 * checked here. The Decodes functions return whether the input was accepted, so refusing malformed
 * data is a normal outcome, and the corpus test compares that answer with the file's name prefix.
 * The Fuzz functions run the same checks and drop the answer. Accepting an art set leads on to the
 * bitmap, cursor and font checks for the files inside it.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "display/scale/xsettings.h"
#include "win32/art_set.h"
#include "win32/bitmap_decoder.h"
#include "win32/dialog_font.h"
#include "win32/icon_decoder.h"

using namespace j3;

namespace {

constexpr int kLargestSide = 1 << 15;

// Aborts instead of using a test assertion, so libFuzzer records the input as a crash; in the
// corpus test it ends the whole run, not just one case.
void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "decoder broke a promise: %s\n", what);
  std::abort();
}

// The range check must come before the casts: a size of -1 by -1 would wrap in size_t and multiply
// to 1, matching a one-pixel buffer.
void CheckPicture(int width, int height, std::size_t pixels, const char* what) {
  Require(width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide, what);
  Require(pixels == static_cast<std::size_t>(width) * static_cast<std::size_t>(height), what);
}

bool CheckCursor(const Cursor* cursor) {
  if (cursor == nullptr) return false;
  CheckPicture(cursor->width, cursor->height, cursor->argb.size(), "cursor size and pixels disagree");
  Require(cursor->hotX >= 0 && cursor->hotY >= 0, "negative hot spot");
  Require(!cursor->arrow && cursor->native == nullptr, "a decoded cursor claims a display");
  return true;
}

}  // namespace

bool DecodesBmp(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<Bitmap> bitmap = DecodeBmp(data, size);
  if (!bitmap) return false;
  if (bitmap->indexed()) {
    CheckPicture(bitmap->width, bitmap->height, bitmap->indices.size(), "bitmap size and indices disagree");
    Require(bitmap->pixels.empty(), "an indexed bitmap with full-colour pixels too");
    // With a palette of 16 colours, index 15 passes and 16 aborts.
    for (std::uint8_t i : bitmap->indices) Require(i < bitmap->palette.size(), "colour index past the palette");
  } else {
    CheckPicture(bitmap->width, bitmap->height, bitmap->pixels.size(), "bitmap size and pixels disagree");
  }
  // Goes through at() for indexed and full-colour bitmaps alike, so palette colours are held to
  // the same rule: 0x01000000 shifts down to 1 and aborts.
  for (int y = 0; y < bitmap->height; ++y)
    for (int x = 0; x < bitmap->width; ++x)
      Require((bitmap->at(x, y) >> 24) == 0, "bitmap colour with bits above 0x00RRGGBB");
  return true;
}

// The temporary returned by the decoder lives until the full expression ends, so the borrowed
// pointer stays valid throughout CheckCursor.
bool DecodesCursor(const std::uint8_t* data, std::size_t size) { return CheckCursor(DecodeCursor(data, size).get()); }

bool DecodesIcon(const std::uint8_t* data, std::size_t size) { return CheckCursor(DecodeIcon(data, size).get()); }

bool DecodesDialogFont(const std::uint8_t* data, std::size_t size) {
  DialogFont font;
  if (!DecodeDialogFont(data, size, &font)) {
    // The font was fresh before the call, so any glyph or cell height here was left behind by the
    // failed decode.
    Require(font.glyphs.empty() && font.cellHeight == 0, "a rejected font changed its target");
    return false;
  }
  Require(font.cellHeight > 0 && !font.glyphs.empty(), "an accepted font without cells or glyphs");
  for (const DialogFont::Glyph& g : font.glyphs) {
    Require(g.width >= 0 && g.advance >= 0, "negative glyph size");
    // Rows are padded to whole bytes: a glyph 9 wide takes (9 + 7) / 8 = 2 bytes a row, so a cell
    // 16 high needs 32.
    Require(g.rows.size() == static_cast<std::size_t>(font.cellHeight) * static_cast<std::size_t>((g.width + 7) / 8),
            "glyph rows do not fill the cell");
    // The results are dropped; the calls matter because they touch every position, letting a bad
    // read show up as a crash or sanitizer report.
    for (int row = 0; row < font.cellHeight; ++row)
      for (int column = 0; column < g.width; ++column) (void)font.ink(g, column, row);
  }
  // Every character, printable or not, must be drawable and measurable.
  for (int c = 0; c < 256; ++c) (void)font.glyph(static_cast<char>(c));
  (void)font.textWidth("THEY  SHALL  HAVE  BEEN  WRITING");
  return true;
}

bool DecodesXSettings(const std::uint8_t* data, std::size_t size) {
  // Any other program on the display writes these bytes: every name is looked for,
  // the one asked, a missing one, an empty one.
  const std::optional<int> scaling = XSettingsInteger(data, size, "Gdk/WindowScalingFactor");
  (void)XSettingsInteger(data, size, "Xft/DPI");
  (void)XSettingsInteger(data, size, "");
  // Fewer bytes can only lose the setting, never find another value for it.
  if (scaling && size > 0) {
    // The size > 0 test above keeps size - 1 from wrapping. If the full data gives 2, the shorter
    // data may give 2 or nothing, but 1 aborts.
    const std::optional<int> shorter = XSettingsInteger(data, size - 1, "Gdk/WindowScalingFactor");
    Require(!shorter || *shorter == *scaling, "a shorter property gave another value");
  }
  return scaling.has_value();
}

bool DecodesArtSet(const std::uint8_t* data, std::size_t size) {
  // The bytes a page fetched (art-Nx.bin): a server or a cache may hand back anything.
  ArtSetFiles files;
  // The input is copied into a vector for the reader, so the range checks below measure against
  // files.bytes, not against data.
  if (!ReadArtSet(std::vector<unsigned char>(data, data + size), &files)) {
    Require(files.bytes.empty() && files.bitmaps.empty() && files.cursors.empty() && files.fonts.empty(),
            "a refused art set kept something");
    return false;
  }
  Require(files.fonts.size() == 1, "an art set without its one font");
  Require(files.bytes.size() == size, "an art set's bytes are not the file's");
  const unsigned char* begin = files.bytes.data();
  const unsigned char* end = begin + files.bytes.size();
  for (const auto* list : {&files.bitmaps, &files.cursors, &files.fonts})
    for (const EmbeddedFile& file : *list) {
      // Compares the size with the bytes left instead of forming data + size, which could
      // overflow: at offset 90 of 100 bytes, size 10 passes and 11 aborts.
      Require(file.data >= begin && file.size <= static_cast<std::size_t>(end - file.data),
              "an art set's file lies outside its bytes");
      // What the program does next with each: decode it.
      if (list == &files.bitmaps) (void)DecodesBmp(file.data, file.size);
      if (list == &files.cursors) (void)DecodesCursor(file.data, file.size);
      if (list == &files.fonts) (void)DecodesDialogFont(file.data, file.size);
    }
  // True speaks for the container only: an inner file that its decoder refuses does not change the
  // answer, though a broken check inside it still aborts.
  return true;
}

void FuzzBmp(const std::uint8_t* data, std::size_t size) { (void)DecodesBmp(data, size); }
void FuzzCursor(const std::uint8_t* data, std::size_t size) { (void)DecodesCursor(data, size); }
void FuzzIcon(const std::uint8_t* data, std::size_t size) { (void)DecodesIcon(data, size); }
void FuzzDialogFont(const std::uint8_t* data, std::size_t size) { (void)DecodesDialogFont(data, size); }
void FuzzXSettings(const std::uint8_t* data, std::size_t size) { (void)DecodesXSettings(data, size); }
void FuzzArtSet(const std::uint8_t* data, std::size_t size) { (void)DecodesArtSet(data, size); }
