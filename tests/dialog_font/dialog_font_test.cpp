// The committed dialog font: its shape, the decoder's checks, and the fit of every
// row text and blank string in the tense windows' labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win32/dialog_font.h"
#include "win32/module.h"

using namespace j3;

extern const j3::EmbeddedFile kDialogFontFiles[];
extern const std::size_t kDialogFontFilesCount;

namespace {

using Bytes = std::vector<std::uint8_t>;

// clang-format off
// Row texts by tense (rows) and person (columns I/ME .. THEY/THEM).
constexpr std::array<std::array<std::string_view, 7>, 12> kActiveTexts = {{
    // 0 Simple Present
    {{"I  WRITE", "IT  WRITES", "HE  WRITES", "SHE  WRITES", "WE  WRITE", "YOU  WRITE", "THEY  WRITE"}},
    // 1 Present continuous
    {{"I  AM  WRITING", "IT  IS  WRITING", "HE  IS  WRITING", "SHE  IS  WRITING", "WE  ARE  WRITING",
      "YOU  ARE  WRITING", "THEY  ARE  WRITING"}},
    // 2 Present perfect
    {{"I  HAVE  WRITTEN", "IT  HAS  WRITTEN", "HE  HAS  WRITTEN", "SHE  HAS  WRITTEN", "WE  HAVE  WRITTEN",
      "YOU  HAVE  WRITTEN", "THEY  HAVE  WRITTEN"}},
    // 3 Present perfect continuous
    {{"I  HAVE  BEEN  WRITING", "IT  HAS  BEEN  WRITING", "HE  HAS  BEEN  WRITING", "SHE  HAS  BEEN  WRITING",
      "WE  HAVE  BEEN  WRITING", "YOU  HAVE  BEEN  WRITING", "THEY  HAVE  BEEN  WRITING"}},
    // 4 Simple Past
    {{"I  WROTE", "IT  WROTE", "HE  WROTE", "SHE  WROTE", "WE  WROTE", "YOU  WROTE", "THEY  WROTE"}},
    // 5 Past continuous
    {{"I  WAS  WRITING", "IT  WAS  WRITING", "HE  WAS  WRITING", "SHE  WAS  WRITING", "WE  WERE  WRITING",
      "YOU  WERE  WRITING", "THEY  WERE  WRITING"}},
    // 6 Past perfect
    {{"I  HAD  WRITTEN", "IT  HAD  WRITTEN", "HE  HAD  WRITTEN", "SHE  HAD  WRITTEN", "WE  HAD  WRITTEN",
      "YOU  HAD  WRITTEN", "THEY  HAD  WRITTEN"}},
    // 7 Past perfect continuous
    {{"I  HAD  BEEN  WRITING", "IT  HAD  BEEN  WRITING", "HE  HAD  BEEN  WRITING", "SHE  HAD  BEEN  WRITING",
      "WE  HAD  BEEN  WRITING", "YOU  HAD  BEEN  WRITING", "THEY  HAD  BEEN  WRITING"}},
    // 8 Simple Future
    {{"I  SHALL  WRITE", "IT  WILL  WRITE", "HE  WILL  WRITE", "SHE  WILL  WRITE", "WE  SHALL  WRITE",
      "YOU  WILL  WRITE", "THEY  WILL  WRITE"}},
    // 9 Future continuous
    {{"I  SHALL  BE  WRITING", "IT  WILL  BE  WRITING", "HE  WILL  BE  WRITING", "SHE  WILL  BE  WRITING",
      "WE  SHALL  BE  WRITING", "YOU  WILL  BE  WRITING", "THEY  WILL  BE  WRITING"}},
    // 10 Future perfect
    {{"I  SHALL  HAVE  WRITTEN", "IT  WILL  HAVE  WRITTEN", "HE  WILL  HAVE  WRITTEN",
      "SHE  WILL  HAVE  WRITTEN", "WE  SHALL  HAVE  WRITTEN", "YOU  WILL  HAVE  WRITTEN",
      "THEY  WILL  HAVE  WRITTEN"}},
    // 11 Future perfect continuous
    {{"I  SHALL  HAVE  BEEN  WRITING", "IT  WILL  HAVE  BEEN  WRITING", "HE  WILL  HAVE  BEEN  WRITING",
      "SHE  WILL  HAVE  BEEN  WRITING", "WE  SHALL  HAVE  BEEN  WRITING", "YOU  WILL  HAVE  BEEN  WRITING",
      "THEY  WILL  HAVE  BEEN  WRITING"}},
}};
constexpr std::array<std::array<std::string_view, 7>, 8> kPassiveTexts = {{
    // 0 Simple Present
    {{"BOOK  IS  WRITTEN  BY  ME", "BOOK  IS  WRITTEN  BY  IT", "BOOK  IS  WRITTEN  BY  HIM",
      "BOOK  IS  WRITTEN  BY  HER", "BOOK  IS  WRITTEN  BY  US", "BOOK  IS  WRITTEN  BY  YOU",
      "BOOK  IS  WRITTEN  BY  THEM"}},
    // 1 Present continuous
    {{"BOOK  IS  BEING  WRITTEN  BY  ME", "BOOK  IS  BEING  WRITTEN  BY  IT",
      "BOOK  IS  BEING  WRITTEN  BY  HIM", "BOOK  IS  BEING  WRITTEN  BY  HER",
      "BOOK  IS  BEING  WRITTEN  BY  US", "BOOK  IS  BEING  WRITTEN  BY  YOU",
      "BOOK  IS  BEING  WRITTEN  BY  THEM"}},
    // 2 Present perfect
    {{"BOOK  HAS  BEEN  WRITTEN  BY  ME", "BOOK  HAS  BEEN  WRITTEN  BY  IT",
      "BOOK  HAS  BEEN  WRITTEN  BY  HIM", "BOOK  HAS  BEEN  WRITTEN  BY  HER",
      "BOOK  HAS  BEEN  WRITTEN  BY  US", "BOOK  HAS  BEEN  WRITTEN  BY  YOU",
      "BOOK  HAS  BEEN  WRITTEN  BY  THEM"}},
    // 3 Simple Past
    {{"BOOK  WAS  WRITTEN  BY  ME", "BOOK  WAS  WRITTEN  BY  IT", "BOOK  WAS  WRITTEN  BY  HIM",
      "BOOK  WAS  WRITTEN  BY  HER", "BOOK  WAS  WRITTEN  BY  US", "BOOK  WAS  WRITTEN  BY  YOU",
      "BOOK  WAS  WRITTEN  BY  THEM"}},
    // 4 Past continuous
    {{"BOOK  WAS  BEING  WRITTEN  BY  ME", "BOOK  WAS  BEING  WRITTEN  BY  IT",
      "BOOK  WAS  BEING  WRITTEN  BY  HIM", "BOOK  WAS  BEING  WRITTEN  BY  HER",
      "BOOK  WAS  BEING  WRITTEN  BY  US", "BOOK  WAS  BEING  WRITTEN  BY  YOU",
      "BOOK  WAS  BEING  WRITTEN  BY  THEM"}},
    // 5 Past perfect
    {{"BOOK  HAD  BEEN  WRITTEN  BY  ME", "BOOK  HAD  BEEN  WRITTEN  BY  IT",
      "BOOK  HAD  BEEN  WRITTEN  BY  HIM", "BOOK  HAD  BEEN  WRITTEN  BY  HER",
      "BOOK  HAD  BEEN  WRITTEN  BY  US", "BOOK  HAD  BEEN  WRITTEN  BY  YOU",
      "BOOK  HAD  BEEN  WRITTEN  BY  THEM"}},
    // 6 Simple Future
    {{"BOOK  SHALL  BE  WRITTEN  BY  ME", "BOOK  WILL  BE  WRITTEN  BY  IT",
      "BOOK  WILL  BE  WRITTEN  BY  HIM", "BOOK  WILL  BE  WRITTEN  BY  HER",
      "BOOK  WILL  BE  WRITTEN  BY  US", "BOOK  WILL  BE  WRITTEN  BY  YOU",
      "BOOK  WILL  BE  WRITTEN  BY  THEM"}},
    // 7 Future perfect
    {{"BOOK  SHALL  HAVE  BEEN  WRITTEN  BY  ME", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  IT",
      "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  HIM", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  HER",
      "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  US", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  YOU",
      "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM"}},
}};
// clang-format on

// Widths in dialog units of the labels 601..607, the same in both windows; row r is person r.
constexpr std::array<int, 7> kLabelUnits = {192, 182, 167, 177, 157, 157, 177};
constexpr int kActiveBlanks = 65;
constexpr int kPassiveBlanks = 86;

// Dialog units to pixels: MulDiv(units, 3, 2), rounding half away from zero.
int LabelPixels(int units) { return (units * 3 + 1) / 2; }

Bytes CommittedFont() {
  EXPECT_EQ(kDialogFontFilesCount, 1u) << "embedded font files";
  return Bytes(kDialogFontFiles[0].data, kDialogFontFiles[0].data + kDialogFontFiles[0].size);
}

// ---- The committed font ---------------------------------------------------------

TEST(DialogFont, CommittedFontHasTheDialogCellAndAverageWidth) {
  const DialogFont& font = TheDialogFont();
  EXPECT_EQ(font.cellHeight, 13);
  EXPECT_EQ(font.firstChar, 32);
  ASSERT_EQ(font.glyphs.size(), 95u);

  int letters = 0;
  for (char c = 'a'; c <= 'z'; ++c) letters += font.glyph(c).advance;
  for (char c = 'A'; c <= 'Z'; ++c) letters += font.glyph(c).advance;
  const double average = letters / 52.0;
  EXPECT_GE(average, 5.0) << "average letter advance " << average;
  EXPECT_LE(average, 7.0) << "average letter advance " << average;

  // Capitals stand on the baseline: ink in the row above it, none from it down.
  const DialogFont::Glyph& h = font.glyph('H');
  bool above = false, below = false;
  for (int x = 0; x < h.width; ++x) {
    above = above || font.ink(h, x, font.baseline - 1);
    for (int y = font.baseline; y < font.cellHeight; ++y) below = below || font.ink(h, x, y);
  }
  EXPECT_TRUE(above) << "'H' has no ink in row " << font.baseline - 1;
  EXPECT_FALSE(below) << "'H' has ink at or below the baseline row " << font.baseline;

  const DialogFont::Glyph& blank = font.glyph(' ');
  for (int y = 0; y < font.cellHeight; ++y)
    for (int x = 0; x < blank.advance; ++x) EXPECT_FALSE(font.ink(blank, x, y)) << "blank ink at " << x << ", " << y;
  EXPECT_EQ(&font.glyph('\x7f'), &blank) << "a character past '~' is drawn as the blank";
  EXPECT_EQ(&font.glyph('\t'), &blank) << "a control character is drawn as the blank";
}

// ---- Decoding -------------------------------------------------------------------

// Cell 3, baseline 2, the blank and '!' with a 9-column glyph (two bytes a row).
Bytes TinyFont() {
  return {'J', '3', 'F', 'O', 'N', 'T', '1', 0, 3, 2, 32, 2,
          4, 0,     // blank: advance 4, no columns
          10, 9,    // '!': advance 10, 9 columns
          0x80, 0x80,  // row 0: columns 0 and 8
          0x41, 0x00,  // row 1: columns 1 and 7
          0xFF, 0x80};  // row 2: columns 0..8
}

TEST(DialogFont, DecodesGlyphsBitByBit) {
  const Bytes bytes = TinyFont();
  DialogFont font;
  ASSERT_TRUE(DecodeDialogFont(bytes.data(), bytes.size(), &font));
  EXPECT_EQ(font.cellHeight, 3);
  EXPECT_EQ(font.baseline, 2);
  const DialogFont::Glyph& g = font.glyph('!');
  const std::array<std::string_view, 3> expected = {"#.......#", ".#.....#.", "#########"};
  for (int y = 0; y < 3; ++y) {
    std::string got;
    for (int x = 0; x < 9; ++x) got += font.ink(g, x, y) ? '#' : '.';
    EXPECT_EQ(got, expected[static_cast<std::size_t>(y)]) << "row " << y;
  }
  EXPECT_FALSE(font.ink(g, 9, 0)) << "column past the glyph's width";
  EXPECT_FALSE(font.ink(g, 0, 3)) << "row past the cell";
  EXPECT_EQ(font.textWidth("! !A"), 10 + 4 + 10 + 4) << "'A' is outside the font and counts as the blank";
}

struct Malformed {
  const char* name;
  std::function<void(Bytes&)> damage;
};

// Decodes an exact-size copy, so any read past the input is a read past the allocation.
bool DecodeExact(const Bytes& bytes, DialogFont* font) {
  const auto data = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
  std::copy(bytes.begin(), bytes.end(), data.get());
  return DecodeDialogFont(data.get(), bytes.size(), font);
}

TEST(DialogFont, RejectsMalformedInputAndLeavesTheFontUntouched) {
  const std::vector<Malformed> cases = {
      {"empty input", [](Bytes& b) { b.clear(); }},
      {"short header", [](Bytes& b) { b.resize(11); }},
      {"bad magic", [](Bytes& b) { b[2] = 'f'; }},
      {"unterminated magic", [](Bytes& b) { b[7] = '2'; }},
      {"zero cell height", [](Bytes& b) { b[8] = 0; }},
      {"baseline below the cell", [](Bytes& b) { b[9] = 4; }},
      {"zero characters", [](Bytes& b) { b[11] = 0; }},
      {"count overflow past character 255", [](Bytes& b) { b[11] = 255; }},
      {"count larger than the metrics", [](Bytes& b) { b[11] = 3; }},
      {"blank before the range", [](Bytes& b) { b[10] = 33; }},
      {"blank past the range", [](Bytes& b) { b[10] = 31; b[11] = 1; }},
      {"width too large for the remaining bytes", [](Bytes& b) { b[15] = 17; }},
      {"metrics cut short", [](Bytes& b) { b.resize(15); }},
      {"bitmap cut short by one byte", [](Bytes& b) { b.pop_back(); }},
      {"trailing byte", [](Bytes& b) { b.push_back(0); }},
  };
  for (const Malformed& c : cases) {
    Bytes bytes = TinyFont();
    c.damage(bytes);
    DialogFont font;
    font.cellHeight = 99;
    EXPECT_FALSE(DecodeExact(bytes, &font)) << c.name;
    EXPECT_EQ(font.cellHeight, 99) << c.name << ": the font was changed";
    EXPECT_TRUE(font.glyphs.empty()) << c.name << ": the font was changed";
  }
}

TEST(DialogFont, RejectsEveryTruncationOfTheCommittedFont) {
  const Bytes whole = CommittedFont();
  DialogFont font;
  ASSERT_TRUE(DecodeExact(whole, &font)) << "the whole file";
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    DialogFont cut;
    EXPECT_FALSE(DecodeExact(prefix, &cut)) << "the first " << size << " of " << whole.size() << " bytes";
  }
}

