#include "tutor/about_window.h"

#include "pictures/picture_catalog.h"
#include "resources/dialogs/resource.h"
#include "tutor/hover_buttons.h"

HWND AboutOkHandle = nullptr;
HWND AboutFocusTarget = nullptr;

namespace {

void InitialiseAboutWindow(HWND window) {
  SetWindowTextA(window, "About J3-Tense");  // what the task bar and window lists show
  AboutOkHandle = GetDlgItem(window, IDC_ABOUT_OK);
  AboutFocusTarget = GetDlgItem(window, IDC_ABOUT_NAME);
  AboutOkButton.HoverFlag = 0;
  InstallHoverButton(AboutOkButton, AboutOkHandle, AboutOkProc);
}

}  // namespace

INT_PTR CALLBACK AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitialiseAboutWindow(window); return 0;  // no default focus, so OK opens dark
    case WM_DRAWITEM:
      DrawAboutButton(static_cast<int>(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_ABOUT_OK) EndDialog(window, 1);
      return 0;
    case WM_CLOSE: EndDialog(window, 1); return 1;
    case WM_MOUSEMOVE:
      SetFocus(AboutFocusTarget);  // takes the focus from OK, which goes dark
      return 0;
    case WM_SETFOCUS: return 1;  // kept: the platform would pass it on to the first button
    default: return 0;
  }
}

void DrawAboutButton(int id, const DRAWITEMSTRUCT& item) {
  int picture = -1;
  switch (id) {
    case IDC_ABOUT_OK: picture = AboutOkButton.HoverFlag != 0 ? 4 : 3; break;
    case IDC_ABOUT_NAME: picture = 0; break;
    case IDC_ABOUT_FIRST_LINE: picture = 1; break;
    case IDC_ABOUT_SECOND_LINE: picture = 2; break;
    default: return;
  }
  DrawPicture(AboutStrip, picture, item.hDC, 0, 0);
}
