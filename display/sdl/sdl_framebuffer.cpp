// The sdl driver's pixels: each window's framebuffer and its way to the screen.
#include <algorithm>
#include <vector>

#include "display/sdl/sdl_driver.h"
#include "display/upscale.h"

namespace j3 {

namespace {

// 0x00RRGGBB with nothing in the top byte: a surface with alpha (a 32-bit visual)
// takes the blit, which makes every pixel opaque, or a compositor would show none.
bool HoldsOurPixels(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF && f->Amask == 0 &&
         surface->pitch % 4 == 0;
}

}  // namespace

bool AttachSurface(SdlWindow* w) {
  SDL_Surface* screen = SDL_GetWindowSurface(w->window);
  if (screen == nullptr) return false;
  const std::size_t size = static_cast<std::size_t>(w->w) * static_cast<std::size_t>(w->h);
  if (HoldsOurPixels(screen)) {
    w->screen = screen;
    if (w->source != nullptr) SDL_FreeSurface(w->source);
    w->source = nullptr;
    std::vector<std::uint32_t>().swap(w->scaled);
    if (w->scale == 1)
      std::vector<std::uint32_t>().swap(w->pixels);
    else if (w->pixels.size() != size)
      w->pixels.assign(size, 0);
    return true;
  }
  w->screen = nullptr;
  if (w->source != nullptr) return true;
  w->pixels.assign(size, 0);
  std::uint32_t* shown = w->pixels.data();
  if (w->scale > 1) {
    w->scaled.assign(size * static_cast<std::size_t>(w->scale * w->scale), 0);
    shown = w->scaled.data();
  }
  const int n = w->scale;
  w->source = SDL_CreateRGBSurfaceWithFormatFrom(shown, w->w * n, w->h * n, 32, w->w * n * 4, SDL_PIXELFORMAT_RGB888);
  if (w->source != nullptr) SDL_SetSurfaceBlendMode(w->source, SDL_BLENDMODE_NONE);
  return w->source != nullptr;
}

Framebuffer SdlDisplay::framebuffer(DisplayWindow* window) {
  SdlWindow* w = Ours(window);
  if (w->screen != nullptr && w->scale == 1)
    return {static_cast<std::uint32_t*>(w->screen->pixels), std::min(w->w, w->screen->w), std::min(w->h, w->screen->h),
            w->screen->pitch / 4};
  return {w->pixels.data(), w->w, w->h, w->w};
}

void SdlDisplay::present(DisplayWindow* window, const DisplayRect* rects, int count) {
  SdlWindow* w = Ours(window);
  // With our own pixels the surface is asked for every time: SDL hands back the same
  // one unless the old one became invalid. Drawing straight into it needs no copy.
  SDL_Surface* screen = w->screen != nullptr ? w->screen : SDL_GetWindowSurface(w->window);
  if (screen == nullptr || (w->screen == nullptr && w->source == nullptr)) return;
  const int n = w->scale;
  const Framebuffer ours{w->pixels.data(), w->w, w->h, w->w};
  const Framebuffer scaledUp = w->screen != nullptr ? Framebuffer{static_cast<std::uint32_t*>(screen->pixels),
                                                                  screen->w, screen->h, screen->pitch / 4}
                                                    : Framebuffer{w->scaled.data(), w->w * n, w->h * n, w->w * n};
  const SDL_Rect all{0, 0, w->w, w->h};
  const SDL_Rect shown{0, 0, screen->w, screen->h};
  const std::vector<DisplayRect> uncovered = Uncovered(rects, count);
  std::vector<SDL_Rect> changed;
  changed.reserve(uncovered.size());
  for (const DisplayRect& rect : uncovered) {
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&r, &all, &clipped)) continue;
    if (n > 1) UpscaleRect(ours, {clipped.x, clipped.y, clipped.w, clipped.h}, n, scaledUp);
    SDL_Rect onScreen{clipped.x * n, clipped.y * n, clipped.w * n, clipped.h * n};
    if (w->screen == nullptr) {
      SDL_Rect target = onScreen;
      SDL_BlitSurface(w->source, &onScreen, screen, &target);
    }
    if (SDL_IntersectRect(&onScreen, &shown, &clipped)) changed.push_back(clipped);
  }
  if (!changed.empty()) SDL_UpdateWindowSurfaceRects(w->window, changed.data(), static_cast<int>(changed.size()));
}

}  // namespace j3
