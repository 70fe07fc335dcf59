// A careful decoder of device-independent bitmaps, uncompressed or run-length encoded
// (4-bit). Sizes are bounded before any multiplication and every read is inside the
// checked length.
#include "win32/bitmap_decoder.h"

#include "base/little_endian.h"

using namespace j3;

namespace {

constexpr int kLargestSide = 16384;
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle4 = 2;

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

bool j3::ParseDibHeader(const std::uint8_t* dib, std::size_t size, int heightDivisor, DibImage* image, bool allowRle4) {
  if (dib == nullptr || size < kInfoHeaderBytes) return false;
  const std::uint32_t headerSize = ReadU32(dib);
  if (headerSize < kInfoHeaderBytes || headerSize > size) return false;
  const std::int32_t width = ReadS32(dib + 4);
  const std::int32_t rawHeight = ReadS32(dib + 8);
  const int bitCount = static_cast<int>(ReadU16(dib + 14));
  const std::uint32_t compression = ReadU32(dib + 16);
  const bool rle4 = allowRle4 && compression == kRle4 && bitCount == 4 && heightDivisor == 1;
  if (ReadU16(dib + 12) != 1 || !SupportedDepth(bitCount) || (compression != kUncompressed && !rle4)) return false;
  // A run-length encoded image is stored bottom-up only.
  if (rle4 && rawHeight < 0) return false;
  if (width <= 0 || width > kLargestSide || rawHeight == 0 || rawHeight < -kLargestSide ||
      rawHeight > kLargestSide * heightDivisor)
    return false;
  const int height = (rawHeight < 0 ? -rawHeight : rawHeight) / heightDivisor;
  if (height <= 0) return false;

  DibImage out;
  out.width = width;
  out.height = height;
  out.bitCount = bitCount;
  out.topDown = rawHeight < 0;
  out.rle4 = rle4;
  out.headerBytes = headerSize;
  if (bitCount <= 8) {
    const std::size_t entries = std::size_t{1} << bitCount;
    std::size_t used = ReadU32(dib + 32);
    if (used == 0) used = entries;
    if (used > entries || used * 4 > size - headerSize) return false;
    out.palette.assign(entries, 0);  // indices past the used entries read black
    for (std::size_t i = 0; i < used; ++i) {
      const std::uint8_t* q = dib + headerSize + 4 * i;
      out.palette[i] = Rgb(q[2], q[1], q[0]);
    }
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

namespace {

// BI_RLE4 rows, bottom-up, into indices row after row from the top: pairs of a count
// and two colours drawn in turn, or an escape (0 then: 0 the row's end, 1 the image's,
// 2 a move right and up, 3..255 that many literal pixels padded to a 16-bit word).
// Pixels no run reaches stay 0. False for a run past the row or the image, or data
// that ends before the image does.
bool DecodeRle4(const std::uint8_t* data, std::size_t size, int width, int height, std::uint8_t* out) {
  std::size_t at = 0;
  int x = 0, row = 0;  // row counted from the bottom
  auto put = [&](int count, auto colourOf) {
    if (row >= height || count > width - x) return false;
    std::uint8_t* line = out + static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(width);
    for (int i = 0; i < count; ++i) line[x + i] = colourOf(i);
    x += count;
    return true;
  };
  while (true) {
    if (size - at < 2) return false;
    const int count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      if (!put(count, [value](int i) { return static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0xF); }))
        return false;
      continue;
    }
    switch (value) {
      case 0:
        x = 0;
        ++row;
        break;
      case 1: return true;
      case 2: {
        if (size - at < 2) return false;
        const int right = data[at], up = data[at + 1];
        at += 2;
        if (right > width - x || up > height - row) return false;
        x += right;
        row += up;
        break;
      }
      default: {
        const std::size_t bytes = (static_cast<std::size_t>(value) + 1) / 2;
        const std::size_t padded = (bytes + 1) / 2 * 2;
        if (size - at < padded) return false;
        const std::uint8_t* literal = data + at;
        if (!put(value, [literal](int i) {
              const std::uint8_t byte = literal[i / 2];
              return static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0xF);
            }))
          return false;
        at += padded;
        break;
      }
    }
  }
}

}  // namespace

std::unique_ptr<Bitmap> j3::DecodeBmp(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kFileHeaderBytes || data[0] != 'B' || data[1] != 'M') return nullptr;
  DibImage image;
  if (!ParseDibHeader(data + kFileHeaderBytes, size - kFileHeaderBytes, 1, &image, true)) return nullptr;
  const std::size_t offset = ReadU32(data + 10);
  if (image.rle4) {
    if (offset < kFileHeaderBytes + image.headerBytes || offset > size) return nullptr;
    // A pair of bytes draws at most 255 pixels; an image far larger than its runs could
    // draw is made only of moves, and is refused before its pixels are allocated.
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (pixels / 255 > size - offset) return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = image.width;
    bitmap->height = image.height;
    bitmap->palette = image.palette;
    bitmap->indices.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    if (!DecodeRle4(data + offset, size - offset, image.width, image.height, bitmap->indices.data())) return nullptr;
    return bitmap;
  }
  const std::size_t bytes = DibStride(image.width, image.bitCount) * static_cast<std::size_t>(image.height);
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
    bitmap->indices.resize(count);
  } else {
    bitmap->pixels.resize(count);
  }
  for (int y = 0; y < image.height; ++y) {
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
