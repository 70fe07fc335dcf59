// The committed dialog font: its shape and the decoder's checks. The fit of the row
// texts in their labels is checked with the windows (tests/tutor/layout_fit_test.cpp).
#include "win32/dialog_font.h"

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

#include "win32/embedded_files.h"

using namespace j3;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes CommittedFont() {
  EXPECT_EQ(kDialogFontFilesEnd - kDialogFontFiles, 1) << "embedded font files";
  return Bytes(kDialogFontFiles[0].data, kDialogFontFiles[0].data + kDialogFontFiles[0].size);
}

// ---- The committed font ---------------------------------------------------------

TEST(DialogFont, CommittedFontHasTheDialogCellAndAverageWidth) {
  const DialogFont& font = TheDialogFont();
  EXPECT_EQ(font.cellHeight, 13);
  EXPECT_EQ(font.firstChar, 32);
  // 95 characters from 32 on end at 126, '~'. The lookups further down rely on this: 127 lies just
  // past the range and the tab, 9, before it.
  ASSERT_EQ(font.glyphs.size(), 95u);

  // With 52 letters the bounds below let the sum of the advances run from 260 to 364 pixels.
  int letters = 0;
  for (char c = 'a'; c <= 'z'; ++c) letters += font.glyph(c).advance;
  for (char c = 'A'; c <= 'Z'; ++c) letters += font.glyph(c).advance;
  const double average = letters / 52.0;
  EXPECT_GE(average, 5.0) << "average letter advance " << average;
  EXPECT_LE(average, 7.0) << "average letter advance " << average;

  // Capitals stand on the baseline: ink in the row above it, none from it down.
  const DialogFont::Glyph& h = font.glyph('H');
  bool above = false, below = false;
  // One pixel in the row above the baseline is enough to pass, while a single one at or below it
  // fails the test.
  for (int x = 0; x < h.width; ++x) {
    above = above || font.ink(h, x, font.baseline - 1);
    for (int y = font.baseline; y < font.cellHeight; ++y) below = below || font.ink(h, x, y);
  }
  EXPECT_TRUE(above) << "'H' has no ink in row " << font.baseline - 1;
  EXPECT_FALSE(below) << "'H' has ink at or below the baseline row " << font.baseline;

  // The loop covers the advance, not the glyph's width, because the advance is the room a blank
  // takes in a line. A blank may have no columns at all, and ink() answers false past the width.
  const DialogFont::Glyph& blank = font.glyph(' ');
  for (int y = 0; y < font.cellHeight; ++y)
    for (int x = 0; x < blank.advance; ++x) EXPECT_FALSE(font.ink(blank, x, y)) << "blank ink at " << x << ", " << y;
  // Addresses are compared, so both characters must lead to the blank's own glyph and not to an
  // equal copy.
  EXPECT_EQ(&font.glyph('\x7f'), &blank) << "a character past '~' is drawn as the blank";
  EXPECT_EQ(&font.glyph('\t'), &blank) << "a control character is drawn as the blank";
}

// The font drawn for each larger set: n times the cell and the baseline, and letters n
// times as wide on average, within a tenth. (That every sentence fits its label at each
// set is the layout's test, tests/tutor/layout_fit_test.cpp.)
class DialogFontSet : public ::testing::TestWithParam<int> {};

TEST_P(DialogFontSet, IsTheOneTimesFontNTimesAsLarge) {
  const int n = GetParam();
  const DialogFont& once = TheDialogFont();
  const DialogFont& font = DialogFontForSet(n);
  EXPECT_EQ(font.cellHeight, 13 * n);
  EXPECT_EQ(font.baseline, once.baseline * n);
  ASSERT_EQ(font.glyphs.size(), once.glyphs.size());
  int letters = 0, onceLetters = 0;
  for (char c = 'A'; c <= 'Z'; ++c) {
    letters += font.glyph(c).advance;
    onceLetters += once.glyph(c).advance;
  }
  EXPECT_NEAR(static_cast<double>(letters) / onceLetters, n, 0.1 * n) << "capital advances";

  // Capitals N times as tall as at 1x, and the small letters within a row of it (their
  // hinting rounds apart): a text N times as large reads as large as the 1x one enlarged.
  const auto inkRows = [](const DialogFont& f, char c) {
    const DialogFont::Glyph& g = f.glyph(c);
    int first = -1, last = -1;
    for (int y = 0; y < f.cellHeight; ++y)
      for (int x = 0; x < g.width; ++x)
        if (f.ink(g, x, y)) {
          if (first < 0) first = y;
          last = y;
        }
    return first < 0 ? 0 : last - first + 1;
  };
  for (char c : {'H', 'E', 'T'}) EXPECT_EQ(inkRows(font, c), n * inkRows(once, c)) << "rows of '" << c << "'";
  for (char c : {'x', 'o'}) EXPECT_NEAR(inkRows(font, c), n * inkRows(once, c), 1) << "rows of '" << c << "'";
}

INSTANTIATE_TEST_SUITE_P(Sets, DialogFontSet, ::testing::Values(2, 3, 4),
                         [](const auto& param) { return std::to_string(param.param) + "x"; });

// ---- Decoding -------------------------------------------------------------------

