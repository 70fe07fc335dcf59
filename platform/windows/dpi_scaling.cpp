#include "platform/windows/dpi_scaling.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "base/area_filter.h"
#include "base/device_pixels.h"
#include "pictures/picture_catalog.h"

namespace j3 {

namespace {

// The dialog font's base units at 100 %: 8-point MS Sans Serif at 96 DPI.
constexpr int kBaseX = 6;
constexpr int kBaseY = 13;
constexpr UINT kDefaultDpi = 96;
// The resource id of bitmap n in the art set of scale s is n + s * kArtSetStride.
constexpr int kArtSetStride = 1000;
// The layer on Linux lays a dialog out inside its 3-pixel frame and rounds every edge
// from the window's corner; rounded from the same place here, each control and each
// picture stands on the same device pixels as there.
constexpr int kLayoutFrame = 3;

struct Control {
  HWND window;
  RECT layout;            // in pixels at 100 %, in the client area, as the template places it
  HBITMAP picture;        // a static's own bitmap at 100 %, or nullptr
  int bitmapId;           // that bitmap's resource id, 0 when not known
  HBITMAP scaledPicture;  // the copy it shows at the scale, or nullptr
};

struct ScaledDialog {
  WNDPROC savedProc = nullptr;
  double scale = 1;
  SIZE unitSize{};  // the client area in dialog units
  std::vector<Control> controls;
};

std::map<HWND, ScaledDialog> gDialogs;
HHOOK gHook = nullptr;
HHOOK gCreationHook = nullptr;
// The resource id each bitmap static was made with, noted as it is created.
std::map<HWND, int> gBitmapIds;

// A 100 % coordinate of the client area in device pixels at the scale.
int Device(int value, double scale) { return ToDevice(kLayoutFrame + value, scale) - ToDevice(kLayoutFrame, scale); }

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

// What Windows' dialog manager does with a template's units, at the 100 % base units.
int PixelsX(int units) { return MulDiv(units, kBaseX, 4); }
int PixelsY(int units) { return MulDiv(units, kBaseY, 8); }

// The layout of w x h pixels, 0x00RRGGBB, row after row from the top.
BITMAPINFO TopDown(int w, int h) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A 32-bit top-down DIB section of w x h, its pixels 0x00RRGGBB.
HBITMAP MakeDib(HDC dc, int w, int h, std::uint32_t** pixels) {
  BITMAPINFO info = TopDown(w, h);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *pixels = static_cast<std::uint32_t*>(bits);
  return dib;
}

// A bitmap's pixels, 0x00RRGGBB row after row.
std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap, int w, int h) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  BITMAPINFO info = TopDown(w, h);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(h), out.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  for (std::uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// A picture filtered down, laid over the face colour where it covers less than all.
HBITMAP BitmapOfFiltered(const FilteredPicture& picture) {
  HDC screen = GetDC(nullptr);
  std::uint32_t* pixels = nullptr;
  HBITMAP dib = MakeDib(screen, picture.width, picture.height, &pixels);
  ReleaseDC(nullptr, screen);
  if (dib == nullptr) return nullptr;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const std::uint32_t ground = static_cast<std::uint32_t>(GetRValue(face)) << 16 |
                               static_cast<std::uint32_t>(GetGValue(face)) << 8 | GetBValue(face);
  for (std::size_t i = 0; i < picture.colour.size(); ++i)
    pixels[i] = BlendFiltered(picture.colour[i], picture.coverage[i], ground);
  GdiFlush();
  return dib;
}

// A copy of a bitmap at w x h, the pixels averaged (HALFTONE): only for a static whose
// bitmap's resource is not known, so that no larger set can be found for it.
HBITMAP StretchedCopy(HBITMAP picture, int w, int h) {
  BITMAP info{};
  if (GetObjectA(picture, sizeof info, &info) == 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  HBITMAP copy = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ oldFrom = SelectObject(from, picture);
  HGDIOBJ oldTo = SelectObject(to, copy);
  SetStretchBltMode(to, HALFTONE);
  SetBrushOrgEx(to, 0, 0, nullptr);
  StretchBlt(to, 0, 0, w, h, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(nullptr, screen);
  return copy;
}

// What a bitmap static shows at the scale: at a set's own scale that set's bitmap,
// between sets the next set up filtered down to the 100 % size times the scale, as
// the layer's static draws it on Linux.
HBITMAP ScaledStaticPicture(const Control& control, double scale) {
  BITMAP info{};
  if (GetObjectA(control.picture, sizeof info, &info) == 0) return nullptr;
  const int width = static_cast<int>(std::ceil(info.bmWidth * scale)),
            height = static_cast<int>(std::ceil(info.bmHeight * scale));
  const int set = SetForScale(scale);
  HBITMAP source = nullptr;
  if (control.bitmapId != 0)
    source = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr),
                                             MAKEINTRESOURCEA(control.bitmapId + set * kArtSetStride), IMAGE_BITMAP, 0,
                                             0, LR_CREATEDIBSECTION));
  if (source == nullptr) return StretchedCopy(control.picture, width, height);
  if (IsSetScale(scale)) return source;
  BITMAP big{};
  GetObjectA(source, sizeof big, &big);
  const std::vector<std::uint32_t> pixels = PixelsOf(source, big.bmWidth, big.bmHeight);
  DeleteObject(source);
  const FilteredPicture filtered =
      AreaFilter(big.bmWidth, big.bmHeight, width, height, [&](int x, int y, std::uint32_t* colour) {
        *colour =
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(big.bmWidth) + static_cast<std::size_t>(x)];
        return true;
      });
  return BitmapOfFiltered(filtered);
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

// The labels' font at the scale: the dialog font's 8 points at 96 x scale DPI, in a
// face that scales (the system's MS Sans Serif is a bitmap face whose largest size
// under Wine stops short of 2x: 12-pixel capitals at 144, 192 and 240 DPI). Made once
// per scale, kept for the run.
HFONT LabelFont(double scale) {
  static std::map<double, HFONT> fonts;
  HFONT& font = fonts[scale];
  if (font == nullptr)
    font = CreateFontA(-static_cast<int>(std::lround(8 * 96 * scale / 72)), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       VARIABLE_PITCH | FF_SWISS, "Microsoft Sans Serif");
  return font;
}

bool IsLabel(HWND control) {
  char className[16] = {};
  GetClassNameA(control, className, sizeof className);
  const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
  return lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
}

// The hand the tutor shows over its buttons, at the windows' scale: the cursor of the
// scale's art set, made smaller by Windows between sets (never the 1x hand enlarged).
// Made once per scale, kept for the run.
void UseHandAtScale(double scale) {
  constexpr int kHandId = 1000, kHandSize = 32;
  static std::map<double, HCURSOR> hands;
  HCURSOR& hand = hands[scale];
  if (hand == nullptr) {
    const int set = SetForScale(scale);
    const int size = ToDevice(kHandSize, scale);
    hand = static_cast<HCURSOR>(LoadImageA(GetModuleHandleA(nullptr),
                                           MAKEINTRESOURCEA(set == 1 ? kHandId : kHandId + set * kArtSetStride),
                                           IMAGE_CURSOR, size, size, LR_DEFAULTCOLOR));
  }
  if (hand != nullptr) HandCursor = hand;
}

void Place(HWND dialog, ScaledDialog& scaled, double scale, const RECT* suggested) {
  for (Control& control : scaled.controls) {
    const RECT& r = control.layout;
    // The labels' font grows with the window: never a 100 % window with the font of a
    // higher DPI, whose sentences would not fit their labels.
    if (IsLabel(control.window))
      SendMessageA(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(LabelFont(scale)), FALSE);
    if (control.picture != nullptr) {
      HBITMAP copy = scale == 1 ? control.picture : ScaledStaticPicture(control, scale);
      SendMessageA(control.window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(copy));
      if (control.scaledPicture != nullptr) DeleteObject(control.scaledPicture);
      control.scaledPicture = scale == 1 ? nullptr : copy;
      SetWindowPos(control.window, nullptr, Device(r.left, scale), Device(r.top, scale), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      const int left = Device(r.left, scale), top = Device(r.top, scale);
      SetWindowPos(control.window, nullptr, left, top, Device(r.right, scale) - left, Device(r.bottom, scale) - top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  const SIZE client{Device(PixelsX(scaled.unitSize.cx), scale), Device(PixelsY(scaled.unitSize.cy), scale)};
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
  UseHandAtScale(scale);
  InvalidateRect(dialog, nullptr, TRUE);
}

// The client size of the program's biggest dialog at 100 %, read from its templates:
// every window takes the scale at which that one fits, so all are drawn at one scale.
BOOL CALLBACK NoteDialogSize(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR biggest) {
  HRSRC found = FindResourceA(module, name, type);
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  const auto* bytes = loaded != nullptr ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr || SizeofResource(module, found) < 26) return TRUE;
  WORD first[2];
  std::memcpy(first, bytes, sizeof first);
  // DLGTEMPLATEEX (version 1, signature 0xFFFF) has its size 8 bytes further in.
  const std::size_t at = first[0] == 1 && first[1] == 0xFFFF ? 22 : 14;
  short size[2];
  std::memcpy(size, bytes + at, sizeof size);
  auto* most = reinterpret_cast<SIZE*>(biggest);
  most->cx = std::max<LONG>(most->cx, PixelsX(size[0]));
  most->cy = std::max<LONG>(most->cy, PixelsY(size[1]));
  return TRUE;
}

SIZE BiggestDialogClient() {
  static SIZE biggest{};
  if (biggest.cx == 0)
    EnumResourceNamesA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(5) /* RT_DIALOG */, NoteDialogSize,
                       reinterpret_cast<LONG_PTR>(&biggest));
  return biggest;
}

double ScaleFor(HWND dialog, UINT dpi) {
  return ScaleForDpi(dpi, OuterSize(dialog, BiggestDialogClient()), WorkAreaOf(dialog));
}

// The tutor paints an owner-drawn control with its pictures placed at 100 %: while it
// paints, each picture is drawn from the art set of the scale, as far in as the scale
// puts it, into the control itself: at a set's own scale the set's picture, between
// sets the next set up filtered down and laid over what is beneath, as the layer does
// on Linux. Never the 100 % pixels made larger.
struct PictureDrawing {
  double scale = 1;
  POINT origin{};  // the control's corner at 100 %, in the client area
};
PictureDrawing gDrawing;

// Picture k of a strip as colours and where they are transparent: drawn on two grounds,
// it is transparent where the two differ.
// Made once per picture and scale, kept for the run.
const FilteredPicture& FilteredStripPicture(HIMAGELIST strip, int k, double scale) {
  static std::map<std::tuple<HIMAGELIST, int, double>, FilteredPicture> made;
  const auto found = made.find({strip, k, scale});
  if (found != made.end()) return found->second;
  const int set = SetForScale(scale);
  HIMAGELIST source = StripAtSet(strip, set);
  int w = 0, h = 0;
  ImageList_GetIconSize(source, &w, &h);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  std::uint32_t* grounds[2] = {};
  HBITMAP dibs[2] = {MakeDib(screen, w, h, &grounds[0]), MakeDib(screen, w, h, &grounds[1])};
  ReleaseDC(nullptr, screen);
  const std::uint32_t fills[2] = {0x000000, 0xFFFFFF};
  for (int i = 0; i < 2; ++i) {
    std::fill(grounds[i], grounds[i] + static_cast<std::ptrdiff_t>(w) * h, fills[i]);
    HGDIOBJ old = SelectObject(memory, dibs[i]);
    ImageList_Draw(source, k, memory, 0, 0, ILD_TRANSPARENT);
    GdiFlush();
    SelectObject(memory, old);
  }
  DeleteDC(memory);
  const int width = static_cast<int>(std::ceil(w * scale / set)), height = static_cast<int>(std::ceil(h * scale / set));
  FilteredPicture filtered = AreaFilter(w, h, width, height, [&](int x, int y, std::uint32_t* colour) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    *colour = grounds[0][at] & 0xFFFFFF;
    return *colour == (grounds[1][at] & 0xFFFFFF);
  });
  DeleteObject(dibs[0]);
  DeleteObject(dibs[1]);
  return made.emplace(std::tuple{strip, k, scale}, std::move(filtered)).first->second;
}

// The filtered picture over the control's pixels at device (x, y), inside its clip.
void LayFiltered(HDC dc, const FilteredPicture& picture, int x, int y) {
  RECT clip{};
  if (GetClipBox(dc, &clip) == ERROR) return;
  RECT r{std::max<LONG>(x, clip.left), std::max<LONG>(y, clip.top), std::min<LONG>(x + picture.width, clip.right),
         std::min<LONG>(y + picture.height, clip.bottom)};
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  std::uint32_t* pixels = nullptr;
  HBITMAP dib = MakeDib(dc, w, h, &pixels);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
  GdiFlush();
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const std::size_t at = static_cast<std::size_t>(r.top - y + py) * static_cast<std::size_t>(picture.width) +
                             static_cast<std::size_t>(r.left - x + px);
      std::uint32_t& under =
          pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)];
      if (picture.coverage[at] != 0) under = BlendFiltered(picture.colour[at], picture.coverage[at], under & 0xFFFFFF);
    }
  BitBlt(dc, r.left, r.top, w, h, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
}

