// PNG files: RGBA for the icons (stored deflate blocks, so the bytes depend on
// nothing but the pixels) and RGB for the contact sheet (zlib-compressed).
#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace artwork
