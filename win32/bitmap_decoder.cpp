// A careful decoder of uncompressed device-independent bitmaps. Sizes are bounded
// before any multiplication and every read is inside the checked length.
#include "win32/bitmap_decoder.h"

#include "base/little_endian.h"

using namespace j3;

namespace {

// At this limit a 32-bit row takes 65536 bytes and a whole image 2^30, so the stride, byte and
// pixel counts worked out below can't overflow, nor can the int index in the bitmap's at().
constexpr int kLargestSide = 16384;
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

bool SupportedDepth(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

// Decoding a row at a time, with the depth chosen once, keeps start-up short: the
// catalog decodes a quarter of a million pixels.
void DecodeIndexRow(const DibImage& image, const std::uint8_t* row, std::uint8_t* out) {
  const int width = image.width;
  switch (image.bitCount) {
    case 1:
      // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 shifted right by 5.
      for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
      break;
    case 4:
      // Two pixels a byte, the left one in the high half. The loop takes whole pairs only, so with
      // an odd width row ends on the last byte: width 5 writes 0 to 3 here, and pixel 4 comes from
      // the high half of the third byte.
      for (int x = 0; x + 1 < width; x += 2, ++row) {
        out[x] = static_cast<std::uint8_t>(*row >> 4);
        out[x + 1] = static_cast<std::uint8_t>(*row & 0xF);
      }
      if (width % 2 != 0) out[width - 1] = static_cast<std::uint8_t>(*row >> 4);
      break;
    default:
      for (int x = 0; x < width; ++x) out[x] = row[x];
      break;
  }
}

void DecodeColourRow(const DibImage& image, const std::uint8_t* row, std::uint32_t* out) {
  const int step = image.bitCount / 8;
  // Stored order is blue, green, red. The fourth byte of a 32-bit pixel is stepped over, where
  // DibPixel keeps it.
  for (int x = 0; x < image.width; ++x, row += step) out[x] = Rgb(row[2], row[1], row[0]);
}

}  // namespace

std::size_t j3::DibStride(int width, int bitCount) {
  // Rounds the bits up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, so 4 words or 16
  // bytes.
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

bool j3::ParseDibHeader(const std::uint8_t* dib, std::size_t size, int heightDivisor, DibImage* image) {
  if (dib == nullptr || size < kInfoHeaderBytes) return false;
  const std::uint32_t headerSize = ReadU32(dib);
  // The palette check below subtracts headerSize from size, which must not wrap.
  if (headerSize < kInfoHeaderBytes || headerSize > size) return false;
  const std::int32_t width = ReadS32(dib + 4);
  const std::int32_t rawHeight = ReadS32(dib + 8);
  const int bitCount = static_cast<int>(ReadU16(dib + 14));
  if (ReadU16(dib + 12) != 1 || !SupportedDepth(bitCount) || ReadU32(dib + 16) != kUncompressed) return false;
  // A negative height marks rows stored from the top. The lower bound also keeps the negation
  // below from overflowing.
  if (width <= 0 || width > kLargestSide || rawHeight == 0 || rawHeight < -kLargestSide ||
      rawHeight > kLargestSide * heightDivisor)
    return false;
  const int height = (rawHeight < 0 ? -rawHeight : rawHeight) / heightDivisor;
  // A header height of 1 halves to 0.
  if (height <= 0) return false;

  // Filled apart from *image, so a failed parse leaves the caller's image untouched.
  DibImage out;
  out.width = width;
  out.height = height;
  out.bitCount = bitCount;
  out.topDown = rawHeight < 0;
  out.headerBytes = headerSize;
  if (bitCount <= 8) {
    const std::size_t entries = std::size_t{1} << bitCount;
    // A colour count of 0 means the full table for the depth.
    std::size_t used = ReadU32(dib + 32);
    if (used == 0) used = entries;
    // used is bounded first, so used * 4 can't overflow.
    if (used > entries || used * 4 > size - headerSize) return false;
    out.palette.assign(entries, 0);  // indices past the used entries read black
    for (std::size_t i = 0; i < used; ++i) {
      const std::uint8_t* q = dib + headerSize + 4 * i;
      out.palette[i] = Rgb(q[2], q[1], q[0]);
    }
    // Counts the entries stored, not the padded palette: 10 colours after a 40-byte header make
    // 80.
    out.headerBytes += used * 4;
  }
  *image = std::move(out);
  return true;
}

std::uint32_t j3::DibPixel(const DibImage& image, const std::uint8_t* rows, int x, int y) {
  // Bottom-up images store the last row first: with height 32, y = 0 is stored row 31.
  const int stored = image.topDown ? y : image.height - 1 - y;
  const std::uint8_t* row = rows + static_cast<std::size_t>(stored) * DibStride(image.width, image.bitCount);
  switch (image.bitCount) {
    case 1: return image.palette[(row[x / 8] >> (7 - x % 8)) & 1];
    case 4: return image.palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
    case 8: return image.palette[row[x]];
    case 24: {
      const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
      return Rgb(p[2], p[1], p[0]);
    }
    default: {
      const std::uint8_t* p = row + 4 * static_cast<std::size_t>(x);
      // The fourth byte goes into the top 8 bits; the other depths leave these 0.
      return static_cast<std::uint32_t>(p[3]) << 24 | Rgb(p[2], p[1], p[0]);
    }
  }
}

bool j3::DibMaskBit(const DibImage& image, const std::uint8_t* mask, int x, int y) {
  const int stored = image.topDown ? y : image.height - 1 - y;
  // The mask has its own 1-bit stride, whatever the image's depth, but shares its row order.
  const std::uint8_t* row = mask + static_cast<std::size_t>(stored) * DibStride(image.width, 1);
  return ((row[x / 8] >> (7 - x % 8)) & 1) != 0;
}

std::unique_ptr<Bitmap> j3::DecodeBmp(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kFileHeaderBytes || data[0] != 'B' || data[1] != 'M') return nullptr;
  DibImage image;
  if (!ParseDibHeader(data + kFileHeaderBytes, size - kFileHeaderBytes, 1, &image)) return nullptr;
  const std::size_t offset = ReadU32(data + 10);
  const std::size_t bytes = DibStride(image.width, image.bitCount) * static_cast<std::size_t>(image.height);
  // Rows may not overlap the headers or palette. offset is compared with size before the
  // subtraction, which would otherwise wrap.
  if (offset < kFileHeaderBytes + image.headerBytes || offset > size || bytes > size - offset) return nullptr;

  auto bitmap = std::make_unique<Bitmap>();
  bitmap->width = image.width;
  bitmap->height = image.height;
  const std::size_t width = static_cast<std::size_t>(image.width);
  const std::size_t stride = DibStride(image.width, image.bitCount);
  const std::size_t count = width * static_cast<std::size_t>(image.height);
  const bool indexed = image.bitCount <= 8;
  if (indexed) {
    bitmap->palette = image.palette;  // 2^bitCount entries, so every index has a colour
    // Only one of the two arrays is filled; indexed() tells the kinds apart by indices being
    // non-empty, which holds as both sides are at least 1.
    bitmap->indices.resize(count);
  } else {
    bitmap->pixels.resize(count);
  }
  for (int y = 0; y < image.height; ++y) {
    // Rows come out top first, whichever way the file stores them.
    const int stored = image.topDown ? y : image.height - 1 - y;
    const std::uint8_t* row = data + offset + static_cast<std::size_t>(stored) * stride;
    const std::size_t first = static_cast<std::size_t>(y) * width;
    if (indexed)
      DecodeIndexRow(image, row, bitmap->indices.data() + first);
    else
      DecodeColourRow(image, row, bitmap->pixels.data() + first);
  }
  return bitmap;
}