void DrawAtScale(HIMAGELIST strip, int k, HDC dc, int x, int y) {
  const double scale = gDrawing.scale;
  const POINT& o = gDrawing.origin;
  const int left = Device(o.x + x, scale) - Device(o.x, scale), top = Device(o.y + y, scale) - Device(o.y, scale);
  if (IsSetScale(scale))
    ImageList_Draw(StripAtSet(strip, SetForScale(scale)), k, dc, left, top, ILD_TRANSPARENT);
  else
    LayFiltered(dc, FilteredStripPicture(strip, k, scale), left, top);
}

// The tutor is told the control's 100 % size too, as it lays its pictures out at 100 %
// (a passive row's button tall enough for two lines of pictures takes two).
LRESULT DrawScaled(ScaledDialog& scaled, HWND dialog, WPARAM wParam, LPARAM lParam) {
  DRAWITEMSTRUCT item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  gDrawing = {scaled.scale, {}};
  for (const Control& control : scaled.controls)
    if (control.window == item.hwndItem) {
      const RECT& r = control.layout;
      gDrawing.origin = {r.left, r.top};
      item.rcItem = {0, 0, r.right - r.left, r.bottom - r.top};
    }
  SetPictureDrawer(DrawAtScale);
  const LRESULT result =
      CallWindowProcA(scaled.savedProc, dialog, WM_DRAWITEM, wParam, reinterpret_cast<LPARAM>(&item));
  SetPictureDrawer(nullptr);
  gDrawing = {};
  return result;
}