// ---- Fit in the tense windows ------------------------------------------------------

TEST(DialogFont, LabelWidthsRoundHalfAwayFromZero) {
  const std::array<int, 7> expected = {288, 273, 251, 266, 236, 236, 266};
  for (std::size_t r = 0; r < 7; ++r)
    EXPECT_EQ(LabelPixels(kLabelUnits[r]), expected[r]) << "label " << 601 + r << ": " << kLabelUnits[r] << " units";
}

template <std::size_t Tenses>
void ExpectTextsFitAndBlanksCover(const std::array<std::array<std::string_view, 7>, Tenses>& texts, int blanks,
                                  const char* voice) {
  const DialogFont& font = TheDialogFont();
  const int blankWidth = font.textWidth(std::string(static_cast<std::size_t>(blanks), ' '));
  for (std::size_t t = 0; t < Tenses; ++t)
    for (std::size_t p = 0; p < 7; ++p) {
      const std::string_view text = texts[t][p];
      const int label = LabelPixels(kLabelUnits[p]);
      const int width = font.textWidth(text);
      EXPECT_LE(width, label) << voice << " tense " << t << ", person " << p << ": \"" << text << "\" is " << width
                              << " px, its label " << label << " px";
      EXPECT_GE(blankWidth, std::min(width, label))
          << voice << " tense " << t << ", person " << p << ": " << blanks << " blanks are " << blankWidth
          << " px, \"" << text << "\" shows " << std::min(width, label) << " px";
    }
}

