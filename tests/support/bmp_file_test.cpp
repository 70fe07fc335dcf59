// The tests' own BMP reader and writer, against each other and against damaged files:
// the artwork and window tests trust what this reader sees.
#include "tests/support/bmp_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/picture.h"

using namespace test_bmp;

namespace {

// One round trip. `value` must stay below the palette's size, or the reader refuses the file; at
// 24 bits the palette is empty and `value` is the colour itself.
struct Depth {
  int bitCount;
  std::vector<std::uint32_t> palette;
  std::function<std::uint32_t(int, int)> value;
};

TEST(BmpFile, WhatTheWriterWritesTheReaderReadsAtEveryDepth) {
  // The 4-bit and 8-bit palettes are shorter than the depth allows, so the colour count in the
  // header has to be written and obeyed. The highest 8-bit index is 12 * 7 + 4 = 88, below 200.
  const std::vector<Depth> depths = {
      {1, {0x000000, 0xFFFFFF}, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); }},
      {4,
       {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF},
       [](int x, int y) { return static_cast<std::uint32_t>((x * 3 + y) % 4); }},
      {8, std::vector<std::uint32_t>(200, 0x123456),
       [](int x, int y) { return static_cast<std::uint32_t>(x * 7 + y); }},
      {24, {}, [](int x, int y) { return static_cast<std::uint32_t>(x << 16 | y << 8 | (x ^ y)); }},
  };
  // The rows take 2, 7, 13 and 39 bytes, padded to 4, 8, 16 and 40. At 1 and 4 bits the last pixel
  // byte is also only partly used.
  constexpr int kW = 13, kH = 5;  // an odd width, so that every row is padded
  for (const Depth& d : depths) {
    std::string error;
    const Dib dib = ReadBmp(MakeBmp(kW, kH, d.bitCount, d.palette, d.value), &error);
    // Must stop the test: a refused file gives an empty Dib, and value() would then index an empty
    // vector.
    ASSERT_EQ(error, "") << d.bitCount << " bits";
    EXPECT_EQ(dib.width, kW);
    EXPECT_EQ(dib.height, kH);
    EXPECT_EQ(dib.bitCount, d.bitCount);
    EXPECT_EQ(dib.palette, d.palette) << d.bitCount << " bits";
    // Values are compared, not colours: the 8-bit palette repeats one colour, which would hide a
    // wrong index.
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) wrong += dib.value(x, y) != d.value(x, y);
    EXPECT_EQ(wrong, 0) << d.bitCount << " bits: pixels read unlike those written";
  }
}

TEST(BmpFile, ColoursComeThroughThePaletteTopRowFirst) {
  // The top row is red twice, the two below black then green, so rows read upside down or columns
  // swapped would both show.
  const Bytes file =
      MakeBmp(2, 3, 4, {0x000000, 0xFF0000, 0x00FF00}, [](int x, int y) { return y == 0 ? 1u : (x == 1 ? 2u : 0u); });
  std::string error;
  const Picture picture = PictureOf(ReadBmp(file, &error));
  ASSERT_EQ(error, "");
  const Picture expected{2, 3, {0xFF0000, 0xFF0000, 0x000000, 0x00FF00, 0x000000, 0x00FF00}};
  EXPECT_EQ(Difference(expected, picture), "");
  EXPECT_NE(Difference({2, 3, std::vector<std::uint32_t>(6, 0)}, picture), "") << "a difference goes unseen";
}

// Image and mask are split along different axes: white in the left half, transparent in the lower
// half.
TEST(BmpFile, ACursorImageReadsWithItsMask) {
  const Bytes file = MakeCur(
      32, 5, 7, [](int x, int) { return x < 16; }, [](int, int y) { return y >= 16; });
  std::string error;
  const Dib dib = ReadDib(file, U32(file, 18), /*withMask=*/true, &error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(dib.height, 32) << "half the header's height";
  // 40 for the header, 8 for two colours and 128 each for image and mask: 304.
  EXPECT_EQ(dib.length, U32(file, 14)) << "the length the directory gives";
  EXPECT_EQ(dib.colour(3, 30), 0xFFFFFFu);
  EXPECT_EQ(dib.colour(20, 1), 0x000000u);
  // Column 20 of row 3, in the opaque upper half. Were the mask rows left bottom-up, this would be
  // row 28 and read 1.
  EXPECT_EQ(dib.mask[static_cast<std::size_t>(3 * 32 + 20)], 0);
  EXPECT_EQ(dib.mask[static_cast<std::size_t>(20 * 32 + 3)], 1);
}

TEST(BmpFile, EveryDamagedFormIsRefusedWithAReason) {
  // 134 bytes with the pixels at 118; both fit in the low byte of their fields, so the damages can
  // patch single bytes.
  const Bytes good = MakeBmp(8, 4, 4, std::vector<std::uint32_t>(16, 0), [](int x, int) { return x % 16u; });
  struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* reason;
  };
  // Info header fields sit 14 bytes further on in the file: byte 25 is the top byte of the height,
  // which turns negative, and byte 46 the colour count, where 17 is one too many for 4 bits.
  const std::vector<Damage> damages = {
      {"not BM", [](Bytes& b) { b[1] = 'A'; }, "not a BMP file"},
      {"size field", [](Bytes& b) { b[2] ^= 1; }, "file size field"},
      {"pixel offset", [](Bytes& b) { b[10] ^= 4; }, "pixel data not where the headers put it"},
      {"trailing byte",
       [](Bytes& b) {
         b.push_back(0);
         // The size field is brought up to date so that its own check passes and the one on the
         // rows' end has to catch the extra byte.
         b[2] = static_cast<std::uint8_t>(b.size());
       },
       "pixel data not where"},
      {"info header size", [](Bytes& b) { b[14] = 12; }, "info header of 12 bytes"},
      {"top-down", [](Bytes& b) { b[25] = 0xFF; }, "not a bottom-up bitmap"},
      {"planes", [](Bytes& b) { b[26] = 2; }, "planes 2"},
      {"bits per pixel", [](Bytes& b) { b[28] = 16; }, "bits per pixel 16"},
      {"compressed", [](Bytes& b) { b[30] = 2; }, "compressed"},
      {"colour count", [](Bytes& b) { b[46] = 17; }, "colour count 17"},
  };
  std::string error;
  // The undamaged file must pass first, so that each refusal below comes from its damage.
  ASSERT_EQ(ReadBmp(good, &error).width, 8);
  ASSERT_EQ(error, "");
  for (const Damage& d : damages) {
    Bytes file = good;
    d.apply(file);
    const Dib dib = ReadBmp(file, &error);
    EXPECT_NE(error.find(d.reason), std::string::npos) << d.name << ": \"" << error << "\"";
    EXPECT_TRUE(dib.values.empty()) << d.name;
  }
  // A successful read clears `error`, so a reason left from the previous length cannot pass for a
  // refusal. Below 14 bytes the file header is missing; from there on the size field still says
  // 134.
  for (std::size_t n = 0; n < good.size(); ++n) {
    ReadBmp({good.data(), n}, &error);
    EXPECT_NE(error, "") << "the first " << n << " bytes";
  }
}

}  // namespace
