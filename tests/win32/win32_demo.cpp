// Not a test: a picture of a small dialog of the layer's controls (picture buttons, a
// coloured label on the hollow brush, separators, frames, a group box), drawn on the
// memory display, for a person to look at.
//   win32_demo [FILE.png]      (win32_demo.png in the current folder by default)
#include <cstdio>
#include <string>

#include "display/memory/memory_display.h"
#include "tests/win32/dialog_probe.h"

using namespace j3;

namespace {

INT_PTR CALLBACK DemoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    ImageList_Draw(probe.strip, static_cast<int>(wParam) % 2, item->hDC, 0, 0, ILD_TRANSPARENT);
    return 1;
  }
  if (message == WM_CTLCOLORSTATIC && GetWindowLongPtrA(reinterpret_cast<HWND>(lParam), GWLP_ID) == 43) {
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(128, 0, 0));
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
  }
  (void)dialog;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "win32_demo.png";
  probe = Probe{};
  probe.strip = TestStrip();
  UiSession session([] { return static_cast<int>(DialogBoxParamA(TestModule(), "DEMODLG", nullptr, DemoProc, 0)); });
  HWND dialog = session.activeWindow();
  if (dialog == nullptr) {
    std::fputs("win32_demo: the dialog did not open\n", stderr);
    return 1;
  }
  session.key(DisplayKey::Tab);  // the focus on the second button
  if (!session.savePng(dialog, path)) {
    std::fprintf(stderr, "win32_demo: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s\n", path.c_str());
  return 0;
}
