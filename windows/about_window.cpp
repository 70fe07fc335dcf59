#include "windows/about_window.h"

#include "pictures/picture_catalog.h"
#include "windows/hover_buttons.h"

HWND AboutOkHandle = nullptr;
HWND AboutFocusTarget = nullptr;

namespace {

constexpr int kOkButton = 800;
constexpr int kNamePicture = 801;
constexpr int kFirstLinePicture = 802;
constexpr int kSecondLinePicture = 803;

void InitialiseAboutWindow(HWND window) {
  SetWindowTextA(window, "About J3-Tense");  // what the task bar and window lists show
  AboutOkHandle = GetDlgItem(window, kOkButton);
  AboutFocusTarget = GetDlgItem(window, kNamePicture);
  AboutOkButton.HoverFlag = 0;
  InstallHoverButton(AboutOkButton, AboutOkHandle, AboutOkProc);
}

}  // namespace

INT_PTR CALLBACK AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitialiseAboutWindow(window);
      return 0;  // no default focus, so OK opens dark
    case WM_DRAWITEM:
      DrawAboutButton(static_cast<int>(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == kOkButton) EndDialog(window, 1);
      return 0;
    case WM_CLOSE:
      EndDialog(window, 1);
      return 1;
    case WM_MOUSEMOVE:
      SetFocus(AboutFocusTarget);  // takes the focus from OK, which goes dark
      return 0;
    case WM_SETFOCUS:
      return 1;  // kept: the platform would pass it on to the first button
    default:
      return 0;
  }
}

void DrawAboutButton(int id, const DRAWITEMSTRUCT& item) {
  int picture = -1;
  switch (id) {
    case kOkButton: picture = AboutOkButton.HoverFlag != 0 ? 4 : 3; break;
    case kNamePicture: picture = 0; break;
    case kFirstLinePicture: picture = 1; break;
    case kSecondLinePicture: picture = 2; break;
    default: return;
  }
  ImageList_Draw(AboutStrip, picture, item.hDC, 0, 0, ILD_TRANSPARENT);
}
