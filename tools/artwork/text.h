// Text into masks: HarfBuzz shapes a string (Tamil vowel signs move before their
// consonant, conjuncts join), FreeType rasterises each glyph, and the coverage is
// thresholded to one colour, since a 16-colour picture has no room for grey edges.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tools/artwork/raster.h"

namespace artwork {

struct TextStyle {
  double pixel_size = 12;      // em size in pixels
  int baseline = 12;           // the row just below the baseline
  double x_scale = 1.0;        // horizontal scale applied through FreeType's transform
  double embolden = 0;         // extra stroke width in pixels
  int threshold = 128;         // coverage (0..255) from which a pixel is inked
  double tracking = 0;         // extra pixels after each glyph
  bool whole_strokes = false;  // no pixel left hanging on a stroke by one side
  bool letters_apart = false;  // a fit keeps each glyph's ink from touching another's
  int grid = 1;                // the scale of the set being drawn: the searches' margins and ranges grow with it
};

class Font {
 public:
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The text with its pen starting at column `origin` of a width × height mask; with
  // `touching`, also whether the ink of two glyphs meets (8 neighbours).
  Mask Render(std::string_view utf8, const TextStyle& style, int width, int height, int origin,
              bool* touching = nullptr) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A word fitted to its box: ink exactly from column `left` up to (not including)
// column `right`, found by the horizontal scale nearest 1 that gives that width (with
// `letters_apart`, the nearest at which no two glyphs touch, if there is one).
struct Fitted {
  Mask mask;
  double x_scale = 1.0;
  bool exact = false;
};

Fitted FitWord(const Font& font, std::string_view utf8, TextStyle style, int left, int right, int width, int height);

// The text at the style's own scale, moved so that its ink begins at column `left`.
Mask PlaceText(const Font& font, std::string_view utf8, const TextStyle& style, int left, int width, int height);

// The largest pixel size, in steps of 1/20, whose ink fills exactly rows top..bottom,
// with the baseline under row `bottom` or one row higher (for round letters that
// dip below it). Returns the style unchanged if no size fits.
TextStyle StyleForRows(const Font& font, std::string_view utf8, TextStyle style, int top, int bottom);

// The largest pixel size, in steps of 1/20, whose ink fits a box `width` × `height`
// whose top is row `top`, with the baseline chosen to centre the ink in the box.
TextStyle StyleForBox(const Font& font, std::string_view utf8, TextStyle style, int top, int width, int height);

}  // namespace artwork
