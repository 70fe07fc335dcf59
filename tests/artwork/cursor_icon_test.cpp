// The hand cursor and the program icon, read field by field from the committed files.
#include <gtest/gtest.h>

#include <vector>

#include "tests/artwork/resource_files.h"

namespace artwork_test {
namespace {

// One image of a cursor or icon file: colours, and where the AND mask lets the ground through.
struct Image {
  // Stays 0 when ReadImage fails, which is how the tests tell an unread image from a good one
  // before they use its pixels.
  int size = 0;
  std::vector<Rgb> colours;
  std::vector<bool> transparent;
  Rgb At(int x, int y) const { return colours[static_cast<std::size_t>(y * size + x)]; }
  // Everything outside the image counts as ground, so callers may ask about the neighbours of an
  // edge pixel without a bounds check of their own.
  bool Clear(int x, int y) const {
    return x < 0 || y < 0 || x >= size || y >= size || transparent[static_cast<std::size_t>(y * size + x)];
  }
};

// Reads the image at `at`: the colour rows, then the mask, the header's height counting both.
Image ReadImage(const Bytes& f, std::size_t at, std::size_t length, int size, int bits) {
  std::string error;
  const test_bmp::Dib dib = test_bmp::ReadDib(f, at, /*withMask=*/true, &error);
  // An ASSERT macro cannot be used in a function that returns a value, so the failure is recorded
  // by hand and an empty image returned.
  if (!error.empty()) {
    ADD_FAILURE() << "image at " << at << ": " << error;
    return {};
  }
  // These expectations only report. The test of the same sizes further down is what stops the
  // function before the pixel loops rely on them.
  EXPECT_EQ(dib.width, size) << "width";
  EXPECT_EQ(dib.height, size) << "height: colour and mask";
  EXPECT_EQ(dib.bitCount, bits) << "bits per pixel";
  EXPECT_EQ(dib.length, length) << "image length";
  // One bit per pixel gives 2 colours, for the cursor; four bits give 16, for the icons.
  const std::size_t colours = std::size_t{1} << bits;
  if (dib.palette.size() != colours || dib.width != size || dib.height != size) {
    ADD_FAILURE() << "not a " << size << "-pixel image with " << colours << " colours (" << dib.palette.size()
                  << " in its table)";
    return {};
  }
  std::vector<Rgb> table;
  for (std::uint32_t c : dib.palette) table.push_back(RgbOf(c));
  if (bits == 1) {
    EXPECT_TRUE(table[0] == kBlack && table[1] == kWhite) << "cursor colours: black, then white";
  } else {
    for (std::size_t i = 0; i < colours; ++i) EXPECT_EQ(table[i], kStandardColours[i]) << "icon colour " << i;
  }
  Image image;
  image.size = size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      image.colours.push_back(table[dib.value(x, y)]);
      // A set mask bit keeps what is behind the picture, so it means transparent; a zero bit means
      // the pixel is drawn.
      image.transparent.push_back(dib.mask[static_cast<std::size_t>(y * size + x)] != 0);
    }
  return image;
}

TEST(Cursor, IsOneMonochromeHandWithItsHotSpotOnTheFingerTip) {
  const Bytes f = ReadFile(ResourceFolder() / "cursors" / "1000.cur");
  // A 6-byte header and one 16-byte entry make 22 bytes, which covers each fixed field read below,
  // up to the offset at bytes 18 to 21. It is also why the image must start at 22.
  ASSERT_GE(f.size(), 22u);
  EXPECT_EQ(U16(f, 0), 0);
  EXPECT_EQ(U16(f, 2), 2) << "resource type: cursor";
  EXPECT_EQ(U16(f, 4), 1) << "image count";
  EXPECT_EQ(f[6], 32);
  EXPECT_EQ(f[7], 32);
  // In a cursor's entry these two fields hold the hot spot; in an icon's entry the second of them
  // is the bits per pixel, as the icon tests read it.
  EXPECT_EQ(U16(f, 10), 4) << "hot spot x";
  EXPECT_EQ(U16(f, 12), 8) << "hot spot y";
  const std::uint32_t length = U32(f, 14), offset = U32(f, 18);
  EXPECT_EQ(offset, 22u);
  // The image must run exactly to the end of the file, with nothing after it.
  EXPECT_EQ(offset + length, f.size());
  const Image hand = ReadImage(f, offset, length, 32, 1);
  ASSERT_EQ(hand.size, 32);

  int black = 0, white = 0, highest = 32, exposed = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Transparent pixels still have a colour in the file, so they are passed over before any
      // colour is counted.
      if (hand.Clear(x, y)) continue;
      highest = std::min(highest, y);
      if (hand.At(x, y) == kBlack) ++black;
      if (hand.At(x, y) == kWhite) {
        ++white;
        // White inside a black outline: never next to the transparent ground.
        exposed += hand.Clear(x - 1, y) || hand.Clear(x + 1, y) || hand.Clear(x, y - 1) || hand.Clear(x, y + 1);
      }
    }
  EXPECT_GT(black, 0);
  EXPECT_GT(white, black) << "a white hand with a black outline";
  EXPECT_EQ(exposed, 0) << "white pixels touching the ground";
  EXPECT_FALSE(hand.Clear(4, 8)) << "the hot spot lies on the hand";
  EXPECT_EQ(highest, 8) << "the finger tip is the hand's highest point";
  EXPECT_TRUE(hand.At(4, 9) == kWhite) << "the finger continues below its tip";
}

