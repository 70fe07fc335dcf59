// Icon directories (.cur, .ico): the entry to decode, its DIB through the bitmap
// decoder's header parser, and its pixels with the mask or their own alpha.
#include "win32/icon_decoder.h"

#include <algorithm>
#include <vector>

#include "base/little_endian.h"
#include "win32/bitmap_decoder.h"

using namespace j3;

namespace {

// Turns the bytes of an icon directory into a picture of 0xAARRGGBB pixels. Both entry points run
// the same steps and differ only in the type they pass, which must match the file's and decides
// which entry is taken and whether a hot spot is read. Each count, offset and length is compared
// with the bytes left before anything is read through it, and a mismatch gives nullptr. The pixels
// are copied out, so the result does not refer to the input.
constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint32_t kIconType = 1;
constexpr std::uint32_t kCursorType = 2;

// Reads all the colour rows if need be, so the caller must have checked their length first.
bool AnyAlpha(const DibImage& image, const std::uint8_t* rows) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if ((DibPixel(image, rows, x, y) >> 24) != 0) return true;
  return false;
}

// With a mask: set bits are transparent, the rest opaque in their colour; without,
// the colours' own alpha.
std::vector<std::uint32_t> CursorPixels(const DibImage& image, const std::uint8_t* colours, const std::uint8_t* mask) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t colour = DibPixel(image, colours, x, y);
      std::uint32_t pixel = colour;
      if (mask != nullptr) pixel = DibMaskBit(image, mask, x, y) ? 0u : 0xFF000000u | (colour & 0xFFFFFFu);
      argb[static_cast<std::size_t>(y * image.width + x)] = pixel;
    }
  }
  return argb;
}

// The directory entry to decode: a cursor's first, an icon's largest (width 0 is 256).
const std::uint8_t* ChooseEntry(const std::uint8_t* data, std::size_t size, std::uint32_t type) {
  const std::size_t count = ReadU16(data + 4);
  // Dividing avoids an overflowing product: 38 bytes hold (38 - 6) / 16 = 2 entries, so a count of
  // 3 is refused. The caller has ensured size is at least 22, so the subtraction cannot wrap.
  if (count > (size - kDirectoryBytes) / kEntryBytes) return nullptr;
  const std::uint8_t* chosen = data + kDirectoryBytes;
  if (type == kCursorType) return chosen;
  auto width = [](const std::uint8_t* entry) { return entry[0] == 0 ? 256 : entry[0]; };
  for (std::size_t i = 1; i < count; ++i) {
    const std::uint8_t* entry = data + kDirectoryBytes + i * kEntryBytes;
    // Strictly wider, so among equal widths the earliest entry stays: 16, 32, 32 gives the second.
    if (width(entry) > width(chosen)) chosen = entry;
  }
  return chosen;
}

std::unique_ptr<Cursor> DecodeIconDirectory(const std::uint8_t* data, std::size_t size, std::uint32_t type) {
  if (data == nullptr || size < kDirectoryBytes + kEntryBytes) return nullptr;
  if (ReadU16(data) != 0 || ReadU16(data + 2) != type || ReadU16(data + 4) == 0) return nullptr;
  const std::uint8_t* entry = ChooseEntry(data, size, type);
  if (entry == nullptr) return nullptr;
  const std::size_t bytes = ReadU32(entry + 8);
  const std::size_t offset = ReadU32(entry + 12);
  // The offset is tested first so that size - offset cannot wrap.
  if (offset > size || bytes > size - offset) return nullptr;

  DibImage image;
  if (!ParseDibHeader(data + offset, bytes, 2, &image)) return nullptr;
  // Colour rows come first, then the mask's: a 32 x 32 picture at 32 bits has 4096 bytes of colour
  // and 128 of mask.
  const std::size_t colourBytes = DibStride(image.width, image.bitCount) * static_cast<std::size_t>(image.height);
  const std::size_t maskBytes = DibStride(image.width, 1) * static_cast<std::size_t>(image.height);
  if (image.headerBytes > bytes || colourBytes > bytes - image.headerBytes) return nullptr;
  const std::uint8_t* colours = data + offset + image.headerBytes;
  const bool hasMask = maskBytes <= bytes - image.headerBytes - colourBytes;
  // 32-bit colours whose alpha is zero throughout would come out invisible, so they fall back to
  // the mask.
  const bool useAlpha = image.bitCount == 32 && AnyAlpha(image, colours);
  if (!hasMask && !useAlpha) return nullptr;
  const std::uint8_t* mask = colours + colourBytes;

  auto cursor = std::make_unique<Cursor>();
  cursor->width = image.width;
  cursor->height = image.height;
  if (type == kCursorType) {
    // Clamped into the picture: 40 in a 32-pixel width becomes 31.
    cursor->hotX = std::min(static_cast<int>(ReadU16(entry + 4)), image.width - 1);
    cursor->hotY = std::min(static_cast<int>(ReadU16(entry + 6)), image.height - 1);
  }
  cursor->argb = CursorPixels(image, colours, useAlpha ? nullptr : mask);
  return cursor;
}

}  // namespace

std::unique_ptr<Cursor> j3::DecodeCursor(const std::uint8_t* data, std::size_t size) {
  return DecodeIconDirectory(data, size, kCursorType);
}

std::unique_ptr<Cursor> j3::DecodeIcon(const std::uint8_t* data, std::size_t size) {
  return DecodeIconDirectory(data, size, kIconType);
}
