// Image lists behind HIMAGELIST: equal-sized pictures with their transparency.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/drawing.h"
#include "win32/handles.h"

// The object behind HIMAGELIST.
struct _IMAGELIST {
  // A picture is a window on a decoded bitmap, which is shared and never changes,
  // so the list keeps no copy of its pixels.
  struct Picture {
    const j3::Bitmap* bitmap;
    int left;                   // first column in the bitmap
    std::uint32_t transparent;  // the mask colour, 0x00RRGGBB
    // Where it is not transparent, found when it is first drawn: a picture is drawn
    // by its opaque runs alone.
    j3::OpaqueRuns opaque;
    bool opaqueFound = false;
  };
  int width = 0;
  int height = 0;
  std::vector<Picture> pictures;
};
