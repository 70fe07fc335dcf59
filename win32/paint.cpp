// Device contexts, colours and brushes, the painting primitives, invalidation and
// the paint pass: dirty controls in z order, then only the changed pixels presented.
#include "win32/paint.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "win32/bitmap.h"
#include "win32/dialog_font.h"
#include "win32/window.h"

using namespace j3;

namespace {

// These constants answer GetSysColor and also colour the frame and the client ground painted
// below, so a control that asks for the button face blends into its dialog.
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
  // A control may reach past the edge of the framebuffer, so its clip alone is not enough. The
  // loops that use the result write straight to memory and do no bounds checks of their own.
  RECT limit{};
  if (!Intersect(dc->clip, RECT{0, 0, dc->target.width, dc->target.height}, &limit)) return false;
  return Intersect(moved, limit, out);
}

// The pitch counts pixels, not bytes, as it is added to a 32-bit pointer.
std::uint32_t* Row(HDC dc, int y) { return dc->target.pixels + static_cast<std::ptrdiff_t>(y) * dc->target.pitch; }

// Copies a w x h block of source elements, rows stride elements apart, to (x, y),
// as the colours colourOf gives them, leaving undrawn those equal to *transparent
// (all are drawn when it is null). One loop for every pixel format of a bitmap.
template <typename Element, typename ColourOf>
void CopyBlock(HDC dc, int x, int y, int w, int h, const Element* source, int stride, ColourOf colourOf,
               const std::uint32_t* transparent) {
  RECT r{};
  if (dc == nullptr || !ClipRect(dc, {x, y, x + w, y + h}, &r)) return;
  // This is the block's corner before clipping, which source positions are counted from. With x
  // 10, an origin of 3 and a clip starting at 20, left is 13 and the first pixel drawn reads
  // element 7 of its row.
  const int left = x + dc->originX, top = y + dc->originY;
  for (int py = r.top; py < r.bottom; ++py) {
    const Element* from = source + static_cast<std::size_t>(py - top) * static_cast<std::size_t>(stride);
    std::uint32_t* row = Row(dc, py);
    for (int px = r.left; px < r.right; ++px) {
      const std::uint32_t pixel = colourOf(from[px - left]);
      // The comparison is between final colours, not source elements, so every palette index that
      // maps to the transparent colour is left out.
      if (transparent == nullptr || pixel != *transparent) row[px] = pixel;
    }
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
  // Every call hands out this one brush. Other stock objects give null, which FillWithBrush also
  // takes as nothing to paint.
  static Brush hollow{0, true};
  return object == NULL_BRUSH ? &hollow : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  // A deque leaves its elements in place as it grows at the end, so handles given out earlier stay
  // valid; a vector would move them. Each call adds an entry even for a colour seen before.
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

// Origin and clip are both in framebuffer pixels: the origin shifts what is drawn, the clip bounds
// it. The context is a snapshot, so one is built for each use instead of being kept.
DeviceContext j3::WindowContext(HWND window) {
  Window* top = TopLevelOf(window);
  DeviceContext dc = FramebufferContext(top->framebuffer);
  const POINT origin = FramebufferOrigin(window);
  dc.originX = origin.x;
  dc.originY = origin.y;
  if (window == top) {
    // The clip is the client area alone, so filling it leaves the raised frame untouched.
    dc.clip = {origin.x, origin.y, origin.x + ClientWidth(top), origin.y + ClientHeight(top)};
  } else {
    const RECT r = RectInParentClient(window);
    const POINT parent = FramebufferOrigin(window->parent);
    dc.clip = {r.left + parent.x, r.top + parent.y, r.right + parent.x, r.bottom + parent.y};
  }
  return dc;
}

// ---- primitives ----------------------------------------------------------------

void j3::FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  RECT r{};
  if (dc == nullptr || !ClipRect(dc, rect, &r)) return;
  const std::uint32_t pixel = PixelOf(color);
  for (int y = r.top; y < r.bottom; ++y) std::fill(Row(dc, y) + r.left, Row(dc, y) + r.right, pixel);
}

void j3::FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush) {
  if (brush == nullptr || brush->hollow) return;  // the hollow brush erases nothing
  FillSolid(dc, rect, brush->color);
}

