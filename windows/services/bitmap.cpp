// LoadBitmapA: a module's BMP decoded once and shared, since nothing draws into it.
#include "windows/services/bitmap.h"

#include "windows/services/bitmap_decoder.h"
#include "windows/services/resources.h"

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  return instance == nullptr ? nullptr : DecodedResource(instance->bitmaps, name, DecodeBmp);
}

BOOL GetBitmapSize(HBITMAP bitmap, SIZE* size) {
  if (bitmap == nullptr || size == nullptr) return FALSE;
  *size = {bitmap->width, bitmap->height};
  return TRUE;
}
