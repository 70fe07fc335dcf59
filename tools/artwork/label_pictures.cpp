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

// Letters whose bands grow around whole strokes: a pixel hanging on a stroke would
// stand walled in by its band and dent the outline beside it.
TextStyle WholeStrokes() {
  TextStyle style;
  style.whole_strokes = true;
  return style;
}

// Strokes with a 1-pixel outline: the mask of the strokes alone, capitals in rows 2
// to 13 so that with the outline they fill rows 1 to 14. Each letter keeps its own
// outline, so no two letters' strokes may touch.
TextStyle TenseWordStyle(const Font& bold) {
  TextStyle style = StyleForRows(bold, "E", WholeStrokes(), 2, 13);
  style.letters_apart = true;
  return style;
}

// Descenders stop at row 16, so that their outline ends on the picture's last row.
Mask ClipBelow(Mask mask, int last_row) {
  for (int y = last_row + 1; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) mask.on[static_cast<std::size_t>(y * mask.width + x)] = 0;
  return mask;
}

Picture Outlined(const Mask& strokes, Colour face) { return Banded(strokes, {face, kRed}, kWhite); }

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

std::vector<Picture> DrawTenseLabels(const Fonts& fonts, FitLog& log) {
  const TextStyle style = TenseWordStyle(fonts.sans_bold);
  std::vector<Picture> pictures;
  for (std::size_t w = 0; w < kTenseWords.size(); ++w) {
    // The ink, outline included, runs from column 2 up to the width less 4.
    const int ink_right = TenseLabelWidth[2 * w] - 4;
    Fitted fitted = FitWord(fonts.sans_bold, kTenseWords[w], style, 3, ink_right - 1, kLabelWidth, kLabelHeight);
    log.Add(fitted);
    const Mask strokes = ClipBelow(fitted.mask, kLabelHeight - 2);
    pictures.push_back(Outlined(strokes, kLightGrey));
    pictures.push_back(Outlined(strokes, kYellow));
  }
  pictures.emplace_back(kLabelWidth, kLabelHeight, kWhite);

  // Exit: thin letters in rows 3 to 12 from column 1; lit, bold letters in the same
  // rows with two bands around them, so the lit face covers the normal one.
  const TextStyle thin = StyleForRows(fonts.sans, "Exit", TextStyle{}, 3, 12);
  Picture normal(kLabelWidth, kLabelHeight, kWhite);
  normal.Paint(PlaceText(fonts.sans, "Exit", thin, 1, kLabelWidth, kLabelHeight), kBlue);
  pictures.push_back(normal);
  TextStyle bold = StyleForRows(fonts.sans_bold, "Exit", WholeStrokes(), 3, 12);
  // At one pixel the bands of E and x came close without meeting, leaving a piece of
  // outline inside the band; at 1.35 the outline runs between the letters out to the
  // edge, and the t keeps its top and a straight side, which wider spacing costs it.
  bold.tracking = 1.35;
  pictures.push_back(
      Banded(PlaceText(fonts.sans_bold, "Exit", bold, 3, kLabelWidth, kLabelHeight), {kBlue, kYellow, kRed}, kWhite));
  return pictures;
}

std::vector<Picture> DrawMenuFaces(const Fonts& fonts, FitLog& log) {
  std::vector<Picture> pictures;
  for (std::size_t k = 0; k < kMenuWords.size(); ++k) {
    const std::string_view word = kMenuWords[k];
    // Exit sits one row lower than the other words.
    const int shift = word == "Exit" ? 1 : 0;
    const TextStyle regular = StyleForRows(fonts.sans, word, TextStyle{}, 6 + shift, 17 + shift);
    Mask letters = PlaceText(fonts.sans, word, regular, kMenuInkStart, kMenuWidth, kMenuHeight);
    const int rightmost = kMenuButtonWidth[k] - kLitBands;
    if (InkBounds(letters).right > rightmost) {
      const Fitted narrowed = FitWord(fonts.sans, word, regular, kMenuInkStart, rightmost, kMenuWidth, kMenuHeight);
      log.Add(narrowed);
      letters = narrowed.mask;
    }
    Picture normal(kMenuWidth, kMenuHeight, kWhite);
    normal.Paint(letters, kBlue);
    pictures.push_back(normal);

    // The lit core spans the normal letters, so its three bands cover them.
    const InkBox box = InkBounds(letters);
    const TextStyle bold = StyleForRows(fonts.sans_bold, word, TextStyle{}, 3 + shift, 14 + shift);
    const Fitted core = FitWord(fonts.sans_bold, word, bold, box.left, box.right, kMenuWidth, kMenuHeight);
    log.Add(core);
    pictures.push_back(Banded(core.mask, {kBlue, kYellow, kBrightGreen, kRed}, kWhite));
  }
  return pictures;
}

