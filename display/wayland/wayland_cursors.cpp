// The wayland driver's cursors: the program's own pictures in shared memory and the
// arrow of the cursor theme, each drawn at the scale of the window under the pointer
// and shown on a cursor surface of each seat's pointer.
#include <wayland-cursor.h>

#include <cstdlib>

#include "display/upscale.h"
#include "display/wayland/wayland_driver.h"

namespace j3 {

namespace {

constexpr int kThemeSize = 24;  // the cursor size desktops default to, at 1x

int ThemeSize() {
  const char* asked = std::getenv("XCURSOR_SIZE");
  const int size = asked != nullptr ? std::atoi(asked) : 0;
  return size > 0 && size <= 256 ? size : kThemeSize;
}

}  // namespace

DisplayCursor* WaylandDisplay::createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) {
  if (argb == nullptr || w <= 0 || h <= 0) return nullptr;
  auto cursor = std::make_unique<WaylandCursor>();
  cursor->argb.assign(argb, argb + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  cursor->w = w;
  cursor->h = h;
  cursor->hotX = hotX;
  cursor->hotY = hotY;
  cursors_.push_back(std::move(cursor));
  return reinterpret_cast<DisplayCursor*>(cursors_.back().get());
}

DisplayCursor* WaylandDisplay::arrowCursor() {
  if (!arrow_) arrow_ = std::make_unique<WaylandCursor>();
  return reinterpret_cast<DisplayCursor*>(arrow_.get());
}

void WaylandDisplay::setCursor(DisplayCursor* cursor) {
  auto* ours = reinterpret_cast<WaylandCursor*>(cursor);
  if (ours == nullptr || ours == current_) return;
  current_ = ours;
  for (auto& seat : seats_)
    if (seat->pointerOn != nullptr) ShowCursor(seat.get());
}

WaylandDisplay::CursorShown WaylandDisplay::CursorPicture(WaylandCursor* cursor, int scale) {
  CursorShown shown;
  if (cursor->argb.empty()) {
    // The theme's arrow, loaded at the size for this scale (libwayland-cursor has
    // cursors of its own where no theme is installed).
    if (theme_ == nullptr || themeScale_ != scale) {
      if (theme_ != nullptr) wl_cursor_theme_destroy(theme_);
      theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), ThemeSize() * scale, globals_.shm);
      themeScale_ = scale;
    }
    wl_cursor* arrow = nullptr;
    if (theme_ != nullptr) arrow = wl_cursor_theme_get_cursor(theme_, "left_ptr");
    if (theme_ != nullptr && arrow == nullptr) arrow = wl_cursor_theme_get_cursor(theme_, "default");
    if (arrow == nullptr || arrow->image_count == 0) return shown;
    wl_cursor_image* image = arrow->images[0];
    const int width = static_cast<int>(image->width), height = static_cast<int>(image->height);
    // A surface's size must be whole at its buffer scale.
    shown.bufferScale = width % scale == 0 && height % scale == 0 ? scale : 1;
    shown.buffer = wl_cursor_image_get_buffer(image);
    shown.width = width;
    shown.height = height;
    shown.hotX = static_cast<int>(image->hotspot_x) / shown.bufferScale;
    shown.hotY = static_cast<int>(image->hotspot_y) / shown.bufferScale;
    return shown;
  }
  ShmBuffer* drawn = nullptr;
  for (auto& b : cursor->drawn)
    if (b->width == cursor->w * scale) drawn = b.get();
  if (drawn == nullptr) {
    std::unique_ptr<ShmBuffer> b = CreateShmBuffer(globals_.shm, cursor->w * scale, cursor->h * scale, true);
    if (!b) return shown;
    const Framebuffer from{cursor->argb.data(), cursor->w, cursor->h, cursor->w};
    UpscaleRect(from, {0, 0, cursor->w, cursor->h}, scale, FramebufferOf(*b));
    cursor->drawn.push_back(std::move(b));
    drawn = cursor->drawn.back().get();
  }
  shown.buffer = drawn->buffer;
  shown.width = drawn->width;
  shown.height = drawn->height;
  shown.hotX = cursor->hotX;
  shown.hotY = cursor->hotY;
  shown.bufferScale = scale;
  return shown;
}

void WaylandDisplay::ShowCursor(WaylandSeat* seat) {
  if (seat->pointer == nullptr || seat->cursorSurface == nullptr || seat->pointerOn == nullptr) return;
  WaylandCursor* cursor = current_ != nullptr ? current_ : reinterpret_cast<WaylandCursor*>(arrowCursor());
  const CursorShown shown = CursorPicture(cursor, seat->pointerOn->scale);
  if (shown.buffer == nullptr) return;  // the compositor's cursor stays
  wl_surface_set_buffer_scale(seat->cursorSurface, shown.bufferScale);
  wl_surface_attach(seat->cursorSurface, shown.buffer, 0, 0);
  wl_surface_damage_buffer(seat->cursorSurface, 0, 0, shown.width, shown.height);
  wl_surface_commit(seat->cursorSurface);
  wl_pointer_set_cursor(seat->pointer, seat->enterSerial, seat->cursorSurface, shown.hotX, shown.hotY);
}

}  // namespace j3
