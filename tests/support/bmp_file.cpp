/*
 * Reads and builds small uncompressed bitmaps in memory for the tests. Reading runs from ReadBmp,
 * which checks the file header, through ReadDib, which checks the info header and colour table, to
 * ReadRows, which unpacks the pixels; a failure travels back as an empty Dib with its reason in
 * `error`. Building runs the other way: MakeBmp and MakeCur take the headers from InfoAndPalette,
 * and AppendRows fills the rows through PutPixel. Both directions share Stride, and both turn the
 * rows over, since callers count y from the top while the data starts with the bottom row.
 */
#include "tests/support/bmp_file.h"

#include <algorithm>

#include "base/little_endian.h"

namespace test_bmp {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::int32_t kLargestSide = 1 << 16;  // far above any picture of ours

// Rows stored bottom-up from `at`: their values, top row first; empty when they run
// past the end.
std::vector<std::uint32_t> ReadRows(std::span<const std::uint8_t> data, std::size_t at, int width, int rows,
                                    int bitCount) {
  const std::size_t stride = Stride(width, bitCount);
  // Testing `at` first keeps data.size() - at from wrapping round to a huge number.
  if (at > data.size() || stride * static_cast<std::size_t>(rows) > data.size() - at) return {};
  std::vector<std::uint32_t> values;
  values.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    // With 3 rows, y = 0 takes stored row 2, the last one, which is the top of the image.
    const std::uint8_t* row = data.data() + at + stride * static_cast<std::size_t>(rows - 1 - y);
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      switch (bitCount) {
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
        case 1: values.push_back(row[x / 8] >> (7 - x % 8) & 1u); break;
        // Two pixels share a byte, the left one in the high half.
        case 4: values.push_back(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xFu); break;
        case 8: values.push_back(row[x]); break;
        default: {
          const std::uint8_t* p = row + 3 * x;  // blue, green, red
          values.push_back(static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0]);
        }
      }
    }
  }
  return values;
}

// Low byte first: 0x1234 is stored as 34 12. The buffer must already reach past the field, as
// nothing here makes it grow.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The info header and the colour table.
Bytes InfoAndPalette(int width, int height, int bitCount, const std::vector<std::uint32_t>& palette) {
  // Zero-filled, so the fields not set below, compression among them, read as 0, which ReadDib
  // demands; so does the fourth byte of a colour entry.
  Bytes b(kInfoHeader + 4 * palette.size(), 0);
  Put32(b, 0, kInfoHeader);
  Put32(b, 4, static_cast<std::uint32_t>(width));
  Put32(b, 8, static_cast<std::uint32_t>(height));
  Put16(b, 12, 1);
  Put16(b, 14, static_cast<std::uint32_t>(bitCount));
  // ReadDib takes a 0 here as a full table, so at 1, 4 or 8 bits the palette must not be empty.
  Put32(b, 32, static_cast<std::uint32_t>(palette.size()));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    b[40 + 4 * i] = static_cast<std::uint8_t>(palette[i]);
    b[41 + 4 * i] = static_cast<std::uint8_t>(palette[i] >> 8);
    b[42 + 4 * i] = static_cast<std::uint8_t>(palette[i] >> 16);
  }
  return b;
}

// Pixels of 1 and 4 bits are OR-ed into a byte they share with their neighbours, so the row must
// be all zeros before its first pixel. Bits of v beyond the pixel's depth are cut off.
void PutPixel(Bytes& row, int x, int bitCount, std::uint32_t v) {
  const auto ux = static_cast<std::size_t>(x);
  switch (bitCount) {
    case 1: row[ux / 8] = static_cast<std::uint8_t>(row[ux / 8] | (v & 1) << (7 - ux % 8)); break;
    case 4: row[ux / 2] = static_cast<std::uint8_t>(row[ux / 2] | (v & 0xF) << (ux % 2 == 0 ? 4 : 0)); break;
    case 8: row[ux] = static_cast<std::uint8_t>(v); break;
    default:
      row[ux * static_cast<std::size_t>(bitCount / 8)] = static_cast<std::uint8_t>(v);
      row[ux * static_cast<std::size_t>(bitCount / 8) + 1] = static_cast<std::uint8_t>(v >> 8);
      row[ux * static_cast<std::size_t>(bitCount / 8) + 2] = static_cast<std::uint8_t>(v >> 16);
      break;
  }
}

