// Device contexts, colours and brushes, and the painting primitives: each one
// translates to the context's origin, clips, and touches only its own pixels.
#include "win32/drawing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>
#include <utility>

#include "win32/bitmap.h"
#include "win32/device_scale.h"
#include "win32/dialog_font.h"
#include "win32/window.h"

using namespace j3;

namespace {

// GetSysColor and the frame drawing below share these values, so controls painted in system
// colours match the dialog's frame.
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kLight = RGB(227, 227, 227);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kDarkShadow = RGB(105, 105, 105);
constexpr COLORREF kText = RGB(0, 0, 0);

RECT ToDevice(const RECT& r, double scale) {
  return {j3::ToDevice(r.left, scale), j3::ToDevice(r.top, scale), j3::ToDevice(r.right, scale),
          j3::ToDevice(r.bottom, scale)};
}

// The clip in device pixels, inside the framebuffer.
bool DeviceClip(HDC dc, RECT* out) {
  return Intersect(ToDevice(dc->clip, dc->scale), RECT{0, 0, dc->target.width, dc->target.height}, out);
}

// A context rectangle in device pixels of the target, inside the clip and the framebuffer.
bool ClipRect(HDC dc, const RECT& rect, RECT* out) {
  const RECT moved{rect.left + dc->originX, rect.top + dc->originY, rect.right + dc->originX,
                   rect.bottom + dc->originY};
  RECT limit{};
  if (!DeviceClip(dc, &limit)) return false;
  return Intersect(ToDevice(moved, dc->scale), limit, out);
}

// A glyph of a set's font filtered down by shrink, made once per font, character and shrink.
const FilteredPicture& FilteredGlyph(const DialogFont& font, char c, double shrink) {
  static std::map<std::tuple<const DialogFont*, char, double>, FilteredPicture> made;
  auto found = made.find({&font, c, shrink});
  if (found != made.end()) return found->second;
  const DialogFont::Glyph& g = font.glyph(c);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(font.cellHeight), 0);
  for (int y = 0; y < font.cellHeight; ++y)
    for (int x = 0; x < g.width; ++x)
      mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] =
          font.ink(g, x, y);
  // Colourless: the coverage alone is kept, and the text colour put in as it is drawn.
  const FilteredPicture glyph =
      FilterMaskDown(mask, g.width, font.cellHeight, 0xFFFFFF, static_cast<int>(std::ceil(g.width * shrink)),
                     static_cast<int>(std::ceil(font.cellHeight * shrink)));
  return made.emplace(std::tuple{&font, c, shrink}, glyph).first->second;
}

// The picture a bitmap shows at a scale between sets, made once per bitmap and scale.
const FilteredPicture& FilteredBitmap(const Bitmap& bitmap, double scale) {
  static std::map<std::pair<const Bitmap*, double>, FilteredPicture> made;
  auto found = made.find({&bitmap, scale});
  if (found != made.end()) return found->second;
  const Bitmap& source = BitmapAtSet(bitmap, SetForScale(scale));
  const int width = static_cast<int>(std::ceil(bitmap.width * scale)),
            height = static_cast<int>(std::ceil(bitmap.height * scale));
  return made
      .emplace(std::pair{&bitmap, scale}, FilterDown(source, 0, source.width, source.height, false, 0, width, height))
      .first->second;
}

// The pitch counts pixels, not bytes, as it is added to a pixel pointer.
std::uint32_t* Row(HDC dc, int y) { return dc->target.pixels + static_cast<std::ptrdiff_t>(y) * dc->target.pitch; }

