// The STATIC class procedure: SS_LEFT labels, SS_BITMAP, frames and etched lines.
#include "win32/static_control.h"

#include <algorithm>
#include <string>

#include "win32/bitmap.h"
#include "win32/dialog_font.h"
#include "win32/drawing.h"
#include "win32/window.h"

using namespace j3;

namespace {

DWORD StaticType(HWND control) { return control->style & SS_TYPEMASK; }

// The texts written since the last paint that reach beyond the current one show
// there, each as far as no later one covered it (on Windows each was painted when
// written); drawn narrowest first, so every pixel is drawn once.
void DrawUnpaintedTexts(HWND label, HDC dc, int covered) {
  for (auto it = label->unpaintedTexts.rbegin(); it != label->unpaintedTexts.rend(); ++it) {
    DeviceContext beyond = *dc;
    beyond.clip.left = std::max(beyond.clip.left, dc->originX + covered);
    covered = DrawTextLine(&beyond, 0, 0, it->text);
  }
}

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
  const int width = DrawTextLine(dc, 0, 0, label->text);
  if (brush->hollow && !TopLevelOf(label)->paintingWhole) DrawUnpaintedTexts(label, dc, width);
  label->unpaintedTexts.clear();
}

void Paint(HWND control, HDC dc) {
  if (dc == nullptr) return;
  const RECT all{0, 0, ClientWidth(control), ClientHeight(control)};
  switch (StaticType(control)) {
    case SS_BITMAP:
      if (control->bitmap == nullptr) break;
      if ((control->style & SS_REALSIZECONTROL) != 0)
        DrawBitmapStretched(dc, *control->bitmap, all);
      else
        DrawBitmap(dc, *control->bitmap, 0, 0);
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

// A new text is painted without erasing, over what the label shows: a shorter text
// leaves the end of a longer one. If the earlier text is not painted yet either, the
// label keeps it while some of it would still show.
void TextChanged(HWND label, const std::string& before) {
  if (label->dirty) {
    const DialogFont& font = TheDialogFont();
    const int width = font.textWidth(label->text);
    label->unpaintedTexts.push_back({before, font.textWidth(before)});
    while (!label->unpaintedTexts.empty() && label->unpaintedTexts.back().width <= width)
      label->unpaintedTexts.pop_back();
  }
  InvalidateRect(label, nullptr, FALSE);
}

// A bitmap static loads its bitmap, named by the template, and takes its size.
void Create(HWND control, const CREATESTRUCTA& create) {
  if (StaticType(control) != SS_BITMAP) return;
  control->text.clear();
  control->bitmap = LoadBitmapA(create.hInstance, create.lpszName);
  control->rect = PlacedRect(control, control->rect);
}

}  // namespace

RECT j3::PlacedRect(HWND control, const RECT& rect) {
  if (!IsLiveWindow(control) || control->proc != StaticProc || StaticType(control) != SS_BITMAP ||
      control->bitmap == nullptr || (control->style & SS_REALSIZECONTROL) != 0)
    return rect;
  return {rect.left, rect.top, rect.left + control->bitmap->width, rect.top + control->bitmap->height};
}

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
      if (control->text != before && IsLabel(control)) TextChanged(control, before);
      return result;
    }
    default: return DefWindowProcA(control, message, wParam, lParam);
  }
}
