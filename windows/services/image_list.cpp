// ImageList_*: pictures cut from bitmaps, the mask colour transparent, drawn clipped.
#include "windows/services/image_list.h"

#include <algorithm>

#include "windows/services/bitmap.h"
#include "windows/services/paint.h"

namespace {

// Pixels in one picture, and so the distance between two pictures in both vectors. Each side is
// widened before multiplying, so the product is not computed in int.
std::size_t PictureSize(const ImageList& list) {
  return static_cast<std::size_t>(list.width) * static_cast<std::size_t>(list.height);
}

// Appends one picture from the bitmap's columns [left, left + width); what the
// bitmap lacks (a smaller bitmap) stays transparent.
void AppendPicture(ImageList& list, const Bitmap& bitmap, int left, std::uint32_t mask) {
  const std::size_t base = PictureSize(list) * static_cast<std::size_t>(list.count);
  // Both vectors grow by one whole picture, filled with the mask colour and 0, so the copy below
  // may stop short and leave the rest transparent.
  list.pixels.resize(base + PictureSize(list), mask);
  list.opaque.resize(base + PictureSize(list), 0);
  // For pictures 32 wide and a bitmap 20 wide, 20 columns are copied and 12 stay as filled.
  const int columns = std::min(list.width, bitmap.width - left);
  const int rows = std::min(list.height, bitmap.height);
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t* from = bitmap.pixels.data() + static_cast<std::size_t>(y * bitmap.width + left);
    const std::size_t start = base + static_cast<std::size_t>(y * list.width);
    std::uint32_t* to = list.pixels.data() + start;
    std::uint8_t* opaque = list.opaque.data() + start;
    for (int x = 0; x < columns; ++x) {
      to[x] = from[x];
      // Only an exact match with the mask is transparent; a shade next to it is drawn.
      opaque[x] = from[x] != mask ? 1 : 0;
    }
  }
  ++list.count;
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT, int initial, int) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* list = new ImageList{width, height, 0, {}, {}};
  // The initial count only reserves memory: the list still starts with no pictures, and a negative
  // count reserves nothing.
  const std::size_t reserve = PictureSize(*list) * static_cast<std::size_t>(std::max(initial, 0));
  list->pixels.reserve(reserve);
  list->opaque.reserve(reserve);
  return list;
}

// The list was made with new in ImageList_Create and is freed here, so the handle must not be used
// afterwards.
BOOL ImageList_Destroy(HIMAGELIST list) {
  if (list == nullptr) return FALSE;
  delete list;
  return TRUE;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask) {
  if (list == nullptr || bitmap == nullptr || bitmap->width <= 0) return -1;
  const int first = list->count;
  // A bitmap 100 wide gives three pictures of 32 and its last 4 columns are dropped; one narrower
  // than a picture still gives one. The result is the index of the first picture added, or -1 on
  // failure.
  const int pictures = std::max(1, bitmap->width / list->width);
  for (int k = 0; k < pictures; ++k) AppendPicture(*list, *bitmap, k * list->width, PixelOf(mask));
  return first;
}

int ImageList_GetImageCount(HIMAGELIST list) { return list == nullptr ? 0 : list->count; }

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
  // The index must be checked before base is computed, as the pointers below go straight into the
  // vectors.
  if (list == nullptr || dc == nullptr || index < 0 || index >= list->count) return FALSE;
  const std::size_t base = PictureSize(*list) * static_cast<std::size_t>(index);
  DrawMasked(dc, x, y, list->width, list->height, list->pixels.data() + base, list->opaque.data() + base);
  return TRUE;
}
