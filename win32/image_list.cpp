// ImageList_*: pictures cut from bitmaps, the mask colour transparent, drawn clipped.
#include "win32/image_list.h"

#include <algorithm>
#include <cmath>

#include "win32/bitmap.h"
#include "win32/drawing.h"

using namespace j3;

HIMAGELIST ImageList_Create(int width, int height, UINT, int initial, int) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* list = new ImageList{width, height, {}};
  list->pictures.reserve(static_cast<std::size_t>(std::max(initial, 0)));
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (list == nullptr) return FALSE;
  delete list;
  return TRUE;
}

// A bitmap as wide as the list is one picture; a wider one is cut into as many as fit;
// a narrower or lower one is one picture whose missing part stays transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask) {
  if (list == nullptr || bitmap == nullptr || bitmap->width <= 0) return -1;
  const int first = static_cast<int>(list->pictures.size());
  const int pictures = std::max(1, bitmap->width / list->width);
  for (int k = 0; k < pictures; ++k) list->pictures.push_back({bitmap, k * list->width, PixelOf(mask), {}, {}, {}, 0});
  return first;
}

int ImageList_GetImageCount(HIMAGELIST list) { return list == nullptr ? 0 : static_cast<int>(list->pictures.size()); }

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
  if (list == nullptr || width == nullptr || height == nullptr) return FALSE;
  *width = list->width;
  *height = list->height;
  return TRUE;
}

// At a set's own scale the picture is cut from that set's bitmap, n times its place
// and size; between sets it is filtered down from the next set up.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
  if (list == nullptr || dc == nullptr || index < 0 || index >= ImageList_GetImageCount(list)) return FALSE;
  ImageList::Picture& picture = list->pictures[static_cast<std::size_t>(index)];
  const int set = SetForScale(dc->scale);
  const Bitmap& bitmap = BitmapAtSet(*picture.bitmap, set);
  const int n = &bitmap == picture.bitmap ? 1 : set;
  const int w = std::min(list->width * n, bitmap.width - picture.left * n);
  const int h = std::min(list->height * n, bitmap.height);
  if (!IsSetScale(dc->scale)) {
    if (picture.filteredScale != dc->scale) {
      const int width = static_cast<int>(std::ceil(w * dc->scale / n)),
                height = static_cast<int>(std::ceil(h * dc->scale / n));
      picture.filtered = FilterDown(bitmap, picture.left * n, w, h, true, picture.transparent, width, height);
      picture.filteredScale = dc->scale;
    }
    DrawFiltered(dc, picture.filtered, DeviceX(dc, x), DeviceY(dc, y));
    return TRUE;
  }
  const std::size_t k = static_cast<std::size_t>(n - 1);
  if (!picture.opaqueFound[k]) {
    picture.opaque[k] = FindOpaqueRuns(bitmap, picture.left * n, w, h, picture.transparent);
    picture.opaqueFound[k] = true;
  }
  DrawOpaqueRunsAt(dc, bitmap, picture.opaque[k], DeviceX(dc, x), DeviceY(dc, y));
  return TRUE;
}
