#include "tutor/title_strip.h"

namespace {

// The strip is bitmap 216 in a static at the top of the client area, which takes the
// bitmap's size: the widest bitmap static along the top edge (the side edges, a line
// wide, stand there too). Found by its own rectangle, the press is read in whatever
// pixels the window is shown in, as the rows' presses are.
bool TitleStripHolds(HWND window, POINT p) {
  POINT corner{0, 0};
  if (!ClientToScreen(window, &corner) || !ClientToScreen(window, &p)) return false;
  RECT strip{};
  bool found = false;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
    RECT r{};
    if ((style & SS_TYPEMASK) != SS_BITMAP || !GetWindowRect(child, &r) || r.top != corner.y) continue;
    if (!found || r.right - r.left > strip.right - strip.left) strip = r;
    found = true;
  }
  return found && p.y >= strip.top && p.y < strip.bottom;
}

}  // namespace

bool DragByTitleStrip(HWND window, LPARAM point) {
  // signed: a point above the window is negative
  const POINT p{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  if (!TitleStripHolds(window, p)) return false;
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
