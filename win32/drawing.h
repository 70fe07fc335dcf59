// Device contexts and the painting primitives on a framebuffer: what draws. When to
// draw is the paint pass's (win32/paint_pass.h); a primitive only draws. Everything
// is given in layout pixels and drawn at the context's scale: the pictures from the
// art set for it, the text in the dialog font drawn for it.
#pragma once

#include <string_view>
#include <vector>

#include "display/display.h"
#include "win32/handles.h"

// The objects behind HDC and HBRUSH.
struct HDC__ {
  j3::Framebuffer target{};  // in device pixels
  double scale = 1;          // device pixels per layout pixel
  int originX = 0;           // layout pixel of the target at the context's (0, 0)
  int originY = 0;
  RECT clip{};  // in the target's layout pixels
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
};

struct HBRUSH__ {
  COLORREF color = 0;
  bool hollow = false;
};

namespace j3 {

// 0x00BBGGRR to the framebuffer's 0x00RRGGBB.
constexpr std::uint32_t PixelOf(COLORREF c) {
  return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

// A context over a whole framebuffer of device pixels at scale, clipped to it: for
// tests and the frame.
DeviceContext FramebufferContext(const Framebuffer& target, double scale = 1);
// The context of a control (or a dialog's client area): origin at its top-left,
// clipped to it and to its parent's client area.
DeviceContext WindowContext(HWND window);

// ---- primitives: rectangles in the context's coordinates ----
void FillSolid(HDC dc, const RECT& rect, COLORREF color);
void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush);
void FillClip(HDC dc, COLORREF color);                         // the whole clip rectangle
void DrawFrameRect(HDC dc, const RECT& rect, COLORREF color);  // 1-pixel outline
void DrawEtchedRect(HDC dc, const RECT& rect);
void DrawRaisedDialogFrame(HDC dc, int width, int height);
// One line in the dialog font from (x, y), each cell filled with the background colour;
// its width in layout pixels, clipped or not.
int DrawTextLine(HDC dc, int x, int y, std::string_view text);
// A bitmap loaded from a module, whole and opaque, from the art set for the context's scale.
void DrawBitmap(HDC dc, const Bitmap& bitmap, int x, int y);
// The bitmap stretched over the rectangle, each pixel taking the nearest one's colour.
void DrawBitmapStretched(HDC dc, const Bitmap& bitmap, const RECT& to);
// The pixels of a picture that are not its transparent colour, as runs along its
// rows; the picture is columns left .. left + width - 1, rows 0 .. height - 1 of a bitmap.
struct OpaqueRuns {
  struct Run {
    int y, x, length;  // from the picture's corner
  };
  int left = 0, width = 0, height = 0;
  std::vector<Run> runs;
};
OpaqueRuns FindOpaqueRuns(const Bitmap& bitmap, int left, int w, int h, std::uint32_t transparent);
// The picture at device pixel (x, y) of the target, its transparent colour left
// undrawn: only the pixels it draws are touched; clipped to the context's clip.
void DrawOpaqueRunsAt(HDC dc, const Bitmap& bitmap, const OpaqueRuns& picture, int x, int y);

// A picture for a scale between two sets: the next set up filtered down, as a colour
// premultiplied by its coverage and the coverage itself, per device pixel.
struct FilteredPicture {
  struct Span {
    int y, x, length;  // from the picture's corner
  };
  int width = 0, height = 0;
  std::vector<std::uint32_t> colour;   // 0x00RRGGBB, each channel already times coverage / 255
  std::vector<std::uint8_t> coverage;  // 0 (nothing) .. 255 (opaque)
  std::vector<Span> spans;             // the runs of pixels that cover something, row by row
};
// Columns left .. left + w - 1, rows 0 .. h - 1 of bitmap, whose transparent colour (if
// hasTransparent) covers nothing, area-averaged down to width x height.
FilteredPicture FilterDown(const Bitmap& bitmap, int left, int w, int h, bool hasTransparent, std::uint32_t transparent,
                           int width, int height);
// Coverage of a 1-bit mask (1 inked, row after row) of w x h, in colour, area-averaged down.
FilteredPicture FilterMaskDown(const std::vector<std::uint8_t>& mask, int w, int h, std::uint32_t colour, int width,
                               int height);
// The picture blended over the target at device pixel (x, y), clipped; with colour, its
// coverage alone, in that colour (a glyph in the text colour).
void DrawFiltered(HDC dc, const FilteredPicture& picture, int x, int y);
void DrawFiltered(HDC dc, const FilteredPicture& picture, int x, int y, const std::uint32_t* colour);
// The device pixel of a layout point of the context.
int DeviceX(HDC dc, int x);
int DeviceY(HDC dc, int y);

}  // namespace j3
