// The sdl driver's pictures for the window system: cursors and the window icon, both
// drawn at the windows' scale.
#include <vector>

#include "display/sdl/sdl_driver.h"
#include "display/upscale.h"

namespace j3 {

DisplayCursor* SdlDisplay::createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) {
  // Drawn n times as large as the windows are, its hot spot with it. SDL only reads
  // the pixels while it builds the cursor.
  const int n = scale();
  const std::vector<std::uint32_t> scaled = Upscale(argb, w, h, n);
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(scaled.data()), w * n, h * n, 32,
                                                          w * n * 4, SDL_PIXELFORMAT_ARGB8888);
  if (image == nullptr) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(image, hotX * n, hotY * n);
  SDL_FreeSurface(image);
  if (cursor == nullptr) return nullptr;
  cursors_.push_back(cursor);
  return reinterpret_cast<DisplayCursor*>(cursor);
}

DisplayCursor* SdlDisplay::arrowCursor() {
  if (arrow_ == nullptr) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  return reinterpret_cast<DisplayCursor*>(arrow_);
}

void SdlDisplay::setCursor(DisplayCursor* cursor) {
  if (cursor == nullptr || cursor == current_) return;
  current_ = cursor;
  SDL_SetCursor(reinterpret_cast<SDL_Cursor*>(cursor));
}

void SdlDisplay::setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) {
  // At the windows' scale, as the cursor; SDL copies the pixels into the window's icon property.
  const int n = Ours(window)->scale;
  const std::vector<std::uint32_t> scaled = Upscale(argb, w, h, n);
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(scaled.data()), w * n, h * n, 32,
                                                          w * n * 4, SDL_PIXELFORMAT_ARGB8888);
  if (image == nullptr) return;
  SDL_SetWindowIcon(Ours(window)->window, image);
  SDL_FreeSurface(image);
}

}  // namespace j3