// A decoded picture, four bytes a pixel, rows from the top without gaps. Width and height stay 0
// when the signature is wrong or the pixel data does not fit the header, so the callers' size
// checks fail.
struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// The generator writes the icon PNGs with stored (uncompressed) deflate blocks, so
// the bytes depend on nothing but the pixels; this reads that form only.
Bytes InflateStored(const Bytes& z) {
  Bytes out;
  // Skips the two-byte zlib header; the low four bits of its first byte must be 8, the number for
  // deflate.
  std::size_t at = 2;
  if (z.size() < 2 || (z[0] & 0x0F) != 8) return {};
  for (bool last = false; !last;) {
    // A block opens with one byte for its flags and four for its length. Bits 1 and 2 give the
    // block type, 0 for stored; bit 0 marks the last block. Stored data ends on a whole byte, so
    // the next block's flags again start at bit 0.
    if (at + 5 > z.size() || (z[at] & 0x06) != 0) return {};
    last = z[at] & 1;
    const std::size_t n = z[at + 1] | z[at + 2] << 8;
    // The length is written twice, the second time with its bits inverted: 5 is 0x0005 and then
    // 0xFFFA, and the two together give 0xFFFF. The bounds check comes before the copy, so a wrong
    // length cannot read past the end.
    if ((n ^ (z[at + 3] | z[at + 4] << 8)) != 0xFFFF || at + 5 + n > z.size()) return {};
    out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
               z.begin() + static_cast<std::ptrdiff_t>(at + 5 + n));
    at += 5 + n;
  }
  // The Adler-32 checksum of the unpacked bytes. The order matters, since b adds the a just
  // computed: the single byte 1 gives a = 2 and b = 2, so the stored value is 0x00020002, high
  // byte first.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : out) a = (a + byte) % 65521, b = (b + a) % 65521;
  // The checksum's four bytes must be the last of the stream; anything after them makes the result
  // empty.
  if (at + 4 != z.size() ||
      (static_cast<std::uint32_t>(z[at]) << 24 | z[at + 1] << 16 | z[at + 2] << 8 | z[at + 3]) != (b << 16 | a))
    return {};
  return out;
}

Png DecodeRgbaPng(const Bytes& f) {
  Png png;
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (f.size() < 8 || !std::equal(signature.begin(), signature.end(), f.begin())) return png;
  auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(f[at]) << 24 | f[at + 1] << 16 | f[at + 2] << 8 | f[at + 3];
  };
  Bytes packed;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 bytes besides
  // the data. The CRC is passed over, not compared.
  for (std::size_t at = 8; at + 12 <= f.size();) {
    const std::uint32_t length = be32(at);
    const std::string type(f.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           f.begin() + static_cast<std::ptrdiff_t>(at + 8));
    if (type == "IHDR") {
      png.width = static_cast<int>(be32(at + 8));
      png.height = static_cast<int>(be32(at + 12));
      // The header's data starts at at + 8 with two 4-byte sizes, so depth and colour type follow
      // at 16 and 17.
      EXPECT_EQ(f[at + 16], 8) << "bit depth";
      EXPECT_EQ(f[at + 17], 6) << "colour type RGBA";
    }
    // The pixel data may be split over several IDAT chunks, which form one zlib stream only when
    // joined in file order.
    if (type == "IDAT")
      packed.insert(packed.end(), f.begin() + static_cast<std::ptrdiff_t>(at + 8),
                    f.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    at += 12 + length;
  }
  const std::size_t stride = static_cast<std::size_t>(png.width) * 4;
  const Bytes raw = InflateStored(packed);
  // Each row has one filter byte before its pixels: a 32-pixel picture needs (128 + 1) * 32 = 4128
  // bytes. A failed unpacking gives no bytes and so ends here as well.
  if (raw.size() != (stride + 1) * static_cast<std::size_t>(png.height)) return Png{};
  for (int y = 0; y < png.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * (stride + 1);
    // Filter 0 means the bytes are the pixel values themselves, so the rows can be copied without
    // undoing a prediction.
    EXPECT_EQ(raw[row], 0) << "row filter";
    png.rgba.insert(png.rgba.end(), raw.begin() + static_cast<std::ptrdiff_t>(row + 1),
                    raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + stride));
  }
  return png;
}

