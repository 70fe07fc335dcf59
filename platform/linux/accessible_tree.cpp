/*
 * Builds a fresh snapshot of the visible windows as plain values, keeping nothing between calls.
 * Each visible child of a window either leads to its row, is described as a button, or is passed
 * over. A row joins two controls, label and picture, into one entry. The window handles kept as
 * sources let a caller match entries of one snapshot with those of the next.
 */
#include "platform/linux/accessible_tree.h"

#include <strings.h>

#include <algorithm>

#include "content/compose_text.h"
#include "resources/dialogs/resource.h"
#include "win32/window.h"

namespace j3 {

namespace {

// Window class names are compared without regard to case, as Windows does.
bool IsClass(const Window* control, const char* name) { return strcasecmp(control->windowClass.c_str(), name) == 0; }

RECT OnScreen(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The row whose label or picture this control is, or -1.
int RowOf(const Window* control) {
  if (control->id >= IDC_FIRST_ROW_LABEL && control->id <= IDC_LAST_ROW_LABEL) return control->id - IDC_FIRST_ROW_LABEL;
  if (control->id >= IDC_FIRST_ROW_PICTURE && control->id <= IDC_LAST_ROW_PICTURE)
    return control->id - IDC_FIRST_ROW_PICTURE;
  return -1;
}

// A filled row: its label says a sentence. Before a tense is chosen the label holds
// blanks and the picture shows nothing.
bool DescribeRow(Window* top, int row, AccessibleControl* out) {
  Window* label = GetDlgItem(top, IDC_FIRST_ROW_LABEL + row);
  Window* picture = GetDlgItem(top, IDC_FIRST_ROW_PICTURE + row);
  if (label == nullptr || picture == nullptr || !IsVisible(label)) return false;
  const RowText english = SingleSpacedText(label->text);
  if (english.view().empty()) return false;
  out->kind = AccessibleControl::Kind::Row;
  // The label is the source even when the picture was met first, so the row keeps one identity
  // across snapshots.
  out->source = label;
  out->name = std::string(english.view());
  out->tamil = picture->text;
  out->enabled = true;
  // The row covers both controls: a label spanning x 10 to 110 and a picture spanning 120 to 242
  // give 10 to 242.
  const RECT a = OnScreen(label), b = OnScreen(picture);
  out->screen = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
  return true;
}

}  // namespace

std::vector<AccessibleWindow> DescribeAccessibleWindows() {
  std::vector<AccessibleWindow> windows;
  const HWND focus = GetFocus();
  for (Window* top : TopLevelWindows()) {
    if (!IsVisible(top) || top->displayGone) continue;
    AccessibleWindow window;
    window.source = top;
    window.title = top->text;
    window.dialog = top->owner != nullptr;
    window.enabled = IsEnabled(top);
    window.active = GetActiveWindow() == top;
    window.iconic = top->iconic;
    window.screen = OnScreen(top);
    // Label and picture both lead to the same row, so the first visible one settles it and its
    // place in the order. The array is sized by the labels, so the picture ids must not span more
    // rows.
    bool rowsDone[IDC_LAST_ROW_LABEL - IDC_FIRST_ROW_LABEL + 1] = {};
    for (const auto& child : top->children) {
      Window* c = child.get();
      if (!IsVisible(c)) continue;
      AccessibleControl control;
      if (const int row = RowOf(c); row >= 0) {
        if (rowsDone[row]) continue;
        // Marked before the row is read, so an empty row is not tried again from its other
        // control.
        rowsDone[row] = true;
        if (!DescribeRow(top, row, &control)) continue;
      } else if (IsClass(c, "BUTTON") && (c->style & BS_TYPEMASK) != BS_GROUPBOX) {
        // The kind stays at its default, Button.
        control.source = c;
        control.name = c->text;
        control.focused = c == focus && window.active;
        control.enabled = IsEnabled(c);
        control.screen = OnScreen(c);
      } else {
        continue;  // labels of no row, frames, lines and the title strip show nothing to read
      }
      window.controls.push_back(std::move(control));
    }
    windows.push_back(std::move(window));
  }
  return windows;
}

}  // namespace j3
