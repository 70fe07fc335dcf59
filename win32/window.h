// Window objects behind HWND: top-level dialogs and their controls, the registry of
// live windows, and the geometry shared by painting and input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "win32/handles.h"

namespace j3 {

struct DialogTemplate;

// Width of the raised dialog frame drawn around every top-level client area.
inline constexpr int kFrameWidth = 3;

}  // namespace j3

// The object behind HWND.
struct HWND__ {
  j3::Window* parent = nullptr;                       // the dialog, for a control
  std::vector<std::unique_ptr<j3::Window>> children;  // template order: z order and tab order
  WNDPROC proc = nullptr;
  int id = -1;
  DWORD style = 0;
  std::string text;
  std::string windowClass;  // a control's, as its template names it ("BUTTON", "STATIC")
  RECT rect{};              // a control: in its parent's client pixels; a dialog: {0, 0, w, h}

  // ---- painting (win32/paint_pass.cpp) ----
  bool dirty = false;
  bool dirtyErase = false;
  bool dirtyFocusOnly = false;  // a button dirty only because its focus changed (ODA_FOCUS)

  // ---- controls ----
  HBITMAP bitmap = nullptr;  // SS_BITMAP
  // A label's texts written since it was last painted that reach beyond every later
  // one, oldest first, with their widths: as on Windows, each shows over what was there.
  struct UnpaintedText {
    std::string text;
    int width;
  };
  std::vector<UnpaintedText> unpaintedTexts;
  bool hasFocus = false;        // buttons: drawn with ODS_FOCUS
  bool pressed = false;         // buttons: pressed and not yet released
  bool pressedBySpace = false;  // ...and the press came from the space bar

  // ---- dialogs ----
  DLGPROC dialogProc = nullptr;
  HINSTANCE module = nullptr;
  j3::DisplayWindow* display = nullptr;
  j3::Window* owner = nullptr;
  const j3::DialogTemplate* builtFrom = nullptr;    // the template named to DialogBoxParamA
  const j3::DialogTemplate* arrangement = nullptr;  // what its controls stand as: it, or its upright or sideways one
  j3::Window* savedFocus = nullptr;                 // focus to restore on activation
  bool activating = false;                          // built, not yet activated: SetFocus only records
  bool painted = false;                             // has had its first full paint
  bool fullPaint = false;                           // the whole window must be painted again
  bool paintingWhole = false;                       // being painted whole: nothing of its old pixels is left
  bool iconic = false;
  bool displayGone = false;       // destroyed by another program: nothing to show it on
  bool closeWhenEnabled = false;  // to be closed once the modal window above it has ended
  bool ended = false;
  INT_PTR result = 0;
  j3::Framebuffer framebuffer{};        // retained pixels, frame included, in device pixels
  double scale = 1;                     // device pixels per layout pixel, as the display drew it
  std::vector<j3::DisplayRect> damage;  // framebuffer rectangles not yet presented
};

namespace j3 {

// ---- registry ----------------------------------------------------------------

// True for a window that exists: every call checks its handle with this.
bool IsLiveWindow(const Window* window);
// Top-level windows, oldest first: the innermost modal dialog is the last.
const std::vector<Window*>& TopLevelWindows();
Window* AddTopLevelWindow(std::unique_ptr<Window> window);
Window* AddChildWindow(Window* parent, std::unique_ptr<Window> child);
// Forgets the window and its children; the caller has sent WM_DESTROY already and
// has made the focus and activation forget them.
void RemoveTopLevelWindow(Window* window);
Window* TopLevelOf(Window* window);
Window* FindTopLevel(const DisplayWindow* display);

// ---- geometry ----------------------------------------------------------------

bool IsTopLevel(const Window* window);
bool IsVisible(const Window* window);
bool IsEnabled(const Window* window);
int ClientWidth(const Window* window);
int ClientHeight(const Window* window);
// Top-left of the window's client area in its top-level framebuffer, in layout pixels.
POINT FramebufferOrigin(const Window* window);
// A top-level window's layout size, frame included.
int FramebufferWidth(const Window* top);
int FramebufferHeight(const Window* top);
RECT RectInParentClient(const Window* window);  // a control's rect clipped to its parent
bool Intersect(const RECT& a, const RECT& b, RECT* out);
bool IsEmpty(const RECT& r);
bool Contains(const RECT& r, POINT p);

}  // namespace j3
