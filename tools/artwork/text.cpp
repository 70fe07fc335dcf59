/*
 * Turns UTF-8 text into masks: HarfBuzz chooses and places the glyphs, FreeType draws each one,
 * and a threshold on the summed coverage decides which pixels are inked. The fitting functions
 * solve nothing in closed form; they render again and again with a changed width scale, size or
 * baseline and measure the ink. Trials use a grid larger than the target, so results are moved
 * back to the caller's coordinates. Render is const but sets the size on the shared font handles,
 * so calls on one Font must not overlap.
 */
#include "tools/artwork/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace artwork {

struct Font::State {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hb_face = nullptr;
  hb_font_t* hb_font = nullptr;
};

Font::Font(const std::string& path) : state_(std::make_unique<State>()) {
  if (FT_Init_FreeType(&state_->library) != 0 || FT_New_Face(state_->library, path.c_str(), 0, &state_->face) != 0)
    throw std::runtime_error("cannot open font " + path);
  // HarfBuzz reads the same file and the same face index 0 as FreeType, because the glyph numbers
  // it returns are handed to FreeType.
  state_->blob = hb_blob_create_from_file(path.c_str());
  state_->hb_face = hb_face_create(state_->blob, 0);
  state_->hb_font = hb_font_create(state_->hb_face);
}

Font::~Font() {
  hb_font_destroy(state_->hb_font);
  hb_face_destroy(state_->hb_face);
  hb_blob_destroy(state_->blob);
  // The face goes before the library, since FT_Done_FreeType also frees the faces still open in
  // it.
  if (state_->face) FT_Done_Face(state_->face);
  if (state_->library) FT_Done_FreeType(state_->library);
}

namespace {

// Whether two inked pixels that touch (8 neighbours) belong to different glyphs.
bool GlyphsTouch(const Mask& mask, const std::vector<unsigned>& owner) {
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      if (!mask.At(x, y)) continue;
      const unsigned glyph = owner[static_cast<std::size_t>(y * mask.width + x)];
      // Right and the three below are enough: the other four neighbours have already made the same
      // comparison from their side.
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 1}, {0, 1}, {1, 1}})
        if (mask.At(x + dx, y + dy) && owner[static_cast<std::size_t>((y + dy) * mask.width + x + dx)] != glyph)
          return true;
    }
  return false;
}

}  // namespace

Mask Font::Render(std::string_view utf8, const TextStyle& style, int width, int height, int origin,
                  bool* touching) const {
  // Shaping works in 1/64 pixel, unhinted, so the positions do not depend on the scale.
  const int units = static_cast<int>(std::lround(style.pixel_size * 64));
  hb_font_set_scale(state_->hb_font, units, units);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(state_->hb_font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);

  FT_Face face = state_->face;
  // At 72 dots per inch a point is a pixel, so `units` means the same size here as in the HarfBuzz
  // scale.
  FT_Set_Char_Size(face, 0, units, 72, 72);
  std::vector<int> coverage(static_cast<std::size_t>(width * height), 0);
  // Asked whether glyphs touch, each pixel belongs to the glyph that covers the most of it.
  std::vector<unsigned> owner(touching ? coverage.size() : 0, 0);
  std::vector<int> most(owner.size(), 0);
  double pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    const double gx = origin + style.x_scale * (pen + pos[i].x_offset) / 64.0;
    // HarfBuzz offsets point up while rows count down, hence the minus.
    const double gy = style.baseline - pos[i].y_offset / 64.0;
    // Tracking is divided by x_scale because the pen is multiplied by it later: tracking 1 at
    // scale 0.5 adds 128 units, which comes out as 1 pixel again.
    pen += pos[i].x_advance + style.tracking * 64 / style.x_scale;
    const double ix = std::floor(gx), iy = std::floor(gy);
    FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(style.x_scale * 65536)), 0, 0, 0x10000};
    // The whole pixels move the finished bitmap and only the fraction moves the outline.
    // FreeType's y points up, so gy 20.25 gives a delta of -16, a quarter pixel down.
    FT_Vector delta{static_cast<FT_Pos>(std::lround((gx - ix) * 64)), static_cast<FT_Pos>(std::lround((iy - gy) * 64))};
    FT_Set_Transform(face, &matrix, &delta);
    // After shaping, `codepoint` holds a glyph index, not a character.
    if (FT_Load_Glyph(face, info[i].codepoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    // The transform was applied on loading, so the added weight is in real pixels and does not
    // shrink or grow with x_scale.
    if (style.embolden > 0)
      FT_Outline_Embolden(&face->glyph->outline, static_cast<FT_Pos>(std::lround(style.embolden * 64)));
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int left = static_cast<int>(ix) + face->glyph->bitmap_left;
    const int top = static_cast<int>(iy) - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row)
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const int x = left + static_cast<int>(column), y = top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const std::size_t at = static_cast<std::size_t>(y * width + x);
        const int covered = bitmap.buffer[static_cast<std::ptrdiff_t>(row) * bitmap.pitch + column];
        // Coverage adds up across glyphs and may pass 255: two glyphs covering a pixel by 100 each
        // ink it at a threshold of 128.
        coverage[at] += covered;
        if (touching && covered > most[at]) most[at] = covered, owner[at] = i;
      }
  }
  FT_Set_Transform(face, nullptr, nullptr);
  hb_buffer_destroy(buffer);

  Mask mask(width, height);
  for (std::size_t i = 0; i < coverage.size(); ++i) mask.on[i] = coverage[i] >= style.threshold ? 1 : 0;
  if (style.whole_strokes) mask = DropHangingPixels(std::move(mask));
  // Tested after the hanging pixels are dropped, so a speck that is gone cannot count as contact.
  if (touching) *touching = GlyphsTouch(mask, owner);
  return mask;
}