void j3::FillClip(HDC dc, COLORREF color) {
  if (dc == nullptr) return;
  // FillSolid adds the origin again, so it is taken off here. With an origin of 5 and a clip from
  // 5 to 105, the rectangle passed is 0 to 100 and lands back on 5 to 105.
  const RECT clip{dc->clip.left - dc->originX, dc->clip.top - dc->originY, dc->clip.right - dc->originX,
                  dc->clip.bottom - dc->originY};
  FillSolid(dc, clip, color);
}

void j3::DrawFrameRect(HDC dc, const RECT& r, COLORREF color) {
  // Without this test a rectangle of no width would still get a one-pixel column, as each edge is
  // built from a single side.
  if (IsEmpty(r)) return;
  FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, color);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

// A shadow outline with a highlight outline one pixel right and below it.
void j3::DrawEtchedRect(HDC dc, const RECT& r) {
  // The order matters where the outlines cross. In a 10 by 10 rectangle at 0, 0 they meet at (8,
  // 1) and (1, 8), and the shadow drawn second wins there. Both stay inside r.
  DrawFrameRect(dc, {r.left + 1, r.top + 1, r.right, r.bottom}, kHighlight);
  DrawFrameRect(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, kShadow);
}

void j3::DrawRaisedDialogFrame(HDC dc, int width, int height) {
  // Entries run from the outermost ring inwards, one for each pixel of frame width. The context
  // must have its origin at the window's corner, not at the client area.
  constexpr COLORREF kTopLeft[kFrameWidth] = {kLight, kHighlight, kFace};
  constexpr COLORREF kBottomRight[kFrameWidth] = {kDarkShadow, kShadow, kFace};
  for (int i = 0; i < kFrameWidth; ++i) {
    const int l = i, t = i, r = width - i, b = height - i;
    FillSolid(dc, {l, t, r, t + 1}, kTopLeft[i]);
    FillSolid(dc, {l, t, l + 1, b}, kTopLeft[i]);
    // Drawn after the light edges, so the dark ones own the top right and bottom left corners of
    // each ring.
    FillSolid(dc, {l, b - 1, r, b}, kBottomRight[i]);
    FillSolid(dc, {r - 1, t, r, b}, kBottomRight[i]);
  }
}

void j3::DrawTextLine(HDC dc, int x, int y, std::string_view text) {
  if (dc == nullptr) return;
  const DialogFont& font = TheDialogFont();
  const std::uint32_t ink = PixelOf(dc->textColor);
  // The cells lie side by side, so their ground is one fill; then the ink of each glyph.
  FillSolid(dc, {x, y, x + font.textWidth(text), y + font.cellHeight}, dc->bkColor);
  int pen = x;
  for (char c : text) {
    const DialogFont::Glyph& g = font.glyph(c);
    RECT r{};
    // A glyph without width, or one wholly clipped away, draws no ink but still moves the pen, so
    // the glyphs after it keep their places.
    if (g.width > 0 && ClipRect(dc, {pen, y, pen + g.width, y + font.cellHeight}, &r)) {
      const int left = pen + dc->originX, top = y + dc->originY;
      // Glyph rows are padded to whole bytes: a width of 9 takes 2.
      const std::size_t pitch = static_cast<std::size_t>((g.width + 7) / 8);
      for (int py = r.top; py < r.bottom; ++py) {
        const std::uint8_t* bits = g.rows.data() + static_cast<std::size_t>(py - top) * pitch;
        std::uint32_t* row = Row(dc, py);
        for (int px = r.left; px < r.right; ++px) {
          const int column = px - left;
          // The highest bit is the leftmost pixel. Column 10 is in byte 1, at bit 7 - 2 = 5.
          if ((bits[column >> 3] >> (7 - (column & 7))) & 1) row[px] = ink;
        }
      }
    }
    pen += g.advance;
  }
}

