// The wayland driver's cursors: the program's own pictures in shared memory and the
// arrow of the cursor theme, each drawn at the scale of the window under the pointer
// and shown on a cursor surface of each seat's pointer at the same size on the
// compositor's grid at every scale: a whole scale as the surface's buffer scale, one
// between (1.5) through a viewport.
#include <wayland-cursor.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
  cursor->drawnAt = scale();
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

WaylandDisplay::CursorShown WaylandDisplay::CursorPicture(WaylandCursor* cursor, double windowScale) {
  CursorShown shown;
  if (cursor->argb.empty()) {
    // The theme's arrow, loaded at the size for the whole scale at or above the
    // window's (libwayland-cursor has cursors of its own where no theme is
    // installed); the compositor fits that to a scale between.
    const int scale = static_cast<int>(std::ceil(windowScale - 1e-6));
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
  // The program drew its cursor at its scale then: its pixels are the buffer's, and the
  // hot spot is given on the surface's grid.
  if (cursor->drawn.empty()) {
    std::unique_ptr<ShmBuffer> b = CreateShmBuffer(globals_.shm, cursor->w, cursor->h, true);
    if (!b) return shown;
    const Framebuffer to = FramebufferOf(*b);
    for (int y = 0; y < cursor->h; ++y)
      std::copy_n(cursor->argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(cursor->w), cursor->w,
                  to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch);
    cursor->drawn.push_back(std::move(b));
  }
  ShmBuffer* drawn = cursor->drawn.front().get();
  shown.buffer = drawn->buffer;
  shown.width = drawn->width;
  shown.height = drawn->height;
  const double drawnAt = cursor->drawnAt;
  const int whole = static_cast<int>(drawnAt);
  if (drawnAt == whole && cursor->w % whole == 0 && cursor->h % whole == 0) {
    shown.bufferScale = whole;
    shown.hotX = cursor->hotX / whole;
    shown.hotY = cursor->hotY / whole;
  } else if (globals_.viewporter != nullptr) {
    // Between whole scales (48 x 48 drawn at 1.5) the viewport gives it its size at
    // 1x (32 x 32), which the compositor shows at the output's density; at buffer
    // scale 1 alone it would be 48 on the grid, shown 1.5 times too large.
    shown.destinationW = static_cast<int>(std::lround(cursor->w / drawnAt));
    shown.destinationH = static_cast<int>(std::lround(cursor->h / drawnAt));
    shown.hotX = static_cast<int>(std::lround(cursor->hotX / drawnAt));
    shown.hotY = static_cast<int>(std::lround(cursor->hotY / drawnAt));
  } else {
    shown.hotX = cursor->hotX;
    shown.hotY = cursor->hotY;
  }
  return shown;
}

void WaylandDisplay::ShowCursor(WaylandSeat* seat) {
  if (seat->pointer == nullptr || seat->cursorSurface == nullptr || seat->pointerOn == nullptr) return;
  WaylandCursor* cursor = current_ != nullptr ? current_ : reinterpret_cast<WaylandCursor*>(arrowCursor());
  const CursorShown shown = CursorPicture(cursor, seat->pointerOn->drawn);
  if (shown.buffer == nullptr) return;  // the compositor's cursor stays
  wl_surface_set_buffer_scale(seat->cursorSurface, shown.bufferScale);
  if (seat->cursorViewport != nullptr)
    wp_viewport_set_destination(seat->cursorViewport, shown.destinationW, shown.destinationH);
  wl_surface_attach(seat->cursorSurface, shown.buffer, 0, 0);
  wl_surface_damage_buffer(seat->cursorSurface, 0, 0, shown.width, shown.height);
  wl_surface_commit(seat->cursorSurface);
  wl_pointer_set_cursor(seat->pointer, seat->enterSerial, seat->cursorSurface, shown.hotX, shown.hotY);
}

}  // namespace j3