Fitted FitWord(const Font& font, std::string_view utf8, TextStyle style, int left, int right, int width, int height) {
  // Rendered on a wider grid first, so a trial scale that overflows is measured, not clipped.
  const int kMargin = 24 * style.grid;
  const int target = right - left;
  Fitted best;
  int best_cost = 1 << 30;
  for (int step = 0; step <= 800; ++step) {
    // Steps 0, 1, 2, 3 give 0, -1, 1, -2, so scales spread out from 1.0 to 0.8 and 1.2. As only a
    // lower cost replaces the best, a tie keeps the scale tried first, nearest to 1.
    const int signed_step = (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2);
    style.x_scale = 1.0 + 0.0005 * signed_step;
    bool touching = false;
    const Mask trial =
        font.Render(utf8, style, width + 2 * kMargin, height, kMargin, style.letters_apart ? &touching : nullptr);
    const InkBox box = InkBounds(trial);
    const int miss = std::abs((box.right - box.left) - target);
    // The box first: touching letters are taken over a box that is not met.
    const int cost = 2 * miss + (touching ? 1 : 0);
    if (cost < best_cost) {
      best_cost = cost;
      Mask placed(width, height);
      Stamp(placed, trial, left - box.left, 0);
      best = Fitted{placed, style.x_scale, miss == 0};
      if (cost == 0) break;
    }
  }
  return best;
}

Mask PlaceText(const Font& font, std::string_view utf8, const TextStyle& style, int left, int width, int height) {
  const int kMargin = 24 * style.grid;
  const Mask wide = font.Render(utf8, style, width + 2 * kMargin, height, kMargin);
  Mask placed(width, height);
  // Aligns the first inked column with `left`, whatever blank space the font puts before the
  // glyph.
  Stamp(placed, wide, left - InkBounds(wide).left, 0);
  return placed;
}

TextStyle StyleForRows(const Font& font, std::string_view utf8, TextStyle style, int top, int bottom) {
  // Measured on a taller grid, so that a size too large is seen, not clipped at row 0.
  const int kAbove = 40 * style.grid;
  const int height = bottom + 2 * kAbove;
  const int width = (static_cast<int>(utf8.size()) * 64 + 64) * style.grid;
  // A size whose ink spans the rows is never more than three times their count.
  const int largest = std::min(1200 * style.grid, 60 * (bottom - top + 1));
  for (int baseline = bottom + 1; baseline >= bottom; --baseline)
    for (int twentieths = largest; twentieths >= 80; --twentieths) {
      TextStyle trial = style;
      trial.baseline = baseline + kAbove;
      trial.pixel_size = twentieths / 20.0;
      const InkBox box = InkBounds(font.Render(utf8, trial, width, height, 8));
      // `bottom` is the last inked row, while the box ends one past it. The baseline under that
      // row is tried at every size before the one a row higher.
      if (box.top == top + kAbove && box.bottom == bottom + 1 + kAbove) {
        trial.baseline = baseline;
        return trial;
      }
    }
  // No size met both rows, so the caller gets its own size and baseline back.
  return style;
}

TextStyle StyleForBox(const Font& font, std::string_view utf8, TextStyle style, int top, int width, int height) {
  const int kMargin = 200 * style.grid;
  for (int twentieths = 2400 * style.grid; twentieths >= 80; --twentieths) {
    TextStyle trial = style;
    trial.pixel_size = twentieths / 20.0;
    trial.baseline = kMargin;
    const InkBox box = InkBounds(font.Render(utf8, trial, width * 4, 2 * kMargin, kMargin));
    // Sizes run downwards, so the first that passes is the largest that fits.
    if (box.right - box.left > width || box.bottom - box.top > height) continue;
    // Half the spare rows go above the ink, then the ink's height over the baseline is added. With
    // top 10, height 30 and ink 20 high rising 16 above the baseline, it is 10 + 5 + 16 = 31, and
    // the ink fills rows 15 to 34.
    trial.baseline = top + (height - (box.bottom - box.top)) / 2 + (kMargin - box.top);
    return trial;
  }
  return style;
}

}  // namespace artwork
