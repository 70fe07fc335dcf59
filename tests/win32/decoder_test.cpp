// BMP and CUR decoding: every supported depth decodes to its pixels; malformed and
// truncated files give nothing and read nothing outside their bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win32/test_files.h"
#include "win32/bitmap_decoder.h"
#include "win32/icon_decoder.h"

using namespace j3;

namespace {

// Builds small BMP and CUR files in memory, decodes them and compares each pixel with the function
// that generated it. The failure tests start from a file that is first shown to decode, damage one
// thing in a fresh copy and expect null, then try each shorter prefix of the good file. The last
// test goes through the resource loaders, where a missing or malformed resource must likewise give
// null. Colours are written 0xRRGGBB.
const std::vector<std::uint32_t> kPalette16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                               0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                               0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct DepthCase {
  int bitCount;
  // Empty for 24 and 32 bits, where the stored value is itself the colour.
  std::vector<std::uint32_t> palette;
  // For 1, 4 and 8 bits this is an index into the palette.
  std::function<std::uint32_t(int, int)> value;   // as stored
  std::function<std::uint32_t(int, int)> colour;  // as decoded
};

TEST(BmpDecoder, EveryDepthDecodesTopRowFirst) {
  // Stepping by 3 for each row makes neighbouring rows differ, so a picture decoded upside down
  // fails: (0, 0) has index 0 and (0, 4) has index 12. The modulo keeps the index within the 16
  // colours.
  const auto pattern = [](int x, int y) { return static_cast<std::uint32_t>((x + 3 * y) % 16); };
  const std::vector<DepthCase> cases = {
      {1,
       {0x000000, 0xFFFFFF},
       [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); },
       [](int x, int y) { return (x + y) % 2 != 0 ? 0xFFFFFFu : 0u; }},
      {4, kPalette16, pattern, [&](int x, int y) { return kPalette16[pattern(x, y)]; }},
      {8, kPalette16, pattern, [&](int x, int y) { return kPalette16[pattern(x, y)]; }},
      {24,
       {},
       [](int x, int y) { return static_cast<std::uint32_t>(x * 0x10203 + y * 0x300000); },
       [](int x, int y) { return static_cast<std::uint32_t>(x * 0x10203 + y * 0x300000); }},
      {32,
       {},
       [](int x, int y) { return static_cast<std::uint32_t>(x * 0x10101 + y * 0x20000); },
       [](int x, int y) { return static_cast<std::uint32_t>(x * 0x10101 + y * 0x20000); }},
  };
  for (const DepthCase& c : cases) {
    const int w = 7, h = 5;  // odd sizes exercise the row padding
    // BMP rows are padded to 4 bytes. At width 7 the 1-bit row takes 1 byte and is stored as 4,
    // the 24-bit row takes 21 and is stored as 24, and the 32-bit row takes 28 and needs no
    // padding.
    const Bytes file = MakeBmp(w, h, c.bitCount, c.palette, c.value);
    auto bitmap = DecodeBmp(file.data(), file.size());
    // Stops here on null, because the checks below read through the pointer.
    ASSERT_NE(bitmap, nullptr) << c.bitCount << "-bit";
    ASSERT_EQ(bitmap->width, w);
    ASSERT_EQ(bitmap->height, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(bitmap->at(x, y), c.colour(x, y)) << c.bitCount << "-bit, pixel (" << x << ", " << y << ")";
  }
}

// One named change to a good file, used for both formats. It may shorten the bytes as well as
// overwrite them.
struct Damage {
  const char* name;
  std::function<void(Bytes&)> apply;
};

// Stores the value low byte first, as both formats do: 300 becomes 2C 01 00 00. Four bytes must
// exist from the given position on.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(BmpDecoder, MalformedFilesGiveNothing) {
  // Eight pixels at 8 bits fill a row without padding, so removing the last byte of the file
  // removes a pixel.
  const Bytes good = MakeBmp(8, 4, 8, kPalette16, [](int x, int) { return static_cast<std::uint32_t>(x); });
  ASSERT_NE(DecodeBmp(good.data(), good.size()), nullptr) << "the undamaged file";
  // A 14-byte file header comes first, with the pixel offset at 10. The info header follows: its
  // size at 14, width at 18, height at 22, planes at 26, depth at 28, compression at 30 and
  // colours used at 46. Width and height are signed, so 0xFFFFFFF0 is -16 and 0x80000001 is
  // -2147483647, whose magnitude is as unusable as the huge width.
  const std::vector<Damage> damages = {
      {"wrong magic", [](Bytes& b) { b[0] = 'X'; }},
      {"core header", [](Bytes& b) { Put32(b, 14, 12); }},
      {"header longer than the file", [](Bytes& b) { Put32(b, 14, 100000); }},
      {"two planes", [](Bytes& b) { b[26] = 2; }},
      {"16 bits", [](Bytes& b) { b[28] = 16; }},
      {"run-length compressed", [](Bytes& b) { b[30] = 1; }},
      {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
      {"negative width", [](Bytes& b) { Put32(b, 18, 0xFFFFFFF0u); }},
      {"enormous width", [](Bytes& b) { Put32(b, 18, 0x7FFFFFFFu); }},
      {"zero height", [](Bytes& b) { Put32(b, 22, 0); }},
      {"enormous height", [](Bytes& b) { Put32(b, 22, 0x80000001u); }},
      {"more palette entries than the depth allows", [](Bytes& b) { Put32(b, 46, 300); }},
      {"pixels past the end", [](Bytes& b) { Put32(b, 10, static_cast<std::uint32_t>(b.size())); }},
      {"pixels inside the header", [](Bytes& b) { Put32(b, 10, 20); }},
      {"rows cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
  };
  for (const Damage& d : damages) {
    // Each damage gets its own copy; otherwise a later row could fail because of an earlier one.
    Bytes file = good;
    d.apply(file);
    EXPECT_EQ(DecodeBmp(file.data(), file.size()), nullptr) << d.name;
  }
  // Cuts the file at each possible length, the empty one included, so that headers, palette and
  // pixels are all broken off somewhere.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_EQ(DecodeBmp(good.data(), n), nullptr) << "the first " << n << " bytes";
  // The length claims 100 bytes, so the pointer has to be checked before anything is read.
  EXPECT_EQ(DecodeBmp(nullptr, 100), nullptr) << "no data";
}

TEST(CursorDecoder, MonochromeCursorGivesWhiteBlackTransparentAndItsHotSpot) {
  // The arguments are the size, the hot spot, where the picture is white and where it is
  // transparent. The two areas overlap on purpose in the lower left quarter.
  const Bytes file = MakeCur(
      32, 5, 7, [](int x, int) { return x < 16; }, [](int, int y) { return y >= 16; });
  auto cursor = DecodeCursor(file.data(), file.size());
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->width, 32);
  EXPECT_EQ(cursor->height, 32);
  EXPECT_EQ(cursor->hotX, 5);
  EXPECT_EQ(cursor->hotY, 7);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Transparency is tested first because it wins in the overlap: (3, 20) is 0, (3, 2) is
      // opaque white and (20, 2) is opaque black.
      const std::uint32_t expected = y >= 16 ? 0u : x < 16 ? 0xFFFFFFFFu : 0xFF000000u;
      ASSERT_EQ(cursor->argb[static_cast<std::size_t>(y * 32 + x)], expected) << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(CursorDecoder, MalformedCursorsGiveNothing) {
  const Bytes good = MakeCur(
      16, 0, 0, [](int, int) { return true; }, [](int, int) { return false; });
  ASSERT_NE(DecodeCursor(good.data(), good.size()), nullptr) << "the undamaged file";
  // The directory takes 6 bytes and its single entry 16, so the image starts at 22. The type is at
  // 2, the image count at 4, the image's length at 14 and its offset at 18. The image's own height
  // field is at 22 + 8 and counts both masks, hence twice the visible height.
  const std::vector<Damage> damages = {
      {"an icon directory", [](Bytes& b) { b[2] = 1; }},
      {"no images", [](Bytes& b) { b[4] = 0; }},
      {"image offset past the end", [](Bytes& b) { Put32(b, 18, 100000); }},
      {"image longer than the file", [](Bytes& b) { Put32(b, 14, 100000); }},
      {"a PNG image",
       [](Bytes& b) {
         // These four bytes open a PNG signature, replacing the header size that a bitmap image
         // starts with.
         b[22] = 0x89;
         b[23] = 'P';
         b[24] = 'N';
         b[25] = 'G';
       }},
      {"single-height header", [](Bytes& b) { Put32(b, 22 + 8, 1); }},
      {"mask cut short",
       [](Bytes& b) {
         b.resize(b.size() - 1);
         // The directory's length is brought into line with the shortened file, so the short mask
         // is the only thing left to reject.
         Put32(b, 14, static_cast<std::uint32_t>(b.size() - 22));
       }},
  };
  for (const Damage& d : damages) {
    Bytes file = good;
    d.apply(file);
    EXPECT_EQ(DecodeCursor(file.data(), file.size()), nullptr) << d.name;
  }
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_EQ(DecodeCursor(good.data(), n), nullptr) << "the first " << n << " bytes";
}

TEST(Resources, MissingOrMalformedResourcesGiveNothing) {
  struct Row {
    const char* name;
    bool found;
    bool expected;
  };
  // The loads run while the array is being built, before the first comparison, and only whether
  // each gave a handle is kept.
  const Row rows[] = {
      {"bitmap 300", LoadBitmapA(TestModule(), MAKEINTRESOURCEA(kEdgeBitmap)) != nullptr, true},
      {"bitmap \"#300\"", LoadBitmapA(TestModule(), "#300") != nullptr, true},
      {"malformed bitmap 302", LoadBitmapA(TestModule(), MAKEINTRESOURCEA(kBrokenBitmap)) != nullptr, false},
      {"missing bitmap 999", LoadBitmapA(TestModule(), MAKEINTRESOURCEA(999)) != nullptr, false},
      {"bitmap without a module", LoadBitmapA(nullptr, MAKEINTRESOURCEA(kEdgeBitmap)) != nullptr, false},
      {"cursor 1000", LoadCursorA(TestModule(), MAKEINTRESOURCEA(kHandCursor)) != nullptr, true},
      {"malformed cursor 1001", LoadCursorA(TestModule(), MAKEINTRESOURCEA(kBrokenCursor)) != nullptr, false},
      {"missing cursor 5", LoadCursorA(TestModule(), MAKEINTRESOURCEA(5)) != nullptr, false},
      {"the standard arrow", LoadCursorA(nullptr, IDC_ARROW) != nullptr, true},
  };
  for (const Row& r : rows) EXPECT_EQ(r.found, r.expected) << r.name;
  // Loaded again because the table kept no handle; the size shows that the right picture came
  // back, not merely some picture.
  const HBITMAP edge = LoadBitmapA(TestModule(), MAKEINTRESOURCEA(kEdgeBitmap));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->width, 30);
  EXPECT_EQ(edge->height, 12);
  EXPECT_EQ(DialogBoxParamA(TestModule(), "NOSUCHDLG", nullptr, nullptr, 0), -1) << "no display, no template";
}

}  // namespace
