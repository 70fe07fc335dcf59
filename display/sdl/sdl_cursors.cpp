// The sdl driver's pictures for the window system: cursors and the window icon, as
// the program drew them for the screen's pixels.
#include <vector>

#include "display/sdl/sdl_driver.h"

namespace j3 {

DisplayCursor* SdlDisplay::createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) {
  // SDL only reads the pixels while it builds the cursor.
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (image == nullptr) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(image, hotX, hotY);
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

// The window system scales an icon to where it shows it; SDL copies the pixels into
// the window's icon property.
void SdlDisplay::setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) {
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (image == nullptr) return;
  SDL_SetWindowIcon(Ours(window)->window, image);
  SDL_FreeSurface(image);
}

}  // namespace j3
