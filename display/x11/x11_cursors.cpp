// The x11 driver's pictures for the window system: colour cursors through RENDER and
// the window icon, both drawn at the windows' scale, and the core arrow.
#include <xcb/render.h>

#include <cstdlib>
#include <vector>

#include "display/upscale.h"
#include "display/x11/x11_driver.h"
#include "display/x11/x11_properties.h"

namespace j3 {

namespace {

// The core cursor font's arrow and its mask (XC_left_ptr).
constexpr std::uint16_t kLeftPointer = 68;

}  // namespace

DisplayCursor* X11Display::createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) {
  if (!argbFormat_) argbFormat_ = X11ArgbFormat(C(), start_);
  if (*argbFormat_ == 0 || Lost() || w <= 0 || h <= 0) return nullptr;
  // Drawn n times as large as the windows are, its hot spot with it; RENDER takes
  // the colours premultiplied by their alpha.
  const int n = scale_ > 0 ? scale_ : 1;
  std::vector<std::uint32_t> pixels = Upscale(argb, w, h, n);
  for (std::uint32_t& p : pixels) {
    const std::uint32_t a = p >> 24;
    auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * a / 255) << shift; };
    p = (a << 24) | channel(16) | channel(8) | channel(0);
  }
  const auto side = [](int v) { return static_cast<std::uint16_t>(v); };
  const xcb_pixmap_t pixmap = xcb_generate_id(C());
  xcb_create_pixmap(C(), 32, pixmap, start_.screen->root, side(w * n), side(h * n));
  const xcb_gcontext_t gc = xcb_generate_id(C());
  xcb_create_gc(C(), gc, pixmap, 0, nullptr);
  xcb_put_image(C(), XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, side(w * n), side(h * n), 0, 0, 0, 32,
                static_cast<std::uint32_t>(pixels.size() * 4), reinterpret_cast<const std::uint8_t*>(pixels.data()));
  const xcb_render_picture_t picture = xcb_generate_id(C());
  xcb_render_create_picture(C(), picture, pixmap, *argbFormat_, 0, nullptr);
  const xcb_cursor_t cursor = xcb_generate_id(C());
  xcb_render_create_cursor(C(), cursor, picture, side(hotX * n), side(hotY * n));
  xcb_render_free_picture(C(), picture);
  xcb_free_gc(C(), gc);
  xcb_free_pixmap(C(), pixmap);
  cursors_.push_back(cursor);
  return reinterpret_cast<DisplayCursor*>(static_cast<std::uintptr_t>(cursor));
}

DisplayCursor* X11Display::arrowCursor() {
  if (arrow_ == 0) {
    const xcb_font_t font = xcb_generate_id(C());
    xcb_open_font(C(), font, 6, "cursor");
    arrow_ = xcb_generate_id(C());
    xcb_create_glyph_cursor(C(), arrow_, font, font, kLeftPointer, kLeftPointer + 1, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
    xcb_close_font(C(), font);
  }
  return reinterpret_cast<DisplayCursor*>(static_cast<std::uintptr_t>(arrow_));
}

void X11Display::setCursor(DisplayCursor* cursor) {
  const auto id = static_cast<xcb_cursor_t>(reinterpret_cast<std::uintptr_t>(cursor));
  if (id == 0 || id == current_) return;
  current_ = id;
  for (X11Window* w : windows_)
    if (!w->gone) xcb_change_window_attributes(C(), w->id, XCB_CW_CURSOR, &id);
  xcb_flush(C());
}

void X11Display::setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) {
  // _NET_WM_ICON: width, height, then the pixels as they are, at the windows' scale.
  X11Window* ours = Ours(window);
  const int n = ours->scale;
  const std::vector<std::uint32_t> scaled = Upscale(argb, w, h, n);
  std::vector<std::uint32_t> icon{static_cast<std::uint32_t>(w * n), static_cast<std::uint32_t>(h * n)};
  icon.insert(icon.end(), scaled.begin(), scaled.end());
  Replace32(C(), ours->id, A(kNetWmIcon), XCB_ATOM_CARDINAL, icon.data(), icon.size());
}

}  // namespace j3
