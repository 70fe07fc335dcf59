// Decoding of device-independent bitmaps: BMP files, and the DIB images inside
// cursor files. Every length is checked first: malformed input yields nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "win32/bitmap.h"

namespace j3 {

// An uncompressed 1, 4, 8, 24 or 32-bit BMP file, or a 4-bit one whose rows are
// run-length encoded (BI_RLE4); nullptr if malformed.
std::unique_ptr<Bitmap> DecodeBmp(const std::uint8_t* data, std::size_t size);

// A DIB header, its palette and where its rows lie.
struct DibImage {
  int width = 0;
  int height = 0;  // rows of the image (a cursor's: half the header's)
  int bitCount = 0;
  bool topDown = false;
  bool rle4 = false;                   // rows run-length encoded (BI_RLE4), bottom-up
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB; 2^bitCount entries for indexed images
  std::size_t headerBytes = 0;         // header and palette
};

// Parses a BITMAPINFOHEADER (or a later, larger header) at dib; heightDivisor is 2
// for the double-height images of cursors, which are never compressed; a BMP file's
// 4-bit image may be (allowRle4). False for anything unsupported or malformed.
bool ParseDibHeader(const std::uint8_t* dib, std::size_t size, int heightDivisor, DibImage* image,
                    bool allowRle4 = false);
// Bytes of one row of an image of this width and depth, padded to 4 bytes.
std::size_t DibStride(int width, int bitCount);
// The colour of pixel (x, y), y counted from the top, of rows laid out as the image says;
// the caller has checked that the rows are all there.
std::uint32_t DibPixel(const DibImage& image, const std::uint8_t* rows, int x, int y);
// Bit (x, y) of a 1-bit mask of the image's size (y from the top).
bool DibMaskBit(const DibImage& image, const std::uint8_t* mask, int x, int y);

}  // namespace j3
