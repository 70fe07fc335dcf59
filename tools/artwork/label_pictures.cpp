// The English faces (tense words, menu, About) and the logo: letters drawn from a
// mask, with coloured bands grown around it one pixel at a time.
#include <array>
#include <string_view>

#include "content/tense_labels.h"
#include "tools/artwork/pictures.h"

namespace artwork {
namespace {

// ---- Tense words ----------------------------------------------------------------

constexpr int kLabelWidth = 89;
constexpr int kLabelHeight = 18;
// Each word is fitted to the box its TenseLabelWidth gives it, so the long word
// continuous is drawn narrower than the others.
constexpr std::array<std::string_view, 6> kTenseWords = {"Simple", "Present",    "Past",
                                                         "Future", "continuous", "perfect"};

// Every place below is given at 1x; a set n times as large has each row, column and
// band n times over: rows top..bottom at 1x are rows n * top .. n * (bottom + 1) - 1.
TextStyle Plain(int n) {
  TextStyle style;
  style.grid = n;
  return style;
}

TextStyle Rows(const Font& font, std::string_view text, TextStyle style, int top, int bottom, int n) {
  style.grid = n;
  return StyleForRows(font, text, style, top * n, (bottom + 1) * n - 1);
}

// Letters whose bands grow around whole strokes: a pixel hanging on a stroke would
// stand walled in by its band and dent the outline beside it.
TextStyle WholeStrokes(int n) {
  TextStyle style = Plain(n);
  style.whole_strokes = true;
  return style;
}

// Strokes with a 1-pixel outline: the mask of the strokes alone, capitals in rows 2
// to 13 so that with the outline they fill rows 1 to 14. Each letter keeps its own
// outline, so no two letters' strokes may touch.
TextStyle TenseWordStyle(const Font& bold, int n) {
  TextStyle style = Rows(bold, "E", WholeStrokes(n), 2, 13, n);
  style.letters_apart = true;
  return style;
}

// Descenders stop at row 16, so that their outline ends on the picture's last row.
Mask ClipBelow(Mask mask, int last_row) {
  for (int y = last_row + 1; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) mask.on[static_cast<std::size_t>(y * mask.width + x)] = 0;
  return mask;
}

Picture Outlined(const Mask& strokes, Colour face, int n) { return Banded(strokes, {face, kRed}, kWhite, n); }

// ---- Menu faces -----------------------------------------------------------------

constexpr int kMenuWidth = 121;
constexpr int kMenuHeight = 24;
constexpr int kMenuInkStart = 6;
constexpr std::array<std::string_view, 4> kMenuWords = {"Active Voice", "Passive Voice", "Exit", "About"};
// The menu buttons are narrower than their pictures, and a lit face reaches three
// columns past the normal letters: both must end inside the button.
constexpr std::array<int, 4> kMenuButtonWidth = {98, 113, 38, 60};
constexpr int kLitBands = 3;

// ---- About and logo -------------------------------------------------------------

constexpr int kAboutWidth = 132;
constexpr int kAboutHeight = 37;
constexpr int kLogoWidth = 180;
constexpr int kLogoHeight = 99;
// The main menu's grey frame crosses the logo at its columns 0 and 176: keep the ink between.
constexpr int kLogoFramedWidth = 176;

// Who made the program and what it is: the program's own name and purpose.
constexpr std::string_view kMakerName = "J3-Tense";
constexpr std::string_view kMakerCity = "for Tamil readers";
// One line across two pictures, read side by side.
constexpr std::string_view kLineFirstHalf = "English tenses of";
constexpr std::string_view kLineSecondHalf = "the verb WRITE";
// The first half ends a word space before the second half begins.
constexpr int kFirstHalfEnd = 128;
// The product's name, Tense, in Tamil script.
constexpr std::string_view kTamilName = "டென்ஸ்";

// The text centred within the first `span` columns of a width x height mask.
Mask Centred(const Font& font, std::string_view text, const TextStyle& style, int width, int height, int span) {
  const Mask at_zero = PlaceText(font, text, style, 0, width, height);
  const InkBox box = InkBounds(at_zero);
  return Shift(at_zero, (span - box.right) / 2, 0);
}

Mask Centred(const Font& font, std::string_view text, const TextStyle& style, int width, int height) {
  return Centred(font, text, style, width, height, width);
}

}  // namespace

std::vector<Picture> DrawTenseLabels(const Fonts& fonts, FitLog& log, int n) {
  const TextStyle style = TenseWordStyle(fonts.sans_bold, n);
  const int width = kLabelWidth * n, height = kLabelHeight * n;
  std::vector<Picture> pictures;
  for (std::size_t w = 0; w < kTenseWords.size(); ++w) {
    // The ink, outline included, runs from column 2 up to the width less 4.
    const int ink_right = TenseLabelWidth[2 * w] - 4;
    Fitted fitted = FitWord(fonts.sans_bold, kTenseWords[w], style, 3 * n, (ink_right - 1) * n, width, height);
    log.Add(fitted);
    const Mask strokes = ClipBelow(fitted.mask, (kLabelHeight - 1) * n - 1);
    pictures.push_back(Outlined(strokes, kLightGrey, n));
    pictures.push_back(Outlined(strokes, kYellow, n));
  }
  pictures.emplace_back(width, height, kWhite);

  // Exit: thin letters in rows 3 to 12 from column 1; lit, bold letters in the same
  // rows with two bands around them, so the lit face covers the normal one.
  const TextStyle thin = Rows(fonts.sans, "Exit", Plain(n), 3, 12, n);
  Picture normal(width, height, kWhite);
  normal.Paint(PlaceText(fonts.sans, "Exit", thin, n, width, height), kBlue);
  pictures.push_back(normal);
  TextStyle bold = Rows(fonts.sans_bold, "Exit", WholeStrokes(n), 3, 12, n);
  // At one pixel the bands of E and x came close without meeting, leaving a piece of
  // outline inside the band; at 1.35 the outline runs between the letters out to the
  // edge, and the t keeps its top and a straight side, which wider spacing costs it.
  bold.tracking = 1.35 * n;
  pictures.push_back(
      Banded(PlaceText(fonts.sans_bold, "Exit", bold, 3 * n, width, height), {kBlue, kYellow, kRed}, kWhite, n));
  return pictures;
}

std::vector<Picture> DrawMenuFaces(const Fonts& fonts, FitLog& log, int n) {
  const int width = kMenuWidth * n, height = kMenuHeight * n;
  std::vector<Picture> pictures;
  for (std::size_t k = 0; k < kMenuWords.size(); ++k) {
    const std::string_view word = kMenuWords[k];
    // Exit sits one row lower than the other words.
    const int shift = word == "Exit" ? 1 : 0;
    const TextStyle regular = Rows(fonts.sans, word, Plain(n), 6 + shift, 17 + shift, n);
    Mask letters = PlaceText(fonts.sans, word, regular, kMenuInkStart * n, width, height);
    const int rightmost = (kMenuButtonWidth[k] - kLitBands) * n;
    if (InkBounds(letters).right > rightmost) {
      const Fitted narrowed = FitWord(fonts.sans, word, regular, kMenuInkStart * n, rightmost, width, height);
      log.Add(narrowed);
      letters = narrowed.mask;
    }
    Picture normal(width, height, kWhite);
    normal.Paint(letters, kBlue);
    pictures.push_back(normal);

    // The lit core spans the normal letters, so its three bands cover them.
    const InkBox box = InkBounds(letters);
    const TextStyle bold = Rows(fonts.sans_bold, word, Plain(n), 3 + shift, 14 + shift, n);
    const Fitted core = FitWord(fonts.sans_bold, word, bold, box.left, box.right, width, height);
    log.Add(core);
    pictures.push_back(Banded(core.mask, {kBlue, kYellow, kBrightGreen, kRed}, kWhite, n));
  }
  return pictures;
}

std::vector<Picture> DrawAboutPictures(const Fonts& fonts, FitLog& log, int n) {
  const int width = kAboutWidth * n, height = kAboutHeight * n;
  std::vector<Picture> pictures;
  Picture maker(width, height, kWhite);
  const TextStyle name = Rows(fonts.sans_bold, kMakerName, Plain(n), 3, 16, n);
  maker.Paint(Centred(fonts.sans_bold, kMakerName, name, width, height), kRed);
  const TextStyle city = Rows(fonts.sans, kMakerCity, Plain(n), 22, 31, n);
  maker.Paint(Centred(fonts.sans, kMakerCity, city, width, height), kTeal);
  pictures.push_back(maker);

  // Both halves share one baseline and one scale, so they read as one line.
  const TextStyle line = Rows(fonts.sans_bold, "WRITE", Plain(n), 12, 21, n);
  const Fitted first = FitWord(fonts.sans_bold, kLineFirstHalf, line, 13 * n, kFirstHalfEnd * n, width, height);
  log.Add(first);
  Picture left(width, height, kWhite);
  left.Paint(first.mask, kBlue);
  pictures.push_back(left);
  TextStyle second = line;
  second.x_scale = first.x_scale;
  Picture right(width, height, kWhite);
  right.Paint(PlaceText(fonts.sans_bold, kLineSecondHalf, second, 3 * n, width, height), kBlue);
  pictures.push_back(right);

  // OK: bold letters in rows 5 to 16; lit, the same letters with two bands (rows 3 to 18).
  const TextStyle ok = Rows(fonts.sans_bold, "OK", Plain(n), 5, 16, n);
  const Mask letters = PlaceText(fonts.sans_bold, "OK", ok, 8 * n, width, height);
  Picture normal(width, height, kWhite);
  normal.Paint(letters, kBlue);
  pictures.push_back(normal);
  pictures.push_back(Banded(letters, {kBlue, kYellow, kRed}, kWhite, n));
  return pictures;
}

Picture DrawLogo(const Fonts& fonts, int n) {
  const int width = kLogoWidth * n, height = kLogoHeight * n, framed = kLogoFramedWidth * n;
  // Each text in its half with room for its two-pixel outline.
  const TextStyle brand = StyleForBox(fonts.sans_bold, "J3", Plain(n), 3 * n, framed - 6 * n, 41 * n);
  const Mask j3 = Centred(fonts.sans_bold, "J3", brand, width, height, framed);
  const TextStyle name = StyleForBox(fonts.tamil_bold, kTamilName, Plain(n), 52 * n, framed - 10 * n, 44 * n);
  const Mask tamil = Centred(fonts.tamil_bold, kTamilName, name, width, height, framed);
  Picture logo = Banded(j3, {kYellow, kRed, kRed}, kWhite, n);
  const Picture lower = Banded(tamil, {kYellow, kBlue, kBlue}, kWhite, n);
  for (std::size_t i = 0; i < logo.pixels.size(); ++i)
    if (lower.pixels[i] != kWhite) logo.pixels[i] = lower.pixels[i];
  return logo;
}

}  // namespace artwork
