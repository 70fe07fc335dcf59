// Invalidation and the paint pass: InvalidateRect only records; once the queue is
// empty each dirty control is painted once, in z order, the controls above it are
// repaired where it painted, and only the changed pixels are presented.
#include "win32/paint_pass.h"

#include <algorithm>
#include <vector>

#include "win32/device_scale.h"
#include "win32/drawing.h"
#include "win32/window.h"

using namespace j3;

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
  if (!IsLiveWindow(window)) return FALSE;
  if (window->parent == nullptr) {
    window->fullPaint = true;
    return TRUE;
  }
  window->dirty = true;
  window->dirtyErase = window->dirtyErase || erase != FALSE;
  window->dirtyFocusOnly = false;
  return TRUE;
}

namespace {

WPARAM AsWParam(DeviceContext* dc) { return reinterpret_cast<WPARAM>(dc); }

void AddDamage(Window* top, const RECT& r) {
  if (IsEmpty(r)) return;
  top->damage.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
}

RECT Bounds(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A dirty control, cleared first when asked; its framebuffer rectangle, empty if it
// painted nothing.
RECT PaintDirty(Window* control) {
  const bool erase = control->dirtyErase;
  control->dirty = false;
  control->dirtyErase = false;
  if (!IsVisible(control)) return {};
  DeviceContext dc = WindowContext(control);
  if (IsEmpty(dc.clip)) return {};
  const RECT painted = dc.clip;
  if (erase) SendMessageA(control, WM_ERASEBKGND, AsWParam(&dc), 0);
  DeviceContext paint = WindowContext(control);
  SendMessageA(control, WM_PAINT, AsWParam(&paint), 0);
  return painted;
}

// A control above what was painted is painted again over it, once, within the bounds
// of where it was painted over; it draws the same pixels wherever nothing changed.
RECT Repair(Window* control, const std::vector<RECT>& painted) {
  if (!IsVisible(control)) return {};
  DeviceContext dc = WindowContext(control);
  RECT over{};
  for (const RECT& r : painted)
    if (RECT part{}; Intersect(dc.clip, r, &part)) over = Bounds(over, part);
  if (IsEmpty(over)) return {};
  dc.clip = over;
  SendMessageA(control, WM_PAINT, AsWParam(&dc), 0);
  return over;
}

// The dirty controls of a window that has been painted whole, in z order.
bool PaintDirtyControls(Window* top) {
  std::vector<RECT> painted;  // what the controls below the next one painted, repairs included
  bool any = false;
  for (std::size_t i = 0; i < top->children.size() && IsLiveWindow(top); ++i) {
    Window* control = top->children[i].get();
    if (control->dirty) {
      any = true;
      const RECT r = PaintDirty(control);
      if (IsEmpty(r)) continue;
      painted.push_back(r);
      AddDamage(top, r);
    } else if (!painted.empty()) {
      if (const RECT r = Repair(control, painted); !IsEmpty(r)) painted.push_back(r);
    }
  }
  return any;
}

void PaintEverything(Window* top) {
  top->painted = true;
  top->fullPaint = false;
  top->paintingWhole = true;
  DeviceContext whole = FramebufferContext(top->framebuffer, top->scale);
  whole.clip = {0, 0, FramebufferWidth(top), FramebufferHeight(top)};
  DrawRaisedDialogFrame(&whole, FramebufferWidth(top), FramebufferHeight(top));
  DeviceContext client = WindowContext(top);
  FillClip(&client, GetSysColor(COLOR_BTNFACE));
  for (auto& child : top->children) {
    child->dirty = false;
    child->dirtyErase = false;
    child->dirtyFocusOnly = false;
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
  top->paintingWhole = false;
  AddDamage(top, whole.clip);
}

// True if something is still to paint.
bool PaintPass() {
  bool painted = false;
  for (Window* top : std::vector<Window*>(TopLevelWindows())) {
    if (!IsLiveWindow(top) || top->display == nullptr || top->framebuffer.pixels == nullptr) continue;
    if (!top->painted && !top->fullPaint) continue;  // not shown yet
    if (top->fullPaint) {
      PaintEverything(top);
      painted = true;
    } else if (PaintDirtyControls(top)) {
      painted = true;
    }
  }
  return painted;
}

void Present(Window* top, Display* display) {
  if (top->damage.empty()) return;
  constexpr std::size_t kMostRects = 32;
  if (top->damage.size() > kMostRects) {
    DisplayRect all = top->damage.front();
    for (const DisplayRect& r : top->damage) {
      const int right = std::max(all.x + all.w, r.x + r.w), bottom = std::max(all.y + all.h, r.y + r.h);
      all.x = std::min(all.x, r.x);
      all.y = std::min(all.y, r.y);
      all.w = right - all.x;
      all.h = bottom - all.y;
    }
    top->damage.assign(1, all);
  }
  // The damage is kept in layout pixels; the display shows device pixels.
  for (DisplayRect& r : top->damage) {
    const int left = ToDevice(r.x, top->scale), right = ToDevice(r.x + r.w, top->scale);
    const int upper = ToDevice(r.y, top->scale), lower = ToDevice(r.y + r.h, top->scale);
    r = {left, upper, right - left, lower - upper};
  }
  display->present(top->display, top->damage.data(), static_cast<int>(top->damage.size()));
  top->damage.clear();
}

}  // namespace

void j3::PaintAndPresent() {
  // painting may invalidate again (a handler that repaints a neighbour); a few rounds settle it
  for (int round = 0; round < 4 && PaintPass(); ++round) {
  }
  Display* display = GetDisplay();
  if (display == nullptr) return;
  for (Window* top : TopLevelWindows())
    if (top->display != nullptr && !top->displayGone) Present(top, display);
}
