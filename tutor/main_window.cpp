#include "tutor/main_window.h"

#include <cstdio>

#include "pictures/picture_catalog.h"
#include "resources/dialogs/resource.h"
#include "tutor/about_window.h"
#include "tutor/hover_buttons.h"
#include "tutor/tense_windows.h"
#include "tutor/title_strip.h"

HWND MainWindow = nullptr;
HINSTANCE ModuleInstance = nullptr;

namespace {

// The close and minimise faces lie on the title strip: their ground stays as the strip
// painted it, where the platform would clear a button to the face colour first.
void OpenFromMenu(const char* templateName, DLGPROC proc) {
  DialogBoxParamA(ModuleInstance, templateName, MainWindow, proc, 0);
}

void InitialiseMainWindow(HWND window) {
  MainWindow = window;
  SetWindowTextA(window, "J3-Tense");
  UnnameFramePictures(window);
  for (int k = 0; k < kMenuGroupSize; ++k) MenuButtonHandles[k] = GetDlgItem(window, IDC_ACTIVE_VOICE + k);
  LoadPictureCatalog(ModuleInstance);
  for (HoverButton& entry : MenuButtons) entry.HoverFlag = 0;
  for (int k = 0; k < kMenuGroupSize; ++k) InstallHoverButton(MenuButtons[k], MenuButtonHandles[k], MenuButtonProc);
}

INT_PTR OnMenuCommand(HWND window, int id) {
  switch (id) {
    case IDC_ACTIVE_VOICE: OpenFromMenu("MENSDLG", ActiveDialogProc); return 0;
    case IDC_PASSIVE_VOICE: OpenFromMenu("PASSDLG", PassiveDialogProc); return 0;
    case IDC_MENU_EXIT: EndDialog(window, 1); return 1;
    case IDC_ABOUT: OpenFromMenu("ABTDLG", AboutDialogProc); return 0;
    case IDC_MENU_CLOSE: EndDialog(window, 1); return 1;
    case IDC_MENU_MINIMISE: ShowWindow(window, SW_MINIMIZE); return 0;
    default: return 0;  // the logo, and IDOK / IDCANCEL of Enter and Escape
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ModuleInstance = instance;
  MainWindow = nullptr;
  // -1 is a failure, not a run that ended well: the menu could not be built, or the
  // display it was on was lost (which the platform has reported).
  if (DialogBoxParamA(instance, "MAINDLG", nullptr, MainDialogProc, 0) != -1) return 0;
  if (MainWindow == nullptr) std::fputs("j3-tense: cannot create the main window\n", stderr);
  return 1;
}

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitialiseMainWindow(window);
      return 0;  // no control gets the first focus, so no button starts lit
    case WM_COMMAND: return OnMenuCommand(window, LOWORD(wParam));
    case WM_DRAWITEM:
      DrawMenuButton(static_cast<int>(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 1;
    case WM_CLOSE: EndDialog(window, 1); return 1;
    case WM_MOUSEMOVE:
      // The pointer over the window's own surface darkens every button: the window
      // takes the focus itself and keeps it, so the keyboard stays with it (with no
      // window focused, Windows would send its keys nowhere and Tab would do nothing).
      SetFocus(window);
      return 0;
    case WM_SETFOCUS: return 1;  // kept: the platform would pass it on to the first button and light it
    case WM_CTLCOLORBTN: return TitleStripFaceGround(lParam, {IDC_MENU_CLOSE, IDC_MENU_MINIMISE});
    case WM_LBUTTONDOWN: DragByTitleStrip(window, lParam); return 0;
    default: return 0;
  }
}

void DrawMenuButton(int id, const DRAWITEMSTRUCT& item) {
  if (id >= IDC_ACTIVE_VOICE && id < IDC_ACTIVE_VOICE + kMenuGroupSize) {
    const int k = id - IDC_ACTIVE_VOICE;
    const int picture = 2 * k + (MenuButtons[k].HoverFlag != 0 ? 1 : 0);
    ImageList_Draw(MenuStrip, picture, item.hDC, 0, 0, ILD_TRANSPARENT);
  } else if (id == IDC_LOGO) {
    ImageList_Draw(LogoStrip, 0, item.hDC, 0, 0, ILD_TRANSPARENT);
  } else if (id == IDC_MENU_CLOSE) {
    ImageList_Draw(FrameButtonStrip, 0, item.hDC, 0, 0, ILD_TRANSPARENT);
  } else if (id == IDC_MENU_MINIMISE) {
    ImageList_Draw(FrameButtonStrip, 1, item.hDC, 0, 0, ILD_TRANSPARENT);
  }
}
