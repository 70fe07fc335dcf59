#include "win32/window_procs.h"

#include "display/display.h"
#include "win32/drawing.h"
#include "win32/window.h"

using namespace j3;

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(window)) return 0;
  switch (message) {
    case WM_NCHITTEST: return HTCLIENT;
    case WM_NCLBUTTONDOWN:  // a press on what stands for the caption: the window follows the pointer
      if (wParam == static_cast<WPARAM>(HTCAPTION) && IsTopLevel(window) && window->display != nullptr &&
          !window->displayGone && GetDisplay() != nullptr)
        GetDisplay()->beginMove(window->display);
      return 0;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      window->text = text != nullptr ? text : "";
      Display* display = GetDisplay();
      if (IsTopLevel(window) && display != nullptr && window->display != nullptr)
        display->setTitle(window->display, window->text.c_str());
      return TRUE;
    }
    case WM_ERASEBKGND:
      if (wParam == 0) return 0;
      FillClip(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return 1;
    default: return 0;
  }
}

// A dialog's own procedure: its DLGPROC first, the default handling only for what
// the DLGPROC leaves (returns 0 for).
LRESULT CALLBACK j3::DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(window)) return 0;
  INT_PTR result = window->dialogProc != nullptr ? window->dialogProc(window, message, wParam, lParam) : 0;
  // A colour message's answer is the brush itself, 0 included: no default to fall back on.
  if (message == WM_INITDIALOG || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN || result != 0)
    return result;
  return DefWindowProcA(window, message, wParam, lParam);
}