// Cell 3, baseline 2, the blank and '!' with a 9-column glyph (two bytes a row).
Bytes TinyFont() {
  // Bytes 0 to 7 are the magic with its closing zero, then come cell height, baseline, first
  // character and count at 8 to 11, an advance and a width per character from 12, and the bitmaps
  // from 16. The top bit of a byte is its leftmost column: 0x41 is 01000001, columns 1 and 7. The
  // damage done in the malformed cases depends on these offsets.
  return {'J',  '3',  'F', 'O', 'N', 'T', '1', 0, 3, 2, 32, 2, 4, 0,  // blank: advance 4, no columns
          10,   9,                                                    // '!': advance 10, 9 columns
          0x80, 0x80,                                                 // row 0: columns 0 and 8
          0x41, 0x00,                                                 // row 1: columns 1 and 7
          0xFF, 0x80};                                                // row 2: columns 0..8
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
  // Column 9 falls in the unused bits that fill up the second byte, and row 3 would begin right
  // behind the six bitmap bytes, so ink() has to check the range before it looks at the data.
  EXPECT_FALSE(font.ink(g, 9, 0)) << "column past the glyph's width";
  EXPECT_FALSE(font.ink(g, 0, 3)) << "row past the cell";
  // A width is the sum of advances: '!' adds 10, not its 9 columns.
  EXPECT_EQ(font.textWidth("! !A"), 10 + 4 + 10 + 4) << "'A' is outside the font and counts as the blank";
}

// One way to spoil a well-formed font: damage edits a fresh TinyFont in place, and name labels the
// failure message.
struct Malformed {
  const char* name;
  std::function<void(Bytes&)> damage;
};

// Decodes an exact-size copy, so any read past the input is a read past the allocation.
bool DecodeExact(const Bytes& bytes, DialogFont* font) {
  // A vector shortened by resize or pop_back keeps its capacity, so a read past its end could go
  // unnoticed there. Empty input still gets one allocated byte, but the decoder is told size 0.
  const auto data = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
  std::copy(bytes.begin(), bytes.end(), data.get());
  return DecodeDialogFont(data.get(), bytes.size(), font);
}

TEST(DialogFont, RejectsMalformedInputAndLeavesTheFontUntouched) {
  // Some of the sums: a header is 12 bytes, so 11 is one short; 255 characters from 32 on would
  // end at 286; starting at 33 leaves the blank, 32, out; a width of 17 needs three bytes a row, 9
  // in all, where 6 remain.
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
      {"blank past the range",
       [](Bytes& b) {
         // One character from 31 on: the range ends just before the blank.
         b[10] = 31;
         b[11] = 1;
       }},
      {"width too large for the remaining bytes", [](Bytes& b) { b[15] = 17; }},
      {"metrics cut short", [](Bytes& b) { b.resize(15); }},
      {"bitmap cut short by one byte", [](Bytes& b) { b.pop_back(); }},
      {"trailing byte", [](Bytes& b) { b.push_back(0); }},
  };
  for (const Malformed& c : cases) {
    Bytes bytes = TinyFont();
    c.damage(bytes);
    DialogFont font;
    // TinyFont's own height is 3, so 99 surviving, together with the empty glyph list, shows that
    // a failed decode wrote nothing to the font.
    font.cellHeight = 99;
    EXPECT_FALSE(DecodeExact(bytes, &font)) << c.name;
    EXPECT_EQ(font.cellHeight, 99) << c.name << ": the font was changed";
    EXPECT_TRUE(font.glyphs.empty()) << c.name << ": the font was changed";
  }
}

TEST(DialogFont, RejectsEveryTruncationOfTheCommittedFont) {
  const Bytes whole = CommittedFont();
  DialogFont font;
  // The full length must decode first; otherwise the rejections below could have a cause other
  // than the missing bytes.
  ASSERT_TRUE(DecodeExact(whole, &font)) << "the whole file";
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    DialogFont cut;
    EXPECT_FALSE(DecodeExact(prefix, &cut)) << "the first " << size << " of " << whole.size() << " bytes";
  }
}

// ---- Regeneration -----------------------------------------------------------------

#ifdef J3_DIALOG_FONT_TOOL
Bytes ReadFile(const std::string& path) {
  // A file that cannot be opened gives an empty vector. The test below checks the committed file
  // for that, and the comparison of sizes then catches an empty generated one.
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every size: 1x is dialog.fnt, n times as large dialog-Nx.fnt beside it.
TEST(DialogFont, GeneratorReproducesTheCommittedFileOfEverySize) {
  char folder[] = "/tmp/j3-dialog-font-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  for (int n = 1; n <= 4; ++n) {
    const std::string out = std::string(folder) + "/dialog.fnt";
    const std::string command =
        std::string("'") + J3_DIALOG_FONT_TOOL + "' --scale " + std::to_string(n) + " '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Bytes generated = ReadFile(out);
    const std::string committedPath = n == 1 ? std::string(J3_FONT_DIR) + "/dialog.fnt"
                                             : std::string(J3_FONT_DIR) + "/dialog-" + std::to_string(n) + "x.fnt";
    const Bytes committed = ReadFile(committedPath);
    std::remove(out.c_str());
    ASSERT_FALSE(committed.empty()) << "cannot read " << committedPath;
    ASSERT_EQ(generated.size(), committed.size()) << committedPath << ": generated and committed sizes";
    const auto diff = std::mismatch(generated.begin(), generated.end(), committed.begin());
    EXPECT_TRUE(diff.first == generated.end())
        << committedPath << ": first differing byte at offset " << (diff.first - generated.begin());
  }
  std::remove(folder);
}
#endif

}  // namespace
