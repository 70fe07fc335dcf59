// The committed picture resources as these tests see them, read with the tests' own
// BMP reader: the bitmaps in colours to compare, the cursor and icon field by field.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bmp_file.h"

namespace artwork_test {

using test_bmp::Bytes;
using test_bmp::U16;
using test_bmp::U32;

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kBlue{0, 0, 255}, kRed{255, 0, 0}, kYellow{255, 255, 0},
    kBrightGreen{0, 255, 0}, kLightGrey{192, 192, 192}, kDarkGreen{0, 128, 0}, kTeal{0, 128, 128};

// The 16 standard colours in their usual order.
inline constexpr std::array<Rgb, 16> kStandardColours = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

std::filesystem::path ResourceFolder();
Bytes ReadFile(const std::filesystem::path& path);

Rgb RgbOf(std::uint32_t colour);  // from 0x00RRGGBB

struct Bitmap {
  int width = 0, height = 0;
  std::array<Rgb, 16> palette{};
  std::vector<Rgb> pixels;  // top row first
  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool Inked(int x, int y) const { return !(At(x, y) == kWhite); }
};

// resources/bitmaps/NNN.bmp; a failed test on a file that does not read as an
// uncompressed 4-bit bottom-up BMP with 16 colours. The art set of scale n > 1 is
// resources/bitmaps/Nx/NNN.bmp, run-length encoded.
Bitmap LoadBitmap(int id, int n = 1);
// The art sets beside the 1x one.
inline constexpr std::array kLargerSets = {2, 3, 4};

// Columns [left, right) and rows [top, bottom) holding a non-white pixel; all 0 if none.
struct InkBox {
  int left = 0, right = 0, top = 0, bottom = 0;
};
InkBox InkOf(const Bitmap& b, int from_column = 0, int to_column = 1 << 30);

std::string Describe(Rgb c);

}  // namespace artwork_test