LRESULT CALLBACK ScaledDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = gDialogs.find(dialog);
  if (found == gDialogs.end()) return DefWindowProcA(dialog, message, wParam, lParam);
  ScaledDialog& scaled = found->second;
  const WNDPROC saved = scaled.savedProc;
  switch (message) {
    case WM_DRAWITEM:
      if (scaled.scale == 1) break;
      // A press or a focus change asks for the same face again (the tutor draws no
      // pressed or focused look); laid over itself unerased, a picture's blended edges
      // would darken with every press. Only whole drawings are passed on.
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->itemAction != ODA_DRAWENTIRE) return TRUE;
      return DrawScaled(scaled, dialog, wParam, lParam);
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      Place(dialog, scaled, ScaleFor(dialog, LOWORD(wParam)), suggested);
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
      // A press needs no mapping: the tutor reads it against its controls' own
      // rectangles (the rows, the title strip), which are the scaled ones.
      break;
  }
  return CallWindowProcA(saved, dialog, message, wParam, lParam);
}

// A dialog of the tutor, its controls just made: takes their places back to dialog
// units, shows them at the scale and lets the tutor draw its pictures at 100 %.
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
    Control control{child, {}, nullptr, 0, nullptr};
    const int left = UnitsFromPixels(r.left, baseX, 4), top = UnitsFromPixels(r.top, baseY, 8);
    const int width = UnitsFromPixels(r.right - r.left, baseX, 4), height = UnitsFromPixels(r.bottom - r.top, baseY, 8);
    // As the dialog manager places a control: its corner and its size each from units.
    control.layout = {PixelsX(left), PixelsY(top), PixelsX(left) + PixelsX(width), PixelsY(top) + PixelsY(height)};
    char className[16] = {};
    GetClassNameA(child, className, sizeof className);
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_BITMAP) {
      control.picture = reinterpret_cast<HBITMAP>(SendMessageA(child, STM_GETIMAGE, IMAGE_BITMAP, 0));
      const auto id = gBitmapIds.find(child);
      if (id != gBitmapIds.end()) control.bitmapId = id->second;
    }
    gBitmapIds.erase(child);
    scaled.controls.push_back(control);
  }
  const double scale = ScaleFor(dialog, DpiOf(dialog));
  KeepWindowsFromRelayout(dialog);
  scaled.savedProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(dialog, GWLP_WNDPROC));
  auto& entry = gDialogs[dialog] = std::move(scaled);
  SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScaledDialogProc));
  // At 96 DPI Windows' own layout is the 100 % one already.
  if (scale != 1 || DpiOf(dialog) != kDefaultDpi) Place(dialog, entry, scale, nullptr);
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