// Copies count pixels of the bitmap from index first to out.
void CopyPixels(const Bitmap& bitmap, std::size_t first, std::size_t count, std::uint32_t* out) {
  // Nothing is checked here: callers clip first, so that both the source range and the room at out
  // hold count pixels.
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
  // An index not listed gives 0, the same value as black text.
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
  // The old colour is returned so that the caller can put it back.
  return std::exchange(dc->textColor, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  if (dc == nullptr) return 0;
  return std::exchange(dc->bkColor, color);
}

HGDIOBJ GetStockObject(int object) {
  // The hollow brush is the one stock object there is. Any other request gives null, which
  // FillWithBrush also takes as nothing to paint.
  static Brush hollow{0, true};
  return object == NULL_BRUSH ? &hollow : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  // A deque keeps its elements in place when it grows at the end, so handles given out earlier
  // stay valid; a vector would move them. Each call adds a brush, even for a colour used before.
  static std::deque<Brush> brushes;  // no call frees a brush; they live for the run
  brushes.push_back(Brush{color, false});
  return &brushes.back();
}

DeviceContext j3::FramebufferContext(const Framebuffer& target, double scale) {
  DeviceContext dc;
  dc.target = target;
  dc.scale = scale;
  dc.clip = {0, 0, static_cast<LONG>(std::ceil(target.width / scale)),
             static_cast<LONG>(std::ceil(target.height / scale))};
  return dc;
}

DeviceContext j3::WindowContext(HWND window) {
  Window* top = TopLevelOf(window);
  DeviceContext dc = FramebufferContext(top->framebuffer, top->scale);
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
  // The clip is in target pixels and FillSolid adds the origin, so the origin is taken off first.
  const RECT clip{dc->clip.left - dc->originX, dc->clip.top - dc->originY, dc->clip.right - dc->originX,
                  dc->clip.bottom - dc->originY};
  FillSolid(dc, clip, color);
}

void j3::DrawFrameRect(HDC dc, const RECT& r, COLORREF color) {
  // Right and bottom lie just outside the rectangle, so the last column is right - 1. The sides
  // overlap at the corners, which does no harm in a single colour.
  if (IsEmpty(r)) return;
  FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, color);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

// A shadow outline with a highlight outline one pixel right and below it.
void j3::DrawEtchedRect(HDC dc, const RECT& r) {
  // The highlight goes first so that the shadow wins where they cross. For {0, 0, 10, 10} the
  // highlight spans columns 1 to 9 and the shadow 0 to 8; they cross at (8, 1) and (1, 8).
  DrawFrameRect(dc, {r.left + 1, r.top + 1, r.right, r.bottom}, kHighlight);
  DrawFrameRect(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, kShadow);
}

void j3::DrawRaisedDialogFrame(HDC dc, int width, int height) {
  constexpr COLORREF kTopLeft[kFrameWidth] = {kLight, kHighlight, kFace};
  constexpr COLORREF kBottomRight[kFrameWidth] = {kDarkShadow, kShadow, kFace};
  // Draws one-pixel rings from the outside in: at a width of 100, ring 1 spans columns 1 to 98.
  // The bottom and right sides come second, so the top-right and bottom-left corners take their
  // colour.
  for (int i = 0; i < kFrameWidth; ++i) {
    const int l = i, t = i, r = width - i, b = height - i;
    FillSolid(dc, {l, t, r, t + 1}, kTopLeft[i]);
    FillSolid(dc, {l, t, l + 1, b}, kTopLeft[i]);
    FillSolid(dc, {l, b - 1, r, b}, kBottomRight[i]);
    FillSolid(dc, {r - 1, t, r, b}, kBottomRight[i]);
  }
}

int j3::DeviceX(HDC dc, int x) { return j3::ToDevice(x + dc->originX, dc->scale); }
int j3::DeviceY(HDC dc, int y) { return j3::ToDevice(y + dc->originY, dc->scale); }

// The line is laid out in the font drawn for the scale's set, its advances scaled by
// how far the scale is from the set's own; its width in layout pixels covers it.
int j3::DrawTextLine(HDC dc, int x, int y, std::string_view text) {
  const double scale = dc != nullptr ? dc->scale : 1;
  const int set = SetForScale(scale);
  const DialogFont& font = DialogFontForSet(set);
  const double shrink = scale / set;  // 1 at a set's own scale
  // A larger set's glyphs advance n times the 1x ones, and the last one's ink may reach
  // past its advance: the line is as wide as its ink, so that nothing drawn after it
  // (the blanks beyond a shorter text) covers the ink.
  int lineWidth = font.textWidth(text);
  if (set > 1) {
    int pen = 0;
    for (char c : text) {
      lineWidth = std::max(lineWidth, pen + font.glyph(c).width);
      pen += font.glyph(c).advance;
    }
  }
  const int deviceWidth = static_cast<int>(std::ceil(lineWidth * shrink));
  const int width = scale == 1 ? deviceWidth : static_cast<int>(std::ceil(deviceWidth / scale));
  if (dc == nullptr) return width;
  const std::uint32_t ink = PixelOf(dc->textColor);
  // The cells lie side by side, so their ground is one fill; then the ink of each glyph.
  FillSolid(dc, {x, y, x + width, y + TheDialogFont().cellHeight}, dc->bkColor);
  RECT limit{};
  if (!DeviceClip(dc, &limit)) return width;
  const int left = DeviceX(dc, x), top = DeviceY(dc, y);
  if (!IsSetScale(scale)) {
    // Between sets: each glyph of the set's font filtered down once, and placed at the
    // device pixel nearest its pen.
    int pen = 0;
    for (char c : text) {
      const DialogFont::Glyph& g = font.glyph(c);
      if (g.width > 0)
        DrawFiltered(dc, FilteredGlyph(font, c, shrink), left + static_cast<int>(pen * shrink + 0.5), top, &ink);
      pen += g.advance;
    }
    return width;
  }
  int pen = left;
  for (char c : text) {
    const DialogFont::Glyph& g = font.glyph(c);
    RECT r{};
    if (g.width > 0 && Intersect(RECT{pen, top, pen + g.width, top + font.cellHeight}, limit, &r)) {
      const std::size_t pitch = static_cast<std::size_t>((g.width + 7) / 8);
      for (int py = r.top; py < r.bottom; ++py) {
        const std::uint8_t* bits = g.rows.data() + static_cast<std::size_t>(py - top) * pitch;
        std::uint32_t* row = Row(dc, py) + pen;
        // only the set bits: most of a cell is ground, filled above
        for (std::size_t b = 0; b < pitch; ++b) {
          for (unsigned byte = bits[b]; byte != 0; byte &= byte - 1) {
            const int column = static_cast<int>(b * 8) + 7 - __builtin_ctz(byte);
            if (column + pen >= r.left && column + pen < r.right) row[column] = ink;
          }
        }
      }
    }
    pen += g.advance;
  }
  return width;
}

FilteredPicture j3::FilterDown(const Bitmap& bitmap, int left, int w, int h, bool hasTransparent,
                               std::uint32_t transparent, int width, int height) {
  return AreaFilter(w, h, width, height, [&](int x, int y, std::uint32_t* colour) {
    *colour = bitmap.at(left + x, y);
    return !hasTransparent || *colour != transparent;
  });
}

FilteredPicture j3::FilterMaskDown(const std::vector<std::uint8_t>& mask, int w, int h, std::uint32_t colour, int width,
                                   int height) {
  return AreaFilter(w, h, width, height, [&](int x, int y, std::uint32_t* out) {
    *out = colour;
    return mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] != 0;
  });
}

