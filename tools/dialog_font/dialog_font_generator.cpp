// Renders the dialog font: Liberation Sans Regular, monochrome at 11 pixels, the
// printable ASCII characters in a 13-pixel cell, written in the format read by
// win32/dialog_font.h; with --scale N, the same font drawn N times as large (11N
// pixels wide in a 13N-pixel cell, the baseline N times as low) for a screen at N, each
// glyph advancing N times its 1x advance, so that a text is N times as wide as at 1x
// and fits wherever it fits at 1x (hinting at 11N pixels would widen some), and its
// capitals N times as tall as at 1x: hinted at 11N pixels they round short (15, 23
// and 30 rows where 16, 24 and 32 are N times the 1x 8), so the height is the least
// that gives them N times their rows. The
// output depends only on the font file and FreeType, so running it twice gives the
// same bytes.
//
//   j3-dialog-font [--scale N] OUTPUT.fnt [FONT.ttf]
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// At 1x; a font for scale N has N times each.
constexpr int kPixelSize = 11;
constexpr int kCellHeight = 13;
// Rows 0..9 lie above the baseline, 10..12 below: the font's own ascent and
// descent at 11 pixels, which hold every printable character's ink.
constexpr int kBaseline = 10;
constexpr int kLargestScale = 4;

struct Cell {
  int height = kCellHeight;
  int baseline = kBaseline;
};
constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;

struct Glyph {
  int advance = 0;
  int width = 0;
  std::vector<std::uint8_t> rows;
};

// ---- Rendering ---------------------------------------------------------------

bool BitAt(const FT_Bitmap& bitmap, int x, int y) {
  const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
  return (row[x / 8] >> (7 - x % 8)) & 1;
}

bool RenderGlyph(FT_Face face, int code, const Cell& cell, Glyph* out) {
  if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_TARGET_MONO) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows > 0) return false;

  out->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // Column 0 is the pen position, so a glyph that overhangs to the left ('j', 't')
  // is moved right by its overhang rather than losing ink.
  const int left = slot->bitmap_left < 0 ? 0 : slot->bitmap_left;
  const int top = cell.baseline - slot->bitmap_top;
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);

  // The stored width ends at the rightmost inked column; the blank has none.
  int width = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (BitAt(bitmap, x, y)) {
        if (top + y < 0 || top + y >= cell.height) return false;
        if (left + x + 1 > width) width = left + x + 1;
      }
  out->width = width;
  const int pitch = (width + 7) / 8;
  out->rows.assign(static_cast<std::size_t>(pitch * cell.height), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (BitAt(bitmap, x, y)) {
        const int column = left + x;
        out->rows[static_cast<std::size_t>((top + y) * pitch + column / 8)] |=
            static_cast<std::uint8_t>(0x80 >> (column % 8));
      }
  return out->advance >= 0 && out->advance <= 255 && width <= 255;
}

// The rows of the capital H's ink at the face's size.
int CapitalRows(FT_Face face) {
  if (FT_Load_Char(face, 'H', FT_LOAD_TARGET_MONO | FT_LOAD_RENDER) != 0) return 0;
  return static_cast<int>(face->glyph->bitmap.rows);
}

// Sets the face, at 1x now, to N times as wide and the least height, in 64ths of a
// pixel from 11N up to 12N, whose capitals are N times their 1x rows.
bool SetScaledSize(FT_Face face, int scale) {
  const int wanted = CapitalRows(face) * scale;
  const FT_F26Dot6 width = kPixelSize * scale * 64;
  for (FT_F26Dot6 height = width; height <= (kPixelSize + 1) * scale * 64; ++height) {
    if (FT_Set_Char_Size(face, width, height, 72, 72) != 0) return false;
    if (CapitalRows(face) == wanted) return true;
  }
  return false;
}

// ---- Output ------------------------------------------------------------------

std::vector<std::uint8_t> Encode(const std::vector<Glyph>& glyphs, const Cell& cell) {
  std::vector<std::uint8_t> bytes = {'J', '3', 'F', 'O', 'N', 'T', '1', 0};
  bytes.push_back(static_cast<std::uint8_t>(cell.height));
  bytes.push_back(static_cast<std::uint8_t>(cell.baseline));
  bytes.push_back(kFirstChar);
  bytes.push_back(kCharCount);
  for (const Glyph& g : glyphs) {
    bytes.push_back(static_cast<std::uint8_t>(g.advance));
    bytes.push_back(static_cast<std::uint8_t>(g.width));
  }
  for (const Glyph& g : glyphs) bytes.insert(bytes.end(), g.rows.begin(), g.rows.end());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  int scale = 1;
  if (argc >= 3 && std::string(argv[1]) == "--scale") {
    scale = std::atoi(argv[2]);
    argc -= 2;
    argv += 2;
  }
  if (argc < 2 || argc > 3 || scale < 1 || scale > kLargestScale) {
    std::fprintf(stderr, "usage: j3-dialog-font [--scale 1..%d] OUTPUT.fnt [FONT.ttf]\n", kLargestScale);
    return 2;
  }
  const char* fontPath = argc == 3 ? argv[2] : kDefaultFont;
  const Cell cell{kCellHeight * scale, kBaseline * scale};

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath, 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
    std::fprintf(stderr, "j3-dialog-font: cannot load %s at %d pixels\n", fontPath, kPixelSize * scale);
    return 1;
  }
  if (scale > 1 && !SetScaledSize(face, scale)) {
    std::fprintf(stderr, "j3-dialog-font: no size of %s gives capitals %d times as tall\n", fontPath, scale);
    return 1;
  }
  std::vector<Glyph> glyphs(kCharCount);
  for (int n = 0; n < kCharCount; ++n)
    if (!RenderGlyph(face, kFirstChar + n, cell, &glyphs[static_cast<std::size_t>(n)])) {
      std::fprintf(stderr, "j3-dialog-font: character %d does not fit the %d-pixel cell\n", kFirstChar + n,
                   cell.height);
      return 1;
    }
  if (scale > 1) {
    // The advances of the 1x font, N times over.
    const Cell once;
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    for (int n = 0; n < kCharCount; ++n) {
      Glyph small;
      if (!RenderGlyph(face, kFirstChar + n, once, &small) || small.advance * scale > 255) return 1;
      glyphs[static_cast<std::size_t>(n)].advance = small.advance * scale;
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  const std::vector<std::uint8_t> bytes = Encode(glyphs, cell);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "j3-dialog-font: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
