// The STATIC class procedure: SS_LEFT labels, SS_BITMAP, frames and etched lines.
#include "win32/static_control.h"

#include <string>

#include "win32/bitmap.h"
#include "win32/paint.h"
#include "win32/window.h"

using namespace j3;

namespace {

DWORD StaticType(HWND control) { return control->style & SS_TYPEMASK; }

// The parent chooses the colours and the brush; 0 leaves the defaults.
void PaintLabel(HWND label, HDC dc) {
  static Brush face{GetSysColor(COLOR_BTNFACE), false};
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(label->parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
  if (brush == nullptr) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    brush = &face;
  }
  FillWithBrush(dc, {0, 0, ClientWidth(label), ClientHeight(label)}, brush);
  DrawTextLine(dc, 0, 0, label->text);
}

void Paint(HWND control, HDC dc) {
  if (dc == nullptr) return;
  const RECT all{0, 0, ClientWidth(control), ClientHeight(control)};
  switch (StaticType(control)) {
    case SS_BITMAP:
      if (control->bitmap != nullptr) DrawBitmap(dc, *control->bitmap, 0, 0);
      break;
    case SS_GRAYFRAME: DrawFrameRect(dc, all, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_ETCHEDFRAME: DrawEtchedRect(dc, all); break;
    case SS_ETCHEDHORZ:
      FillSolid(dc, {0, 0, all.right, 1}, GetSysColor(COLOR_BTNSHADOW));
      FillSolid(dc, {0, 1, all.right, 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
      break;
    default: PaintLabel(control, dc); break;
  }
}

bool IsLabel(HWND control) {
  const DWORD type = StaticType(control);
  return type != SS_BITMAP && type != SS_GRAYFRAME && type != SS_ETCHEDFRAME && type != SS_ETCHEDHORZ;
}

// A bitmap static loads its bitmap, named by the template, and takes its size.
void Create(HWND control, const CREATESTRUCTA& create) {
  if (StaticType(control) != SS_BITMAP) return;
  control->text.clear();
  control->bitmap = LoadBitmapA(create.hInstance, create.lpszName);
  if (control->bitmap != nullptr)
    control->rect = {create.x, create.y, create.x + control->bitmap->width, create.y + control->bitmap->height};
}

}  // namespace

LRESULT CALLBACK j3::StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(control)) return 0;
  switch (message) {
    case WM_CREATE: Create(control, *reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:  // the pointer passes through, unless the static asks to be told
      return (control->style & SS_NOTIFY) != 0 ? HTCLIENT : HTTRANSPARENT;
    case WM_ERASEBKGND: return 1;  // a static draws all it shows when it paints
    case WM_PAINT: Paint(control, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETTEXT: {
      const std::string before = control->text;
      const LRESULT result = DefWindowProcA(control, message, wParam, lParam);
      // repainted at once and without erasing: a shorter text leaves the end of a longer one
      if (control->text != before && IsLabel(control)) PaintNow(control);
      return result;
    }
    default: return DefWindowProcA(control, message, wParam, lParam);
  }
}