std::vector<Picture> DrawAboutPictures(const Fonts& fonts, FitLog& log) {
  std::vector<Picture> pictures;
  Picture maker(kAboutWidth, kAboutHeight, kWhite);
  const TextStyle name = StyleForRows(fonts.sans_bold, kMakerName, TextStyle{}, 3, 16);
  maker.Paint(Centred(fonts.sans_bold, kMakerName, name, kAboutWidth, kAboutHeight), kRed);
  const TextStyle city = StyleForRows(fonts.sans, kMakerCity, TextStyle{}, 22, 31);
  maker.Paint(Centred(fonts.sans, kMakerCity, city, kAboutWidth, kAboutHeight), kTeal);
  pictures.push_back(maker);

  // Both halves share one baseline and one scale, so they read as one line.
  const TextStyle line = StyleForRows(fonts.sans_bold, "WRITE", TextStyle{}, 12, 21);
  const Fitted first = FitWord(fonts.sans_bold, kLineFirstHalf, line, 13, kFirstHalfEnd, kAboutWidth, kAboutHeight);
  log.Add(first);
  Picture left(kAboutWidth, kAboutHeight, kWhite);
  left.Paint(first.mask, kBlue);
  pictures.push_back(left);
  TextStyle second = line;
  second.x_scale = first.x_scale;
  Picture right(kAboutWidth, kAboutHeight, kWhite);
  right.Paint(PlaceText(fonts.sans_bold, kLineSecondHalf, second, 3, kAboutWidth, kAboutHeight), kBlue);
  pictures.push_back(right);

  // OK: bold letters in rows 5 to 16; lit, the same letters with two bands (rows 3 to 18).
  const TextStyle ok = StyleForRows(fonts.sans_bold, "OK", TextStyle{}, 5, 16);
  const Mask letters = PlaceText(fonts.sans_bold, "OK", ok, 8, kAboutWidth, kAboutHeight);
  Picture normal(kAboutWidth, kAboutHeight, kWhite);
  normal.Paint(letters, kBlue);
  pictures.push_back(normal);
  pictures.push_back(Banded(letters, {kBlue, kYellow, kRed}, kWhite));
  return pictures;
}

Picture DrawLogo(const Fonts& fonts) {
  // Each text in its half with room for its two-pixel outline.
  const TextStyle brand = StyleForBox(fonts.sans_bold, "J3", TextStyle{}, 3, kLogoFramedWidth - 6, 41);
  const Mask j3 = Centred(fonts.sans_bold, "J3", brand, kLogoWidth, kLogoHeight, kLogoFramedWidth);
  const TextStyle name = StyleForBox(fonts.tamil_bold, kTamilName, TextStyle{}, 52, kLogoFramedWidth - 10, 44);
  const Mask tamil = Centred(fonts.tamil_bold, kTamilName, name, kLogoWidth, kLogoHeight, kLogoFramedWidth);
  Picture logo = Banded(j3, {kYellow, kRed, kRed}, kWhite);
  const Picture lower = Banded(tamil, {kYellow, kBlue, kBlue}, kWhite);
  for (std::size_t i = 0; i < logo.pixels.size(); ++i)
    if (lower.pixels[i] != kWhite) logo.pixels[i] = lower.pixels[i];
  return logo;
}

}  // namespace artwork