// The resource id a bitmap static is made with, its "name" in the template: an
// ordinal, or the name 0xFF (0xFFFF) followed by the ordinal's word.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs;
    char className[16] = {};
    const auto window = reinterpret_cast<HWND>(wParam);
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0 && (create->style & SS_TYPEMASK) == SS_BITMAP &&
        create->lpszName != nullptr) {
      const auto* name = reinterpret_cast<const unsigned char*>(create->lpszName);
      WORD id = 0;
      if (IS_INTRESOURCE(create->lpszName))
        id = LOWORD(reinterpret_cast<ULONG_PTR>(create->lpszName));
      else if (name[0] == 0xFF)
        std::memcpy(&id, name + (name[1] == 0xFF ? 2 : 1), sizeof id);
      if (id != 0) gBitmapIds[window] = id;
    }
  }
  return CallNextHookEx(gCreationHook, code, wParam, lParam);
}

}  // namespace

double ScaleForDpi(UINT dpi, SIZE biggest, SIZE area) {
  return std::min(ScaleOfDotsPerInch(dpi), LargestFittingScale({area.cx, area.cy}, {biggest.cx, biggest.cy}));
}

void StartDpiScaling() {
  if (gCreationHook == nullptr) gCreationHook = SetWindowsHookExA(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
  if (gHook == nullptr) gHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchDialogs, nullptr, GetCurrentThreadId());
}

}  // namespace j3
