// Integer scaling of pixels for the sdl driver: each pixel becomes n x n, exactly, so
// a window at 2x shows the pixels it draws at 1x, doubled.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display.h"

namespace j3 {

// Copies the rectangle r of from (inside it) into to at n times its place and size,
// clipped to to's size.
void UpscaleRect(const Framebuffer& from, const DisplayRect& r, int n, const Framebuffer& to);
// A w x h picture of 32-bit pixels, n times as large.
std::vector<std::uint32_t> Upscale(const std::uint32_t* pixels, int w, int h, int n);

}  // namespace j3