// Walks y from the bottom up to match the stored order, while value still gets y counted from the
// top. A fresh zeroed row each time gives PutPixel its clean start and leaves the padding bytes 0.
void AppendRows(Bytes& out, int width, int height, int bitCount, const std::function<std::uint32_t(int, int)>& value) {
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(Stride(width, bitCount), 0);
    for (int x = 0; x < width; ++x) PutPixel(row, x, bitCount, value(x, y));
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  if (at > b.size() || b.size() - at < 2) return 0xFFFF;
  return j3::ReadU16(b.data() + at);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  if (at > b.size() || b.size() - at < 4) return 0xFFFFFFFF;
  return j3::ReadU32(b.data() + at);
}

std::size_t Stride(int width, int bitCount) {
  // Rounds the bits up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
  // 8 units, 32 bytes for 30 bytes of pixels.
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

// Neither the position nor the palette index is checked here; ReadDib has already refused images
// with an index past their table, but x and y must lie inside the image.
std::uint32_t Dib::colour(int x, int y) const {
  const std::uint32_t v = value(x, y);
  return palette.empty() ? v : palette[v];
}

Dib ReadDib(std::span<const std::uint8_t> data, std::size_t at, bool withMask, std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = why;
    return Dib{};
  };
  // Once this has passed, the header fields below are real data, not the all ones that U16 and U32
  // give past the end.
  if (at > data.size() || data.size() - at < kInfoHeader) return fail("no room for an info header");
  if (U32(data, at) != kInfoHeader) return fail("info header of " + std::to_string(U32(data, at)) + " bytes");
  // Read as signed, because a top-down bitmap carries a negative height, which is refused below.
  const auto width = static_cast<std::int32_t>(U32(data, at + 4));
  const auto height = static_cast<std::int32_t>(U32(data, at + 8));
  if (width <= 0 || height <= 0) return fail("not a bottom-up bitmap of positive size");
  if (width > kLargestSide || height > kLargestSide) return fail("larger than any picture");
  // A 32 by 32 image with its mask states a height of 64, so the total must split evenly.
  if (withMask && height % 2 != 0) return fail("an odd height for an image and its mask");
  if (U16(data, at + 12) != 1) return fail("planes " + std::to_string(U16(data, at + 12)));
  const int bits = U16(data, at + 14);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return fail("bits per pixel " + std::to_string(bits));
  if (U32(data, at + 16) != 0) return fail("compressed");
  // The largest table the depth can address: 16 entries at 4 bits. At 24 bits it is 0, so a
  // nonzero colour count is refused there.
  const std::size_t most = bits == 24 ? 0 : std::size_t{1} << bits;
  const std::uint32_t used = U32(data, at + 32);
  if (used > most) return fail("colour count " + std::to_string(used));
  // A count of 0 stands for the full table: at 8 bits, 256 entries or 1024 bytes.
  const std::size_t colours = used == 0 ? most : used;
  const std::size_t table = at + kInfoHeader;
  if (data.size() - table < 4 * colours) return fail("colour table cut short");

  Dib dib;
  dib.width = width;
  dib.height = withMask ? height / 2 : height;
  dib.bitCount = bits;
  for (std::size_t i = 0; i < colours; ++i) {
    const std::uint8_t* c = data.data() + table + 4 * i;  // blue, green, red, reserved
    dib.palette.push_back(static_cast<std::uint32_t>(c[2]) << 16 | static_cast<std::uint32_t>(c[1]) << 8 | c[0]);
  }
  const std::size_t pixels = table + 4 * colours;
  dib.values = ReadRows(data, pixels, width, dib.height, bits);
  // Width and height are at least 1 here, so no values can only mean that the rows did not fit.
  if (dib.values.empty()) return fail("pixel rows cut short");
  // The table may be shorter than the depth allows: with 10 colours at 4 bits, a pixel of 12 would
  // send colour() past the palette.
  for (std::uint32_t v : dib.values)
    if (!dib.palette.empty() && v >= dib.palette.size()) return fail("a pixel past the colour table");
  std::size_t end = pixels + Stride(width, bits) * static_cast<std::size_t>(dib.height);
  // The mask follows the image rows directly and has its own stride, that of 1 bit a pixel,
  // whatever the image's depth.
  if (withMask) {
    const std::vector<std::uint32_t> mask = ReadRows(data, end, width, dib.height, 1);
    if (mask.empty()) return fail("mask cut short");
    dib.mask.assign(mask.begin(), mask.end());
    end += Stride(width, 1) * static_cast<std::size_t>(dib.height);
  }
  dib.length = end - at;
  // ReadBmp tells success by an empty error, so text left from an earlier call must go.
  error->clear();
  return dib;
}