// Draws w columns of the bitmap starting at column left, as for one picture of a strip. Rows are a
// full bitmap width apart: in a bitmap 64 wide, left 32 and w 16 read columns 32 to 47. The caller
// keeps left + w and h within the bitmap; only the destination is clipped.
void j3::DrawBitmapPart(HDC dc, const Bitmap& bitmap, int left, int w, int h, int x, int y,
                        const std::uint32_t* transparent) {
  if (bitmap.indexed()) {
    const std::uint32_t* palette = bitmap.palette.data();
    CopyBlock(
        dc, x, y, w, h, bitmap.indices.data() + left, bitmap.width,
        [palette](std::uint8_t index) { return palette[index]; }, transparent);
  } else {
    CopyBlock(
        dc, x, y, w, h, bitmap.pixels.data() + left, bitmap.width, [](std::uint32_t pixel) { return pixel; },
        transparent);
  }
}

void j3::DrawBitmap(HDC dc, const Bitmap& bitmap, int x, int y) {
  DrawBitmapPart(dc, bitmap, 0, bitmap.width, bitmap.height, x, y, nullptr);
}

// ---- invalidation and the paint pass -------------------------------------------

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
  // The rectangle is ignored and the whole control is repainted. For a top-level window the full
  // paint covers its controls too.
  if (!IsLiveWindow(window)) return FALSE;
  if (window->parent == nullptr) {
    window->fullPaint = true;
    return TRUE;
  }
  window->dirty = true;
  // A request to erase sticks until the control is painted; a later call without one does not
  // cancel it.
  window->dirtyErase = window->dirtyErase || erase != FALSE;
  return TRUE;
}

// Takes edges in framebuffer pixels, as a context's clip holds them, and stores position and size
// for the display.
void j3::AddDamage(HWND topLevel, const RECT& r) {
  if (IsEmpty(r)) return;
  topLevel->damage.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
}

namespace {

// The context usually lives on the sender's stack, so a handler may use it only while it handles
// the message.
WPARAM AsWParam(DeviceContext* dc) { return reinterpret_cast<WPARAM>(dc); }

// Later siblings lie above a control: whatever it painted over them is painted again.
void RepairLaterSiblings(Window* control, const RECT& damage) {
  const auto& siblings = control->parent->children;
  // The control must still be among its parent's children, as the loop steps past the entry found
  // here.
  auto it = std::find_if(siblings.begin(), siblings.end(), [control](const auto& c) { return c.get() == control; });
  for (++it; it != siblings.end(); ++it) {
    Window* above = it->get();
    if (!IsVisible(above)) continue;
    DeviceContext dc = WindowContext(above);
    // Only the overlap is repainted. If the control covers 0 to 50 and the sibling 40 to 90, the
    // sibling draws 40 to 50, which already lies within the damage the caller records.
    if (Intersect(dc.clip, damage, &dc.clip)) SendMessageA(above, WM_PAINT, AsWParam(&dc), 0);
  }
}

void PaintControl(Window* control, bool erase) {
  // The flags are cleared before any message goes out, so an invalidation made by a handler
  // survives for the next round. A hidden control loses its flags without being painted.
  control->dirty = false;
  control->dirtyErase = false;
  if (!IsVisible(control)) return;
  DeviceContext dc = WindowContext(control);
  if (IsEmpty(dc.clip)) return;
  if (erase) SendMessageA(control, WM_ERASEBKGND, AsWParam(&dc), 0);
  // A fresh context, so colours set by the erase handler do not carry over into painting.
  DeviceContext paint = WindowContext(control);
  SendMessageA(control, WM_PAINT, AsWParam(&paint), 0);
  // The handler may have destroyed the control, and its siblings can then no longer be reached
  // through it.
  if (!IsLiveWindow(control)) return;
  RepairLaterSiblings(control, dc.clip);
  AddDamage(TopLevelOf(control), dc.clip);
}

void PaintEverything(Window* top) {
  // From now on single controls may be painted by themselves; until this is set, PaintPass and
  // BeginImmediatePaint pass the window over.
  top->painted = true;
  top->fullPaint = false;
  DeviceContext whole = FramebufferContext(top->framebuffer);
  DrawRaisedDialogFrame(&whole, top->framebuffer.width, top->framebuffer.height);
  DeviceContext client = WindowContext(top);
  FillClip(&client, kFace);
  for (auto& child : top->children) {
    // All flags are cleared before the first handler runs, so a control that another one
    // invalidates while painting is still dirty in the next round.
    child->dirty = false;
    child->dirtyErase = false;
  }
  // As on Windows, a window painted whole clears each control before it paints.
  for (std::size_t i = 0; i < top->children.size(); ++i) {
    Window* child = top->children[i].get();
    if (!IsVisible(child)) continue;
    DeviceContext dc = WindowContext(child);
    if (IsEmpty(dc.clip)) continue;
    SendMessageA(child, WM_ERASEBKGND, AsWParam(&dc), 0);
    DeviceContext paint = WindowContext(child);
    SendMessageA(child, WM_PAINT, AsWParam(&paint), 0);
  }
  AddDamage(top, whole.clip);
}

// True if something is still to paint.
bool PaintPass() {
  bool painted = false;
  // Handlers may open or close windows, so the pass walks a copy of the list and checks that each
  // entry is still live.
  for (Window* top : std::vector<Window*>(TopLevelWindows())) {
    if (!IsLiveWindow(top) || top->display == nullptr || top->framebuffer.pixels == nullptr) continue;
    if (!top->painted && !top->fullPaint) continue;  // not shown yet
    if (top->fullPaint) {
      PaintEverything(top);
      painted = true;
      continue;
    }
    for (std::size_t i = 0; i < top->children.size(); ++i) {
      Window* child = top->children[i].get();
      if (child->dirty) {
        // The erase flag is passed by value, so PaintControl can clear it and still know what was
        // asked.
        PaintControl(child, child->dirtyErase);
        painted = true;
      }
    }
  }
  // Having painted anything calls for another pass, as handlers may have invalidated more; a pass
  // that finds nothing ends the rounds.
  return painted;
}

void Present(Window* top, Display* display) {
  if (top->damage.empty()) return;
  constexpr std::size_t kMostRects = 32;
  // Past this many rectangles, one box around them all is sent instead.
  if (top->damage.size() > kMostRects) {
    DisplayRect all = top->damage.front();
    for (const DisplayRect& r : top->damage) {
      // The far edges are worked out before x and y move. Joining x 10, w 20 with x 5, w 10 gives
      // right 30, then x 5 and w 25; moving x first would give a right edge of 25.
      const int right = std::max(all.x + all.w, r.x + r.w), bottom = std::max(all.y + all.h, r.y + r.h);
      all.x = std::min(all.x, r.x);
      all.y = std::min(all.y, r.y);
      all.w = right - all.x;
      all.h = bottom - all.y;
    }
    top->damage.assign(1, all);
  }
  display->present(top->display, top->damage.data(), static_cast<int>(top->damage.size()));
  top->damage.clear();
}

}  // namespace

