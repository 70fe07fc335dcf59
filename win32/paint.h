// Device contexts and the painting primitives on a framebuffer; invalidation, the
// paint pass run when the queue is empty, and painting a control at once.
#pragma once

#include <string_view>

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
// One line in the dialog font from (x, y), each cell filled with the background colour.
void DrawTextLine(HDC dc, int x, int y, std::string_view text);
void DrawBitmap(HDC dc, const Bitmap& bitmap, int x, int y);
// Columns left .. left + w - 1 and the first h rows of a bitmap, at (x, y).
void DrawBitmapPart(HDC dc, const Bitmap& bitmap, int left, int w, int h, int x, int y,
                    const std::uint32_t* transparent);

// ---- the paint pass ----
// Paints every dirty window of every top-level window and presents what changed.
void PaintAndPresent();
// Paints a control now, without erasing; false if its window has not been shown yet.
bool BeginImmediatePaint(HWND control, DeviceContext* dc);
// Repaints the later siblings it lies under and records the damage.
void EndImmediatePaint(HWND control);
void PaintNow(HWND control);
// Records a framebuffer rectangle of a top-level window to present.
void AddDamage(HWND topLevel, const RECT& framebufferRect);

}  // namespace j3
