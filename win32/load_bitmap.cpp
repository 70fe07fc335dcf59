// LoadBitmapA: a module's BMP decoded once and shared, since nothing draws into it;
// and the same picture from the module's larger sets.
#include <algorithm>

#include "win32/bitmap.h"
#include "win32/bitmap_decoder.h"
#include "win32/resources.h"

using namespace j3;

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr) return nullptr;
  Bitmap* bitmap = DecodedResource(instance->bitmaps, name, DecodeBmp);
  if (bitmap != nullptr && bitmap->module == nullptr) {
    bitmap->module = instance;
    bitmap->id = FindEmbeddedFile(instance->bitmaps, name)->id;
  }
  return bitmap;
}

const Bitmap& j3::BitmapAtSet(const Bitmap& bitmap, int set) {
  if (set < 2 || bitmap.module == nullptr) return bitmap;
  const auto& sets = bitmap.module->largerBitmaps;
  const std::size_t k = std::min(static_cast<std::size_t>(set - 2), sets.size() - 1);
  const Bitmap* larger =
      DecodedResource(sets[k], MAKEINTRESOURCEA(static_cast<int>(bitmap.id + set * kArtSetStride)), DecodeBmp);
  // A set whose picture is missing or not its size draws the 1x one.
  if (larger == nullptr || larger->width != bitmap.width * (static_cast<int>(k) + 2)) return bitmap;
  return *larger;
}
