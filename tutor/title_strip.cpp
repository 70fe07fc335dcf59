#include "tutor/title_strip.h"

namespace {

// The strip is bitmap 216 in a static at the top of the client area, which takes the
// bitmap's size, so it is as tall in pixels as the bitmap whatever the dialog units.
constexpr int kStripHeight = 20;

}  // namespace

bool DragByTitleStrip(HWND window, LPARAM point) {
  const int y = static_cast<short>(HIWORD(point));  // signed: a point above the window is negative
  if (y < 0 || y >= kStripHeight) return false;
  ReleaseCapture();
  SendMessageA(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), point);
  return true;
}

INT_PTR TitleStripFaceGround(LPARAM control, std::initializer_list<int> faces) {
  const auto id = static_cast<int>(GetWindowLongPtrA(reinterpret_cast<HWND>(control), GWLP_ID));
  for (int face : faces)
    if (id == face) return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
  return 0;
}

void UnnameFramePictures(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
    // The default procedure only keeps the text; the static's own would load the
    // text as its bitmap.
    if ((style & SS_TYPEMASK) == SS_BITMAP) DefWindowProcA(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  }
}
