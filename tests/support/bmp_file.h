// BMP files for the tests, read and written here and nowhere else, independently of
// the layer's decoders: uncompressed, bottom-up, 1, 4, 8 or 24 bits a pixel, and the
// same image with its AND mask as a cursor or icon holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace test_bmp {

using Bytes = std::vector<std::uint8_t>;

// Little-endian fields; all ones when the field runs past the end.
std::uint16_t U16(std::span<const std::uint8_t> data, std::size_t at);
std::uint32_t U32(std::span<const std::uint8_t> data, std::size_t at);

// What a stored row takes: whole pixels, padded to four bytes.
std::size_t Stride(int width, int bitCount);

struct Dib {
  int width = 0;
  int height = 0;  // of the image: half the header's when a mask follows
  int bitCount = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::uint32_t> values;   // palette indices, 0x00RRGGBB at 24 bits; top row first
  std::vector<std::uint8_t> mask;      // 1 where the AND mask lets the ground through
  std::size_t length = 0;              // bytes from the info header to the end of the rows

  std::uint32_t value(int x, int y) const { return values[static_cast<std::size_t>(y * width + x)]; }
  // 0x00RRGGBB, through the palette when there is one.
  std::uint32_t colour(int x, int y) const;
};

// The image at `at`: a 40-byte info header, its colour table and its rows, then, with
// withMask, an AND mask of as many 1-bit rows (the header's height counts both). On any
// other form, or when a part runs past the end, an empty Dib and `error` says why.
Dib ReadDib(std::span<const std::uint8_t> data, std::size_t at, bool withMask, std::string* error);

// A whole BMP file: its 14-byte header, the image, the pixels right after the colour
// table and nothing after them.
Dib ReadBmp(std::span<const std::uint8_t> file, std::string* error);

// An uncompressed BMP, bottom-up: value(x, y) is a palette index for 1, 4 and 8 bits,
// else 0x00RRGGBB. The palette is 0x00RRGGBB.
Bytes MakeBmp(int width, int height, int bitCount, const std::vector<std::uint32_t>& palette,
              const std::function<std::uint32_t(int x, int y)>& value);

// A 1-bit .cur: white(x, y) true for white, transparent(x, y) for the AND mask.
Bytes MakeCur(int size, int hotX, int hotY, const std::function<bool(int x, int y)>& white,
              const std::function<bool(int x, int y)>& transparent);

}  // namespace test_bmp
