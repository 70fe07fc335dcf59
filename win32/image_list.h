// Image lists behind HIMAGELIST: equal-sized pictures with their transparency.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/device_scale.h"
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
    // Where it is not transparent in each art set, found when it is first drawn
    // there: a picture is drawn by its opaque runs alone.
    j3::OpaqueRuns opaque[j3::kLargestSet];
    bool opaqueFound[j3::kLargestSet] = {};
    // At a scale between sets, the next set up filtered down, made once.
    j3::FilteredPicture filtered;
    double filteredScale = 0;
  };
  int width = 0;
  int height = 0;
  std::vector<Picture> pictures;
};
