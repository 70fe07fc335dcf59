// Integer scaling of pixels for the drivers: each pixel becomes n x n, exactly, so
// a window at 2x shows the pixels it draws at 1x, doubled; and the rectangles worth
// presenting, at any scale.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display.h"

namespace j3 {

// Copies the rectangle r of from into to at n times its place and size, r clipped to
// from's size and the result to to's.
void UpscaleRect(const Framebuffer& from, const DisplayRect& r, int n, const Framebuffer& to);
// The rectangles less those that another of them covers whole, in their order: a label
// painted twice in one pass (blanks, then its sentence) is shown once.
std::vector<DisplayRect> Uncovered(const DisplayRect* rects, int count);
// A w x h picture of 32-bit pixels, n times as large.
std::vector<std::uint32_t> Upscale(const std::uint32_t* pixels, int w, int h, int n);

}  // namespace j3