// An icon image is the red cup on a clear ground.
void ExpectRedCup(const Image& cup) {
  const int size = cup.size;
  int opaque = 0, red = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (!cup.Clear(x, y)) ++opaque, red += cup.At(x, y) == kRed;
  EXPECT_GT(opaque, size * size / 5) << size << " px: the cup fills a good part of the icon";
  EXPECT_GT(red * 10, opaque * 8) << size << " px: the cup is red";
  for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
    EXPECT_TRUE(cup.Clear(x, y)) << size << " px: corner (" << x << ", " << y << ") shows the ground";
}

// ... and pixel for pixel the desktop's PNG of its size.
void ExpectLikeDesktopPng(const Image& cup) {
  const int size = cup.size;
  const Png png = DecodeRgbaPng(ReadFile(ResourceFolder() / "icons" / ("j3-tense-" + std::to_string(size) + ".png")));
  // A failed ASSERT leaves only this function, so the calling test goes on to its next size; the
  // pixel loop is never reached with a picture of another size.
  ASSERT_EQ(png.width, size);
  ASSERT_EQ(png.height, size);
  int differ = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* p = &png.rgba[static_cast<std::size_t>((y * size + x) * 4)];
      // Where the icon is clear only the PNG's alpha has to be 0, and its colour is free;
      // elsewhere the alpha must be 255 and the colour the same.
      differ += cup.Clear(x, y) ? p[3] != 0 : (p[3] != 255 || !(Rgb{p[0], p[1], p[2]} == cup.At(x, y)));
    }
  EXPECT_EQ(differ, 0) << size << " px: unlike the desktop's PNG of that size";
}

TEST(Icon, HoldsARedCupAt32And16PixelsAndMatchesItsPngs) {
  const Bytes f = ReadFile(ResourceFolder() / "icons" / "272.ico");
  // The header and two entries take 6 + 2 * 16 = 38 bytes.
  ASSERT_GE(f.size(), 38u);
  EXPECT_EQ(U16(f, 0), 0);
  EXPECT_EQ(U16(f, 2), 1) << "resource type: icon";
  ASSERT_EQ(U16(f, 4), 2) << "image count";
  for (std::size_t i = 0; i < 2; ++i) {
    // The entries start at bytes 6 and 22. Within one, the image's length is at 8 and its offset
    // in the file at 12.
    const std::size_t entry = 6 + 16 * i;
    const int size = i == 0 ? 32 : 16;
    EXPECT_EQ(f[entry], size) << "image " << i << " width";
    EXPECT_EQ(f[entry + 1], size) << "image " << i << " height";
    EXPECT_EQ(f[entry + 2], 16) << "image " << i << " colour count";
    EXPECT_EQ(U16(f, entry + 6), 4) << "image " << i << " bits per pixel";
    const Image cup = ReadImage(f, U32(f, entry + 12), U32(f, entry + 8), size, 4);
    ASSERT_EQ(cup.size, size);

    ExpectRedCup(cup);
    ExpectLikeDesktopPng(cup);
  }
}

// The Windows program's icon 272 holds the cup at every size the shell shows, from 16
// pixels (100 %) to 256 (a large view), each the desktop's picture of that size where
// there is one.
TEST(WindowsIcon, HoldsTheCupAtEverySizeTheShellAsksFor) {
  const Bytes f = ReadFile(ResourceFolder() / "icons" / "windows" / "272.ico");
  ASSERT_GE(f.size(), 6u);
  EXPECT_EQ(U16(f, 2), 1) << "resource type: icon";
  // The order is part of the check: entry i of the file must have the size at place i here.
  const int sizes[] = {16, 24, 32, 48, 256};
  ASSERT_EQ(U16(f, 4), std::size(sizes)) << "image count";
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    const std::size_t entry = 6 + 16 * i;
    const int size = sizes[i];
    EXPECT_EQ(f[entry], size % 256) << size << " px: width (256 is written 0)";
    EXPECT_EQ(f[entry + 1], size % 256) << size << " px: height";
    EXPECT_EQ(U16(f, entry + 6), 4) << size << " px: bits per pixel";
    const Image cup = ReadImage(f, U32(f, entry + 12), U32(f, entry + 8), size, 4);
    ASSERT_EQ(cup.size, size);
    ExpectRedCup(cup);
    if (size != 24) ExpectLikeDesktopPng(cup);  // no desktop picture of 24 pixels
  }
}

