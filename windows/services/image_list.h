// Image lists behind HIMAGELIST: equal-sized pictures with their transparency.
#pragma once

#include <cstdint>
#include <vector>

#include "windows/services/windowing.h"

struct ImageList {
  int width = 0;
  int height = 0;
  int count = 0;
  std::vector<std::uint32_t> pixels;   // picture after picture, each width x height, 0x00RRGGBB
  std::vector<std::uint8_t> opaque;    // 0 where the mask colour was
};
