/*
 * Turns resource files into pictures and measurements the tests can compare. LoadBitmap finds a
 * file under ResourceFolder, reads its bytes with ReadFile, checks its format and converts each
 * colour through RgbOf. InkOf then scans the resulting Bitmap for the bounds of its ink.
 */
#include "tests/artwork/resource_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace artwork_test {

std::filesystem::path ResourceFolder() { return J3_RESOURCE_DIR; }

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each cast keeps the low eight bits, so 0x00C08040 gives 192, 128, 64.
Rgb RgbOf(std::uint32_t colour) {
  return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
          static_cast<std::uint8_t>(colour)};
}

Bitmap LoadBitmap(int id, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.bmp", id);
  const std::filesystem::path folder =
      n == 1 ? ResourceFolder() / "bitmaps" : ResourceFolder() / "bitmaps" / (std::to_string(n) + "x");
  const Bytes file = ReadFile(folder / name);
  std::string error;
  const test_bmp::Dib dib = test_bmp::ReadBmp(file, &error);
  // Each check runs only while error is empty, so the first failure is the one reported, and byte
  // 30 is read only from a file that parsed.
  if (error.empty() && dib.bitCount != 4) error = "bits per pixel " + std::to_string(dib.bitCount);
  if (error.empty() && dib.palette.size() != 16) error = "colour count " + std::to_string(dib.palette.size());
  // The 1x set is stored as the tables describe it; the larger ones run-length encoded.
  if (error.empty() && U32(file, 30) != (n == 1 ? 0u : 2u)) error = "compression " + std::to_string(U32(file, 30));
  EXPECT_EQ(error, "") << "bitmap " << id << " at " << n << "x";
  // EXPECT_EQ does not leave the function, so a failed load returns here with a 0 by 0 Bitmap.
  if (!error.empty()) return {};
  Bitmap bmp;
  bmp.width = dib.width;
  bmp.height = dib.height;
  for (std::size_t i = 0; i < 16; ++i) bmp.palette[i] = RgbOf(dib.palette[i]);
  // Row by row from y = 0, the order At indexes by.
  for (int y = 0; y < dib.height; ++y)
    for (int x = 0; x < dib.width; ++x) bmp.pixels.push_back(RgbOf(dib.colour(x, y)));
  return bmp;
}

InkBox InkOf(const Bitmap& b, int from_column, int to_column) {
  // The box starts inside out, so the first inked pixel sets all four edges.
  InkBox box{b.width, 0, b.height, 0};
  for (int y = 0; y < b.height; ++y)
    for (int x = std::max(from_column, 0); x < std::min(to_column, b.width); ++x)
      if (b.Inked(x, y)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x + 1);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y + 1);
      }
  // Any ink makes right at least 1, so 0 means none was found.
  return box.right == 0 ? InkBox{} : box;
}

std::string Describe(Rgb c) {
  return "RGB(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace artwork_test
