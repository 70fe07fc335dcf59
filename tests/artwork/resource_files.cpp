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

std::uint32_t U32(const Bytes& b, std::size_t at) {
  if (at + 4 > b.size()) return 0xFFFFFFFF;
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(const Bytes& b, std::size_t at) {
  if (at + 2 > b.size()) return 0xFFFF;
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

Bitmap DecodeBmp4(const Bytes& f, std::string* error) {
  Bitmap bmp;
  auto fail = [&](const std::string& why) {
    *error = why;
    return Bitmap{};
  };
  if (f.size() < 14 + 40 + 64 || f[0] != 'B' || f[1] != 'M') return fail("not a BMP file");
  if (U32(f, 2) != f.size()) return fail("file size field " + std::to_string(U32(f, 2)) + ", file " + std::to_string(f.size()));
  if (U32(f, 14) != 40) return fail("info header of " + std::to_string(U32(f, 14)) + " bytes");
  const auto width = static_cast<std::int32_t>(U32(f, 18)), height = static_cast<std::int32_t>(U32(f, 22));
  if (width <= 0 || height <= 0) return fail("not a bottom-up bitmap of positive size");
  if (U16(f, 26) != 1 || U16(f, 28) != 4) return fail("bits per pixel " + std::to_string(U16(f, 28)));
  if (U32(f, 30) != 0) return fail("compressed");
  const std::uint32_t colours = U32(f, 46);
  if (colours != 0 && colours != 16) return fail("colour count " + std::to_string(colours));
  const std::size_t stride = static_cast<std::size_t>((width * 4 + 31) / 32 * 4);
  const std::size_t offset = U32(f, 10);
  if (offset != 14 + 40 + 64 || offset + stride * static_cast<std::size_t>(height) != f.size())
    return fail("pixel data not where the headers put it");
  bmp.width = width;
  bmp.height = height;
  for (std::size_t i = 0; i < 16; ++i) bmp.palette[i] = Rgb{f[54 + 4 * i + 2], f[54 + 4 * i + 1], f[54 + 4 * i]};
  for (int y = 0; y < height; ++y) {
    const std::size_t row = offset + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t byte = f[row + static_cast<std::size_t>(x / 2)];
      bmp.pixels.push_back(bmp.palette[x % 2 == 0 ? byte >> 4 : byte & 15]);
    }
  }
  return bmp;
}

Bitmap LoadBitmap(int id) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.bmp", id);
  std::string error;
  Bitmap b = DecodeBmp4(ReadFile(ResourceFolder() / "bitmaps" / name), &error);
  EXPECT_EQ(error, "") << "bitmap " << id;
  return b;
}

InkBox InkOf(const Bitmap& b, int from_column, int to_column) {
  InkBox box{b.width, 0, b.height, 0};
  for (int y = 0; y < b.height; ++y)
    for (int x = std::max(from_column, 0); x < std::min(to_column, b.width); ++x)
      if (b.Inked(x, y)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x + 1);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box.right == 0 ? InkBox{} : box;
}

std::string Describe(Rgb c) {
  return "RGB(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace artwork_test