Dib ReadBmp(std::span<const std::uint8_t> file, std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = why;
    return Dib{};
  };
  if (file.size() < kFileHeader || file[0] != 'B' || file[1] != 'M') return fail("not a BMP file");
  if (U32(file, 2) != file.size())
    return fail("file size field " + std::to_string(U32(file, 2)) + ", file " + std::to_string(file.size()));
  Dib dib = ReadDib(file, kFileHeader, false, error);
  if (!error->empty()) return {};
  // With 2 colours the pixels must start at 14 + 40 + 8 = 62. The second test refuses bytes left
  // over after the last row.
  if (U32(file, 10) != kFileHeader + kInfoHeader + 4 * dib.palette.size() || kFileHeader + dib.length != file.size())
    return fail("pixel data not where the headers put it");
  return dib;
}

Bytes MakeBmp(int width, int height, int bitCount, const std::vector<std::uint32_t>& palette,
              const std::function<std::uint32_t(int, int)>& value) {
  Bytes out(kFileHeader, 0);
  out[0] = 'B';
  out[1] = 'M';
  const Bytes info = InfoAndPalette(width, height, bitCount, palette);
  out.insert(out.end(), info.begin(), info.end());
  // The offset of the pixels is the size so far, so it must be taken before the rows are appended;
  // the file size in turn can be filled in only after them.
  Put32(out, 10, static_cast<std::uint32_t>(out.size()));
  AppendRows(out, width, height, bitCount, value);
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  return out;
}

Bytes MakeCur(int size, int hotX, int hotY, const std::function<bool(int, int)>& white,
              const std::function<bool(int, int)>& transparent) {
  // Height is doubled because the header counts image and mask together. Index 0 is black and 1 is
  // white, matching the values written next.
  Bytes image = InfoAndPalette(size, 2 * size, 1, {0x000000, 0xFFFFFF});
  AppendRows(image, size, size, 1, [&](int x, int y) { return white(x, y) ? 1u : 0u; });
  AppendRows(image, size, size, 1, [&](int x, int y) { return transparent(x, y) ? 1u : 0u; });
  // The header and the image in one allocation: appending the image to a 22-byte vector
  // trips GCC 12's -Warray-bounds at -O3, a false positive.
  constexpr std::size_t kHeader = 6 + 16;
  Bytes out(kHeader + image.size(), 0);
  Put16(out, 2, 2);
  Put16(out, 4, 1);
  // The size has one byte, so 256 is stored as 0, which the format reads as 256.
  out[6] = static_cast<std::uint8_t>(size);
  out[7] = static_cast<std::uint8_t>(size);
  Put16(out, 10, static_cast<std::uint32_t>(hotX));
  Put16(out, 12, static_cast<std::uint32_t>(hotY));
  Put32(out, 14, static_cast<std::uint32_t>(image.size()));
  // The image starts right after the 6-byte header and its one 16-byte entry, at 22.
  Put32(out, 18, static_cast<std::uint32_t>(kHeader));
  std::copy(image.begin(), image.end(), out.begin() + kHeader);
  return out;
}

}  // namespace test_bmp
