// Device contexts and the painting primitives on a framebuffer: what draws. When to
// draw is the paint pass's (win32/paint_pass.h); a primitive only draws.
#pragma once

#include <string_view>
#include <vector>

#include "display/display.h"
#include "win32/handles.h"

// The objects behind HDC and HBRUSH.
struct HDC__ {
  j3::Framebuffer target{};
  int originX = 0;  // target pixel of the context's (0, 0)
  int originY = 0;
  RECT clip{};  // in target pixels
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

// A context over a whole framebuffer, clipped to it: for tests and the frame.
DeviceContext FramebufferContext(const Framebuffer& target);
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
// its width in pixels, clipped or not.
int DrawTextLine(HDC dc, int x, int y, std::string_view text);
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
// The picture at (x, y), its transparent colour left undrawn: only the pixels it
// draws are touched.
void DrawOpaqueRuns(HDC dc, const Bitmap& bitmap, const OpaqueRuns& picture, int x, int y);

}  // namespace j3
