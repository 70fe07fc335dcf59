// A picture as the tests compare them: what a control should show, what the memory
// display or the real screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/bmp_file.h"

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The colours of a decoded BMP.
Picture PictureOf(const test_bmp::Dib& dib);

// Empty when equal, else where they first differ.
std::string Difference(const Picture& expected, const Picture& actual);

// The folder J3_TEST_PNG_DIR names, where tests write pictures for a person to look at;
// empty when nobody asked for them.
std::string AskedPngFolder();