TEST(DialogFont, ActiveTextsFitTheirLabelsAndTheBlanksCoverThem) {
  ExpectTextsFitAndBlanksCover(kActiveTexts, kActiveBlanks, "active");
}

TEST(DialogFont, PassiveTextsFitTheirLabelsAndTheBlanksCoverThem) {
  ExpectTextsFitAndBlanksCover(kPassiveTexts, kPassiveBlanks, "passive");
}

// ---- Regeneration -----------------------------------------------------------------

#ifdef J3_DIALOG_FONT_TOOL
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DialogFont, GeneratorReproducesTheCommittedFile) {
  char folder[] = "/tmp/j3-dialog-font-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string out = std::string(folder) + "/dialog.fnt";
  const std::string command = std::string("'") + J3_DIALOG_FONT_TOOL + "' '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Bytes generated = ReadFile(out);
  const Bytes committed = ReadFile(J3_COMMITTED_FONT);
  std::remove(out.c_str());
  std::remove(folder);
  ASSERT_FALSE(committed.empty()) << "cannot read " << J3_COMMITTED_FONT;
  ASSERT_EQ(generated.size(), committed.size()) << "generated and committed sizes";
  const auto diff = std::mismatch(generated.begin(), generated.end(), committed.begin());
  EXPECT_TRUE(diff.first == generated.end()) << "first differing byte at offset " << (diff.first - generated.begin());
}
#endif

}  // namespace
