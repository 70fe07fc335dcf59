#include "platform/windows/dpi_scaling.h"

#include <commctrl.h>

#include <cmath>
#include <map>
#include <vector>

#include "pictures/picture_catalog.h"

namespace j3 {

namespace {

// The dialog font's base units at 100 %: 8-point MS Sans Serif at 96 DPI.
constexpr int kBaseX = 6;
constexpr int kBaseY = 13;
constexpr UINT kDefaultDpi = 96;

struct Control {
  HWND window;
  RECT unitRect;          // in dialog units, as the template has it
  HBITMAP picture;        // a static's own bitmap at 100 %, or nullptr
  HBITMAP scaledPicture;  // the copy it shows at N, or nullptr
};

struct ScaledDialog {
  WNDPROC savedProc = nullptr;
  int scale = 1;
  SIZE unitSize{};  // the client area in dialog units
  std::vector<Control> controls;
};

std::map<HWND, ScaledDialog> gDialogs;
HHOOK gHook = nullptr;

// Calls of Windows 10 and later, found at run time: the program runs on older Windows too.
UINT DpiOf(HWND window) {
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(window)) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

// Windows 10 would move the controls and size the window itself when the DPI changes;
// here that is the scale's work, and Windows only gives the labels their new font.
void KeepWindowsFromRelayout(HWND dialog) {
  using Call = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
  static const auto set = reinterpret_cast<Call>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetDialogDpiChangeBehavior")));
  if (set == nullptr) return;
  const auto both = static_cast<DIALOG_DPI_CHANGE_BEHAVIORS>(DDC_DISABLE_RESIZE | DDC_DISABLE_CONTROL_RELAYOUT);
  set(dialog, both, both);
}

int UnitsFromPixels(int pixels, int base, int unitsPerBase) {
  return static_cast<int>(std::lround(static_cast<double>(pixels) * unitsPerBase / base));
}

// What Windows' dialog manager does with a template's units, at the 100 % base units, times N.
int PixelsX(int units, int scale) { return scale * MulDiv(units, kBaseX, 4); }
int PixelsY(int units, int scale) { return scale * MulDiv(units, kBaseY, 8); }

HBITMAP ScaledCopy(HBITMAP picture, int scale) {
  BITMAP info{};
  if (GetObjectA(picture, sizeof info, &info) == 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  HBITMAP copy = CreateCompatibleBitmap(screen, info.bmWidth * scale, info.bmHeight * scale);
  HGDIOBJ oldFrom = SelectObject(from, picture);
  HGDIOBJ oldTo = SelectObject(to, copy);
  SetStretchBltMode(to, COLORONCOLOR);  // nearest neighbour
  StretchBlt(to, 0, 0, info.bmWidth * scale, info.bmHeight * scale, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(nullptr, screen);
  return copy;
}

// The window's outer size for a client area of `client`, its frame as it has it now.
SIZE OuterSize(HWND dialog, SIZE client) {
  RECT outer{}, inner{};
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &inner);
  return {client.cx + (outer.right - outer.left) - inner.right, client.cy + (outer.bottom - outer.top) - inner.bottom};
}

SIZE WorkAreaOf(HWND dialog) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  return {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
}

// The labels' font at N: the dialog font's 8 points at N times 96 DPI, in a face that
// scales (the system's MS Sans Serif is a bitmap face whose largest size under Wine
// stops short of 2x: 12-pixel capitals at 144, 192 and 240 DPI). Made once per scale,
// kept for the run.
HFONT LabelFont(int scale) {
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[scale];
  if (font == nullptr)
    font = CreateFontA(-MulDiv(8, 96 * scale, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       "Microsoft Sans Serif");
  return font;
}

bool IsLabel(HWND control) {
  char className[16] = {};
  GetClassNameA(control, className, sizeof className);
  const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
  return lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
}

void Place(HWND dialog, ScaledDialog& scaled, int scale, const RECT* suggested) {
  for (Control& control : scaled.controls) {
    const RECT& u = control.unitRect;
    // The labels' font grows with the window: never a 100 % window with the font of a
    // higher DPI, whose sentences would not fit their labels.
    if (IsLabel(control.window))
      SendMessageA(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(LabelFont(scale)), FALSE);
    if (control.picture != nullptr) {
      HBITMAP copy = scale == 1 ? control.picture : ScaledCopy(control.picture, scale);
      SendMessageA(control.window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(copy));
      if (control.scaledPicture != nullptr) DeleteObject(control.scaledPicture);
      control.scaledPicture = scale == 1 ? nullptr : copy;
      SetWindowPos(control.window, nullptr, PixelsX(u.left, scale), PixelsY(u.top, scale), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      SetWindowPos(control.window, nullptr, PixelsX(u.left, scale), PixelsY(u.top, scale),
                   PixelsX(u.right - u.left, scale), PixelsY(u.bottom - u.top, scale), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  const SIZE client{PixelsX(scaled.unitSize.cx, scale), PixelsY(scaled.unitSize.cy, scale)};
  const SIZE outer = OuterSize(dialog, client);
  RECT place{};
  if (suggested != nullptr) {
    place = *suggested;
  } else {
    // Centred on its owner's monitor as DS_CENTER places it, now at its new size.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    place.left = work.left + ((work.right - work.left) - outer.cx) / 2;
    place.top = work.top + ((work.bottom - work.top) - outer.cy) / 2;
  }
  SetWindowPos(dialog, nullptr, place.left, place.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  scaled.scale = scale;
  InvalidateRect(dialog, nullptr, TRUE);
}

int ScaleFor(HWND dialog, const ScaledDialog& scaled, UINT dpi) {
  const SIZE client{PixelsX(scaled.unitSize.cx, 1), PixelsY(scaled.unitSize.cy, 1)};
  return ScaleForDpi(dpi, OuterSize(dialog, client), WorkAreaOf(dialog));
}

// The tutor paints an owner-drawn control with its pictures placed at 100 %: while it
// paints, each picture is drawn from the art set of the scale, N times as far in, into
// the control itself, so the pictures are drawn at their size, not the 100 % pixels
// made N x N.
int gDrawScale = 1;

void DrawAtScale(HIMAGELIST strip, int k, HDC dc, int x, int y) {
  ImageList_Draw(StripAtSet(strip, gDrawScale), k, dc, x * gDrawScale, y * gDrawScale, ILD_TRANSPARENT);
}

LRESULT DrawScaled(ScaledDialog& scaled, HWND dialog, WPARAM wParam, LPARAM lParam) {
  gDrawScale = scaled.scale;
  SetPictureDrawer(DrawAtScale);
  const LRESULT result = CallWindowProcA(scaled.savedProc, dialog, WM_DRAWITEM, wParam, lParam);
  SetPictureDrawer(nullptr);
  gDrawScale = 1;
  return result;
}

LRESULT CALLBACK ScaledDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = gDialogs.find(dialog);
  if (found == gDialogs.end()) return DefWindowProcA(dialog, message, wParam, lParam);
  ScaledDialog& scaled = found->second;
  const WNDPROC saved = scaled.savedProc;
  switch (message) {
    case WM_DRAWITEM:
      if (scaled.scale > 1) return DrawScaled(scaled, dialog, wParam, lParam);
      break;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      const int scale = ScaleFor(dialog, scaled, LOWORD(wParam));
      Place(dialog, scaled, scale, suggested);
      return 0;
    }
    case WM_NCDESTROY: {
      for (const Control& control : scaled.controls)
        if (control.scaledPicture != nullptr) DeleteObject(control.scaledPicture);
      gDialogs.erase(found);
      SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
      return CallWindowProcA(saved, dialog, message, wParam, lParam);
    }
    default:
      // The tutor reads a press's place at 100 % (the title strip's row).
      if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL && scaled.scale > 1) {
        const int x = static_cast<short>(LOWORD(lParam)) / scaled.scale;
        const int y = static_cast<short>(HIWORD(lParam)) / scaled.scale;
        lParam = MAKELPARAM(x, y);
      }
      break;
  }
  return CallWindowProcA(saved, dialog, message, wParam, lParam);
}

// A dialog of the tutor, its controls just made: takes their places back to dialog
// units, shows them at N and lets the tutor's procedure see it all at 100 %.
void ScaleDialog(HWND dialog) {
  RECT base{0, 0, 4, 8};
  MapDialogRect(dialog, &base);
  const int baseX = base.right, baseY = base.bottom;
  if (baseX <= 0 || baseY <= 0) return;
  ScaledDialog scaled;
  RECT client{};
  GetClientRect(dialog, &client);
  scaled.unitSize = {UnitsFromPixels(client.right, baseX, 4), UnitsFromPixels(client.bottom, baseY, 8)};
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    Control control{child, {}, nullptr, nullptr};
    const int left = UnitsFromPixels(r.left, baseX, 4), top = UnitsFromPixels(r.top, baseY, 8);
    control.unitRect = {left, top, left + UnitsFromPixels(r.right - r.left, baseX, 4),
                        top + UnitsFromPixels(r.bottom - r.top, baseY, 8)};
    char className[16] = {};
    GetClassNameA(child, className, sizeof className);
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_BITMAP)
      control.picture = reinterpret_cast<HBITMAP>(SendMessageA(child, STM_GETIMAGE, IMAGE_BITMAP, 0));
    scaled.controls.push_back(control);
  }
  const int scale = ScaleFor(dialog, scaled, DpiOf(dialog));
  KeepWindowsFromRelayout(dialog);
  scaled.savedProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(dialog, GWLP_WNDPROC));
  auto& entry = gDialogs[dialog] = std::move(scaled);
  SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScaledDialogProc));
  // At 96 DPI Windows' own layout is the 100 % one already.
  if (scale > 1 || DpiOf(dialog) != kDefaultDpi) Place(dialog, entry, scale, nullptr);
}

bool IsDialog(HWND window) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  return lstrcmpA(className, "#32770") == 0;
}

// Before the tutor's procedure sees WM_INITDIALOG, every control of the dialog exists.
LRESULT CALLBACK WatchDialogs(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (call->message == WM_INITDIALOG && IsDialog(call->hwnd) && gDialogs.count(call->hwnd) == 0)
      ScaleDialog(call->hwnd);
  }
  return CallNextHookEx(gHook, code, wParam, lParam);
}

}  // namespace

int ScaleForDpi(UINT dpi, SIZE size, SIZE area) {
  int scale = static_cast<int>(std::lround(static_cast<double>(dpi) / kDefaultDpi));
  while (scale > 1 && (size.cx * scale > area.cx || size.cy * scale > area.cy)) --scale;
  return scale < 1 ? 1 : scale;
}

void StartDpiScaling() {
  if (gHook == nullptr) gHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchDialogs, nullptr, GetCurrentThreadId());
}

}  // namespace j3
