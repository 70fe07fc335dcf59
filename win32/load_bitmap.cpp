// LoadBitmapA: a module's BMP decoded once and shared, since nothing draws into it.
#include "win32/bitmap.h"
#include "win32/bitmap_decoder.h"
#include "win32/resources.h"

using namespace j3;

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  return instance == nullptr ? nullptr : DecodedResource(instance->bitmaps, name, DecodeBmp);
}