void j3::DrawFiltered(HDC dc, const FilteredPicture& picture, int x, int y) {
  DrawFiltered(dc, picture, x, y, nullptr);
}

void j3::DrawFiltered(HDC dc, const FilteredPicture& picture, int x, int y, const std::uint32_t* colour) {
  RECT limit{}, r{};
  if (dc == nullptr || !DeviceClip(dc, &limit) ||
      !Intersect(RECT{x, y, x + picture.width, y + picture.height}, limit, &r))
    return;
  for (const FilteredPicture::Span& span : picture.spans) {
    const int py = y + span.y;
    const int from = std::max(x + span.x, static_cast<int>(r.left)),
              to = std::min(x + span.x + span.length, static_cast<int>(r.right));
    if (py < r.top || py >= r.bottom || from >= to) continue;
    std::uint32_t* row = Row(dc, py);
    const std::size_t first = static_cast<std::size_t>(span.y) * static_cast<std::size_t>(picture.width);
    for (int px = from; px < to; ++px) {
      const std::size_t at = first + static_cast<std::size_t>(px - x);
      const unsigned a = picture.coverage[at];
      std::uint32_t c = picture.colour[at];
      if (colour != nullptr) {
        const std::uint32_t ink = *colour;
        c = ((ink >> 16 & 0xFF) * a + 127) / 255 << 16 | ((ink >> 8 & 0xFF) * a + 127) / 255 << 8 |
            ((ink & 0xFF) * a + 127) / 255;
      }
      row[px] = BlendFiltered(c, a, row[px]);
    }
  }
}