// The larger sizes a desktop asks for are drawn from the cup's outline at their own size,
// not scaled up: the same shape at the 32-pixel icon's pixel centres, finer at its edges.
class DesktopIcon : public ::testing::TestWithParam<int> {};

TEST_P(DesktopIcon, IsTheCupDrawnAtItsSize) {
  const int size = GetParam();
  const Png png = DecodeRgbaPng(ReadFile(ResourceFolder() / "icons" / ("j3-tense-" + std::to_string(size) + ".png")));
  ASSERT_EQ(png.width, size);
  ASSERT_EQ(png.height, size);
  const Png small = DecodeRgbaPng(ReadFile(ResourceFolder() / "icons" / "j3-tense-32.png"));
  ASSERT_EQ(small.width, 32);
  // Points at a pixel's four bytes, red, green, blue and alpha. It checks no bounds, so x and y
  // must lie inside the picture.
  auto pixel = [](const Png& p, int x, int y) { return &p.rgba[static_cast<std::size_t>((y * p.width + x) * 4)]; };
  auto opaque = [&](const Png& p, int x, int y) { return pixel(p, x, y)[3] == 255; };

  int inked = 0, red = 0, yellow = 0, other = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* p = pixel(png, x, y);
      if (p[3] == 0) continue;
      ++inked;
      const Rgb c{p[0], p[1], p[2]};
      red += c == kRed;
      yellow += c == kYellow;
      // A partly transparent pixel counts as other, so the edges must be hard, with no blending
      // into the ground.
      other += p[3] != 255 || !(c == kRed || c == kYellow);
    }
  EXPECT_EQ(other, 0) << size << " px: pixels neither clear, red nor yellow";
  EXPECT_GT(inked, size * size / 5) << size << " px: the cup fills a good part of the icon";
  EXPECT_GT(red * 10, inked * 8) << size << " px: the cup is red";
  EXPECT_GT(yellow, 0) << size << " px: the cup has its shine";
  for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
    EXPECT_FALSE(opaque(png, x, y)) << size << " px: corner (" << x << ", " << y << ") shows the ground";

  // Where the 32-pixel icon has a whole pixel of cup or ground, so has this one at its centre.
  int unlike = 0;
  // The outermost pixels are left out so that the four neighbours looked at below exist.
  for (int y = 1; y < 31; ++y)
    for (int x = 1; x < 31; ++x) {
      const bool here = opaque(small, x, y);
      // Only a pixel whose four neighbours are all like it is compared; at the cup's outline the
      // larger drawing may rightly differ.
      bool inner = true;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        inner = inner && opaque(small, x + dx, y + dy) == here;
      // The centre of small pixel x lies at (x + 1/2) * size / 32, written here in whole numbers.
      // For x = 10 it falls in pixel 42 at size 128, and in pixel 15 at size 48, from 15.75
      // rounded down.
      if (inner) unlike += opaque(png, (2 * x + 1) * size / 64, (2 * y + 1) * size / 64) != here;
    }
  EXPECT_EQ(unlike, 0) << size << " px: pixels unlike the 32-pixel cup inside its shape";

  // Not the 32-pixel icon enlarged: its edges fall between the small icon's pixel edges.
  int finer = 0;
  // Looks up the small pixel that plain enlarging would have copied: at 64 pixels, columns 0 and 1
  // both come from column 0. At least one pixel must differ from that.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) finer += opaque(png, x, y) != opaque(small, x * 32 / size, y * 32 / size);
  EXPECT_GT(finer, 0) << size << " px: the 32-pixel icon scaled up, pixel for pixel";
}

// The name function ends each test's name with its size, such as 48px, in place of a bare index,
// so a failure shows which picture is meant.
INSTANTIATE_TEST_SUITE_P(Sizes, DesktopIcon, ::testing::Values(48, 64, 128, 256, 192, 512),
                         [](const auto& size) { return std::to_string(size.param) + "px"; });

}  // namespace
}  // namespace artwork_test
