// Device contexts, colours and brushes, and the painting primitives: each one
// translates to the context's origin, clips, and touches only its own pixels.
#include "win32/drawing.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "win32/bitmap.h"
#include "win32/dialog_font.h"
#include "win32/window.h"

using namespace j3;

namespace {

constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kLight = RGB(227, 227, 227);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kDarkShadow = RGB(105, 105, 105);
constexpr COLORREF kText = RGB(0, 0, 0);

// A context rectangle in target pixels, inside the clip and the framebuffer.
bool ClipRect(HDC dc, const RECT& rect, RECT* out) {
  const RECT moved{rect.left + dc->originX, rect.top + dc->originY, rect.right + dc->originX,
                   rect.bottom + dc->originY};
  RECT limit{};
  if (!Intersect(dc->clip, RECT{0, 0, dc->target.width, dc->target.height}, &limit)) return false;
  return Intersect(moved, limit, out);
}

std::uint32_t* Row(HDC dc, int y) { return dc->target.pixels + static_cast<std::ptrdiff_t>(y) * dc->target.pitch; }

// Copies count pixels of the bitmap from index first to out.
void CopyPixels(const Bitmap& bitmap, std::size_t first, std::size_t count, std::uint32_t* out) {
  if (bitmap.indexed()) {
    const std::uint8_t* indices = bitmap.indices.data() + first;
    const std::uint32_t* palette = bitmap.palette.data();
    for (std::size_t i = 0; i < count; ++i) out[i] = palette[indices[i]];
  } else {
    std::copy_n(bitmap.pixels.data() + first, count, out);
  }
}

}  // namespace

// ---- colours, brushes, contexts ----------------------------------------------

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_BTNFACE: return kFace;
    case COLOR_BTNSHADOW: return kShadow;
    case COLOR_BTNTEXT: return kText;
    case COLOR_BTNHIGHLIGHT: return kHighlight;
    case COLOR_3DDKSHADOW: return kDarkShadow;
    case COLOR_3DLIGHT: return kLight;
    default: return 0;
  }
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (dc == nullptr) return 0;
  return std::exchange(dc->textColor, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  if (dc == nullptr) return 0;
  return std::exchange(dc->bkColor, color);
}

HGDIOBJ GetStockObject(int object) {
  static Brush hollow{0, true};
  return object == NULL_BRUSH ? &hollow : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  static std::deque<Brush> brushes;  // no call frees a brush; they live for the run
  brushes.push_back(Brush{color, false});
  return &brushes.back();
}

DeviceContext j3::FramebufferContext(const Framebuffer& target) {
  DeviceContext dc;
  dc.target = target;
  dc.clip = {0, 0, target.width, target.height};
  return dc;
}

DeviceContext j3::WindowContext(HWND window) {
  Window* top = TopLevelOf(window);
  DeviceContext dc = FramebufferContext(top->framebuffer);
  const POINT origin = FramebufferOrigin(window);
  dc.originX = origin.x;
  dc.originY = origin.y;
  if (window == top) {
    dc.clip = {origin.x, origin.y, origin.x + ClientWidth(top), origin.y + ClientHeight(top)};
  } else {
    const RECT r = RectInParentClient(window);
    const POINT parent = FramebufferOrigin(window->parent);
    dc.clip = {r.left + parent.x, r.top + parent.y, r.right + parent.x, r.bottom + parent.y};
  }
  return dc;
}

// ---- primitives ----------------------------------------------------------------

// The first row is filled and copied to the others: a copy of a row is a fraction of
// the cost of a loop over its pixels.
void j3::FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  RECT r{};
  if (dc == nullptr || !ClipRect(dc, rect, &r)) return;
  const std::uint32_t* first = Row(dc, r.top) + r.left;
  std::fill(Row(dc, r.top) + r.left, Row(dc, r.top) + r.right, PixelOf(color));
  for (int y = r.top + 1; y < r.bottom; ++y) std::copy(first, first + (r.right - r.left), Row(dc, y) + r.left);
}

void j3::FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush) {
  if (brush == nullptr || brush->hollow) return;  // the hollow brush erases nothing
  FillSolid(dc, rect, brush->color);
}

void j3::FillClip(HDC dc, COLORREF color) {
  if (dc == nullptr) return;
  const RECT clip{dc->clip.left - dc->originX, dc->clip.top - dc->originY, dc->clip.right - dc->originX,
                  dc->clip.bottom - dc->originY};
  FillSolid(dc, clip, color);
}

void j3::DrawFrameRect(HDC dc, const RECT& r, COLORREF color) {
  if (IsEmpty(r)) return;
  FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, color);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

// A shadow outline with a highlight outline one pixel right and below it.
void j3::DrawEtchedRect(HDC dc, const RECT& r) {
  DrawFrameRect(dc, {r.left + 1, r.top + 1, r.right, r.bottom}, kHighlight);
  DrawFrameRect(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, kShadow);
}

