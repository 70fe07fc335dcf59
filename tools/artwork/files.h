// The file formats the generator writes: 4-bit BMP bitmaps, the monochrome cursor
// and the 16-colour icon, byte for byte as the program and the desktop read them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artwork/raster.h"

namespace artwork {

using Bytes = std::vector<std::uint8_t>;

// BITMAPFILEHEADER, 40-byte BITMAPINFOHEADER, the 16 standard colours, bottom-up rows.
Bytes EncodeBmp4(const Picture& picture);
// The same, its rows run-length encoded (BI_RLE4), as USER32 reads it too: runs of
// one colour, each row ended, the last with the end of the bitmap. The larger sets
// are mostly ground, which this keeps small.
Bytes EncodeBmp4Rle(const Picture& picture);

// One 32x32 image; pixels are kBlack, kWhite or kFuchsia for transparent.
Bytes EncodeCursor(const Picture& picture, int hot_x, int hot_y);

// Several square images, 4 bits each, kFuchsia transparent.
Bytes EncodeIcon(const std::vector<Picture>& pictures);

// RGBA PNG of a picture, kFuchsia transparent.
Bytes EncodeTransparentPng(const Picture& picture);

}  // namespace artwork
