/*
 * Turns decoded BMPs into plain pixel grids and tells where two of them first differ, in words a
 * test can print. A third helper reads from the environment where pictures should go.
 */
#include "tests/support/picture.h"

#include <cstdlib>
#include <sstream>

Picture PictureOf(const test_bmp::Dib& dib) {
  Picture picture{dib.width, dib.height, {}};
  picture.pixels.reserve(dib.values.size());
  for (int y = 0; y < dib.height; ++y)
    for (int x = 0; x < dib.width; ++x) picture.pixels.push_back(dib.colour(x, y));
  return picture;
}

std::string Difference(const Picture& expected, const Picture& actual) {
  std::ostringstream out;
  // Sizes come first because at() does not check its index.
  if (expected.width != actual.width || expected.height != actual.height) {
    out << "expected " << expected.width << "x" << expected.height << ", got " << actual.width << "x" << actual.height;
    return out.str();
  }
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (expected.at(x, y) != actual.at(x, y)) {
        // std::hex follows the decimal coordinates and stays set for both colours: red prints as
        // ff0000, blue as ff.
        out << "at (" << x << ", " << y << ") expected " << std::hex << expected.at(x, y) << ", got "
            << actual.at(x, y);
        return out.str();
      }
  return {};
}

std::string AskedPngFolder() {
  const char* folder = std::getenv("J3_TEST_PNG_DIR");
  return folder != nullptr ? folder : "";
}