// Finds the opaque stretches once, so that drawing the picture again needs no test of each pixel.
// In a row of six where pixels 2, 3 and 5 are opaque, the runs are start 2 length 2 and start 5
// length 1, counted from left.
OpaqueRuns j3::FindOpaqueRuns(const Bitmap& bitmap, int left, int w, int h, std::uint32_t transparent) {
  OpaqueRuns found{left, w, h, {}};
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      while (x < w && bitmap.at(left + x, y) == transparent) ++x;
      const int start = x;
      while (x < w && bitmap.at(left + x, y) != transparent) ++x;
      // A row that ends in transparent pixels leaves start at w, and no empty run is kept.
      if (x > start) found.runs.push_back({y, start, x - start});
    }
  }
  return found;
}

void j3::DrawOpaqueRunsAt(HDC dc, const Bitmap& bitmap, const OpaqueRuns& picture, int x, int y) {
  if (dc == nullptr) return;
  RECT limit{};
  if (!DeviceClip(dc, &limit)) return;
  const int originX = x, originY = y;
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
  if (dc == nullptr) return;
  const double scale = dc->scale;
  if (!IsSetScale(scale)) {
    DrawFiltered(dc, FilteredBitmap(bitmap, scale), DeviceX(dc, x), DeviceY(dc, y));
    return;
  }
  const Bitmap& shown = BitmapAtSet(bitmap, SetForScale(scale));
  RECT limit{}, r{};
  const int left = DeviceX(dc, x), top = DeviceY(dc, y);
  if (!DeviceClip(dc, &limit) || !Intersect(RECT{left, top, left + shown.width, top + shown.height}, limit, &r)) return;
  for (int py = r.top; py < r.bottom; ++py) {
    const std::size_t first = static_cast<std::size_t>(py - top) * static_cast<std::size_t>(shown.width) +
                              static_cast<std::size_t>(r.left - left);
    CopyPixels(shown, first, static_cast<std::size_t>(r.right - r.left), Row(dc, py) + r.left);
  }
}

void j3::DrawBitmapStretched(HDC dc, const Bitmap& bitmap, const RECT& to) {
  RECT r{};
  if (dc == nullptr || bitmap.width <= 0 || bitmap.height <= 0 || !ClipRect(dc, to, &r)) return;
  // In device pixels: the rectangle, and the picture of the set drawn at this scale.
  const RECT device = ::ToDevice(
      RECT{to.left + dc->originX, to.top + dc->originY, to.right + dc->originX, to.bottom + dc->originY}, dc->scale);
  const Bitmap& shown = BitmapAtSet(bitmap, SetForScale(dc->scale));
  const int w = device.right - device.left, h = device.bottom - device.top;
  if (w <= 0 || h <= 0) return;
  for (int py = r.top; py < r.bottom; ++py) {
    const std::size_t row =
        static_cast<std::size_t>((py - device.top) * shown.height / h) * static_cast<std::size_t>(shown.width);
    std::uint32_t* out = Row(dc, py);
    for (int px = r.left; px < r.right; ++px)
      CopyPixels(shown, row + static_cast<std::size_t>((px - device.left) * shown.width / w), 1, out + px);
  }
}
