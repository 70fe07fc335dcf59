// LoadBitmapA: a module's BMP decoded once and shared, since nothing draws into it.
#include "windows/services/bitmap.h"

#include <map>
#include <memory>

#include "windows/services/bitmap_decoder.h"
#include "windows/services/resources.h"

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr) return nullptr;
  const EmbeddedFile* file = FindEmbeddedFile(instance->bitmaps, name);
  if (file == nullptr) return nullptr;
  static std::map<const unsigned char*, std::unique_ptr<Bitmap>> decoded;
  auto found = decoded.find(file->data);
  if (found == decoded.end()) found = decoded.emplace(file->data, DecodeBmp(file->data, file->size)).first;
  return found->second.get();
}

BOOL GetBitmapSize(HBITMAP bitmap, SIZE* size) {
  if (bitmap == nullptr || size == nullptr) return FALSE;
  *size = {bitmap->width, bitmap->height};
  return TRUE;
}