void j3::PaintAndPresent() {
  // painting may invalidate again (a handler that repaints a neighbour); a few rounds settle it
  for (int round = 0; round < 4 && PaintPass(); ++round) {
  }
  // Controls still dirty after the last round keep their flags for the next call. Without a
  // display the damage stays queued as well.
  Display* display = GetDisplay();
  if (display == nullptr) return;
  for (Window* top : TopLevelWindows())
    if (top->display != nullptr && !top->displayGone) Present(top, display);
}

// Prepares drawing outside the paint pass. On true the caller draws and then calls
// EndImmediatePaint; on false it draws nothing.
bool j3::BeginImmediatePaint(HWND control, DeviceContext* dc) {
  if (!IsLiveWindow(control) || control->parent == nullptr || !IsVisible(control)) return false;
  Window* top = TopLevelOf(control);
  // A window still waiting for its full paint will draw this control then.
  if (!top->painted || top->fullPaint || top->framebuffer.pixels == nullptr) return false;
  *dc = WindowContext(control);
  return !IsEmpty(dc->clip);
}

void j3::EndImmediatePaint(HWND control) {
  if (!IsLiveWindow(control)) return;
  // Records the control's whole clip, however little was drawn. The pixels reach the screen at the
  // next PaintAndPresent.
  const RECT damage = WindowContext(control).clip;
  RepairLaterSiblings(control, damage);
  AddDamage(TopLevelOf(control), damage);
}

// Sends no erase message and leaves the dirty flags alone, so a pending invalidation still
// repaints the control later.
void j3::PaintNow(HWND control) {
  DeviceContext dc;
  if (!BeginImmediatePaint(control, &dc)) return;
  SendMessageA(control, WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0);
  EndImmediatePaint(control);
}