void j3::DrawRaisedDialogFrame(HDC dc, int width, int height) {
  constexpr COLORREF kTopLeft[kFrameWidth] = {kLight, kHighlight, kFace};
  constexpr COLORREF kBottomRight[kFrameWidth] = {kDarkShadow, kShadow, kFace};
  for (int i = 0; i < kFrameWidth; ++i) {
    const int l = i, t = i, r = width - i, b = height - i;
    FillSolid(dc, {l, t, r, t + 1}, kTopLeft[i]);
    FillSolid(dc, {l, t, l + 1, b}, kTopLeft[i]);
    FillSolid(dc, {l, b - 1, r, b}, kBottomRight[i]);
    FillSolid(dc, {r - 1, t, r, b}, kBottomRight[i]);
  }
}

int j3::DrawTextLine(HDC dc, int x, int y, std::string_view text) {
  const DialogFont& font = TheDialogFont();
  const int width = font.textWidth(text);
  if (dc == nullptr) return width;
  const std::uint32_t ink = PixelOf(dc->textColor);
  // The cells lie side by side, so their ground is one fill; then the ink of each glyph.
  FillSolid(dc, {x, y, x + width, y + font.cellHeight}, dc->bkColor);
  int pen = x;
  for (char c : text) {
    const DialogFont::Glyph& g = font.glyph(c);
    RECT r{};
    if (g.width > 0 && ClipRect(dc, {pen, y, pen + g.width, y + font.cellHeight}, &r)) {
      const int left = pen + dc->originX, top = y + dc->originY;
      const std::size_t pitch = static_cast<std::size_t>((g.width + 7) / 8);
      for (int py = r.top; py < r.bottom; ++py) {
        const std::uint8_t* bits = g.rows.data() + static_cast<std::size_t>(py - top) * pitch;
        std::uint32_t* row = Row(dc, py) + left;
        // only the set bits: most of a cell is ground, filled above
        for (std::size_t b = 0; b < pitch; ++b) {
          for (unsigned byte = bits[b]; byte != 0; byte &= byte - 1) {
            const int column = static_cast<int>(b * 8) + 7 - __builtin_ctz(byte);
            if (column + left >= r.left && column + left < r.right) row[column] = ink;
          }
        }
      }
    }
    pen += g.advance;
  }
  return width;
}

OpaqueRuns j3::FindOpaqueRuns(const Bitmap& bitmap, int left, int w, int h, std::uint32_t transparent) {
  OpaqueRuns found{left, w, h, {}};
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      while (x < w && bitmap.at(left + x, y) == transparent) ++x;
      const int start = x;
      while (x < w && bitmap.at(left + x, y) != transparent) ++x;
      if (x > start) found.runs.push_back({y, start, x - start});
    }
  }
  return found;
}

void j3::DrawOpaqueRuns(HDC dc, const Bitmap& bitmap, const OpaqueRuns& picture, int x, int y) {
  if (dc == nullptr) return;
  RECT limit{};
  if (!Intersect(dc->clip, RECT{0, 0, dc->target.width, dc->target.height}, &limit)) return;
  const int originX = x + dc->originX, originY = y + dc->originY;
  const auto width = static_cast<std::size_t>(bitmap.width);
  // A picture wholly inside the clip, as most are, needs no clipping of each run.
  const bool inside = originX >= limit.left && originY >= limit.top && originX + picture.width <= limit.right &&
                      originY + picture.height <= limit.bottom;
  for (const OpaqueRuns::Run& run : picture.runs) {
    const int py = originY + run.y;
    int from = originX + run.x, to = from + run.length;
    if (!inside) {
      if (py < limit.top || py >= limit.bottom) continue;
      from = std::max(from, static_cast<int>(limit.left));
      to = std::min(to, static_cast<int>(limit.right));
      if (from >= to) continue;
    }
    const std::size_t first =
        static_cast<std::size_t>(run.y) * width + static_cast<std::size_t>(picture.left + from - originX);
    CopyPixels(bitmap, first, static_cast<std::size_t>(to - from), Row(dc, py) + from);
  }
}

void j3::DrawBitmap(HDC dc, const Bitmap& bitmap, int x, int y) {
  RECT r{};
  if (dc == nullptr || !ClipRect(dc, {x, y, x + bitmap.width, y + bitmap.height}, &r)) return;
  const int left = x + dc->originX, top = y + dc->originY;
  for (int py = r.top; py < r.bottom; ++py) {
    const std::size_t first = static_cast<std::size_t>(py - top) * static_cast<std::size_t>(bitmap.width) +
                              static_cast<std::size_t>(r.left - left);
    CopyPixels(bitmap, first, static_cast<std::size_t>(r.right - r.left), Row(dc, py) + r.left);
  }
}

void j3::DrawBitmapStretched(HDC dc, const Bitmap& bitmap, const RECT& to) {
  RECT r{};
  const int w = to.right - to.left, h = to.bottom - to.top;
  if (dc == nullptr || bitmap.width <= 0 || bitmap.height <= 0 || w <= 0 || h <= 0 || !ClipRect(dc, to, &r)) return;
  const int left = to.left + dc->originX, top = to.top + dc->originY;
  for (int py = r.top; py < r.bottom; ++py) {
    const std::size_t row =
        static_cast<std::size_t>((py - top) * bitmap.height / h) * static_cast<std::size_t>(bitmap.width);
    std::uint32_t* out = Row(dc, py);
    for (int px = r.left; px < r.right; ++px)
      CopyPixels(bitmap, row + static_cast<std::size_t>((px - left) * bitmap.width / w), 1, out + px);
  }
}
