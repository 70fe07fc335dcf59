// The BUTTON class procedure: owner-drawn buttons and group boxes.
#include "win32/button.h"

#include "win32/dialog_font.h"
#include "win32/drawing.h"
#include "win32/window.h"

using namespace j3;

namespace {

DWORD ButtonType(HWND button) { return button->style & BS_TYPEMASK; }

void Notify(HWND button, UINT code) {
  SendMessageA(button->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(button->id), code),
               reinterpret_cast<LPARAM>(button));
}

void SendDrawItem(HWND button, HDC dc, UINT action) {
  UINT state = 0;
  if (button->pressed) state |= ODS_SELECTED;
  if (!IsEnabled(button)) state |= ODS_DISABLED;
  if (button->hasFocus) state |= ODS_FOCUS;
  DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(button->id),
                      0,          action,
                      state,      button,
                      dc,         {0, 0, ClientWidth(button), ClientHeight(button)},
                      0};
  SendMessageA(button->parent, WM_DRAWITEM, static_cast<WPARAM>(static_cast<UINT>(button->id)),
               reinterpret_cast<LPARAM>(&item));
}

void PaintGroupBox(HWND box, HDC dc) {
  const DialogFont& font = TheDialogFont();
  const int w = ClientWidth(box), h = ClientHeight(box);
  DrawEtchedRect(dc, {0, font.cellHeight / 2, w, h});
  if (box->text.empty()) return;
  constexpr int kTextLeft = 8;
  const int textWidth = font.textWidth(box->text);
  FillSolid(dc, {kTextLeft - 2, 0, kTextLeft + textWidth + 2, font.cellHeight}, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  DrawTextLine(dc, kTextLeft, 0, box->text);
}

// Any other button type: a plain raised button with its text centred.
void PaintPushButton(HWND button, HDC dc) {
  const DialogFont& font = TheDialogFont();
  const int w = ClientWidth(button), h = ClientHeight(button);
  FillSolid(dc, {0, 0, w, h}, GetSysColor(COLOR_BTNFACE));
  DrawFrameRect(dc, {0, 0, w, h}, GetSysColor(button->pressed ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW));
  SetTextColor(dc, GetSysColor(IsEnabled(button) ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  DrawTextLine(dc, (w - font.textWidth(button->text)) / 2, (h - font.cellHeight) / 2, button->text);
}

// An owner-drawn button is cleared with the brush its parent gives (WM_CTLCOLORBTN),
// the face colour when it gives none; a hollow brush leaves what lies beneath.
void EraseOwnerDrawn(HWND button, HDC dc) {
  static Brush face{GetSysColor(COLOR_BTNFACE), false};
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(button->parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
  FillWithBrush(dc, {0, 0, ClientWidth(button), ClientHeight(button)}, brush != nullptr ? brush : &face);
}

// A button painted only because its focus changed tells its owner so (ODA_FOCUS).
void Paint(HWND button, HDC dc) {
  if (dc == nullptr) return;
  const bool focusOnly = button->dirtyFocusOnly;
  button->dirtyFocusOnly = false;
  switch (ButtonType(button)) {
    case BS_OWNERDRAW: SendDrawItem(button, dc, focusOnly ? ODA_FOCUS : ODA_DRAWENTIRE); break;
    case BS_GROUPBOX: PaintGroupBox(button, dc); break;
    default: PaintPushButton(button, dc); break;
  }
}

// Drawn again by the paint pass, without erasing.
void FocusChanged(HWND button, bool focused) {
  button->hasFocus = focused;
  const bool focusOnly = !button->dirty || button->dirtyFocusOnly;
  InvalidateRect(button, nullptr, FALSE);
  button->dirtyFocusOnly = focusOnly;
}

void Press(HWND button) {
  if (GetFocus() != button) SetFocus(button);
  SetCapture(button);
  button->pressed = true;
  if (ButtonType(button) != BS_OWNERDRAW) InvalidateRect(button, nullptr, FALSE);
}

void Release(HWND button, LPARAM lParam) {
  if (GetCapture() == button) ReleaseCapture();
  if (button->pressedBySpace) return;  // the space bar's release clicks it, not the pointer's
  const bool wasPressed = button->pressed;
  button->pressed = false;
  if (!wasPressed) return;
  if (ButtonType(button) != BS_OWNERDRAW) InvalidateRect(button, nullptr, FALSE);
  const POINT p{static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
  if (Contains({0, 0, ClientWidth(button), ClientHeight(button)}, p)) Notify(button, BN_CLICKED);
}

// Space takes over a press the pointer holds: its release clicks, the pointer's does not.
void PressBySpace(HWND button) {
  if (button->pressedBySpace) return;
  button->pressed = true;
  button->pressedBySpace = true;
  if (ButtonType(button) != BS_OWNERDRAW) InvalidateRect(button, nullptr, FALSE);
}

void ReleaseSpace(HWND button, bool takesInput) {
  if (!button->pressedBySpace) return;
  button->pressed = false;
  button->pressedBySpace = false;
  if (GetCapture() == button) ReleaseCapture();
  if (ButtonType(button) != BS_OWNERDRAW) InvalidateRect(button, nullptr, FALSE);
  if (takesInput && GetFocus() == button) Notify(button, BN_CLICKED);
}

// A button that loses the focus loses its press: a later release clicks nothing.
void CancelPress(HWND button) {
  if (!button->pressed) return;
  button->pressed = false;
  button->pressedBySpace = false;
  if (GetCapture() == button) ReleaseCapture();
  if (ButtonType(button) != BS_OWNERDRAW) InvalidateRect(button, nullptr, FALSE);
}

}  // namespace

LRESULT CALLBACK j3::ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(button)) return 0;
  const bool groupBox = ButtonType(button) == BS_GROUPBOX;
  const bool takesInput = !groupBox && IsEnabled(button);
  switch (message) {
    case WM_GETDLGCODE:  // a group box is a frame with a title: no focus, no keys
      return groupBox ? DLGC_STATIC : DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case WM_NCHITTEST:  // ...and no pointer: clicks reach what it frames
      return groupBox ? HTTRANSPARENT : HTCLIENT;
    case WM_PAINT: Paint(button, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND:
      if (wParam == 0) return 0;
      if (ButtonType(button) == BS_OWNERDRAW)
        EraseOwnerDrawn(button, reinterpret_cast<HDC>(wParam));
      else if (!groupBox)
        return DefWindowProcA(button, message, wParam, lParam);
      return 1;  // a group box draws all it shows when it paints
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (message == WM_KILLFOCUS) CancelPress(button);
      FocusChanged(button, message == WM_SETFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      if (takesInput) Press(button);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (!takesInput) return 0;
      if (ButtonType(button) != BS_OWNERDRAW) {
        Press(button);
        return 0;
      }
      // the first click has given its command already; the double-click gives one more
      if (GetFocus() != button) SetFocus(button);
      Notify(button, BN_DOUBLECLICKED);
      return 0;
    case WM_LBUTTONUP: Release(button, lParam); return 0;
    case WM_KEYDOWN:
      // Space presses the button; an auto-repeat of the held key presses nothing again.
      if (takesInput && wParam == VK_SPACE && (HIWORD(static_cast<std::uintptr_t>(lParam)) & KF_REPEAT) == 0)
        PressBySpace(button);
      return 0;
    case WM_KEYUP:
      // ...and its release clicks it, if the button still has the press and the focus.
      if (wParam == VK_SPACE) ReleaseSpace(button, takesInput);
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(button, message, wParam, lParam);
      InvalidateRect(button, nullptr, TRUE);
      return result;
    }
    default: return DefWindowProcA(button, message, wParam, lParam);
  }
}
