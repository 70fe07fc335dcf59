#include "win32/arrangement.h"

#include <windows.h>

#include <cstring>

#include "display/display.h"
#include "win32/device_scale.h"
#include "win32/dialog_units.h"
#include "win32/static_control.h"

using namespace j3;

namespace {

// The same controls: one for one, in the same order, of the same class and id.
bool SameControls(const DialogTemplate& a, const DialogTemplate& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (a.items[i].id != b.items[i].id || std::strcmp(a.items[i].windowClass, b.items[i].windowClass) != 0)
      return false;
  return true;
}

// Each control stands where the new arrangement places it, with its item's style; what
// the program has changed since (shown, enabled) stays as it is.
void MoveControls(Window* dialog, const DialogTemplate& to) {
  constexpr DWORD kState = WS_VISIBLE | WS_DISABLED;
  for (std::size_t i = 0; i < dialog->children.size() && i < to.items.size(); ++i) {
    Window* control = dialog->children[i].get();
    control->style = (to.items[i].style & ~kState) | (control->style & kState);
    control->rect = PlacedRect(control, ItemRect(to.items[i]));
  }
}

// The dialog in the arrangement at the scale, its framebuffer the display's new one;
// the same windows, so focus, filled rows and open dialogs stay as they are.
void Rearrange(Window* dialog, const DialogTemplate& to, double scale) {
  Display* display = GetDisplay();
  const SIZE size = DialogSize(to);
  // The display's sizes are its device pixels: the layout times the scale.
  if (!display->resizeWindow(dialog->display, ToDevice(size.cx + 2 * kFrameWidth, scale),
                             ToDevice(size.cy + 2 * kFrameWidth, scale)))
    return;
  if (&to != dialog->arrangement) MoveControls(dialog, to);
  dialog->arrangement = &to;
  dialog->scale = scale;
  dialog->rect = {0, 0, size.cx, size.cy};
  dialog->framebuffer = display->framebuffer(dialog->display);
  dialog->damage.clear();
  dialog->fullPaint = true;
}

}  // namespace

SIZE j3::DialogSize(const DialogTemplate& dialogTemplate) {
  return {DialogUnitsToPixelsX(dialogTemplate.cx), DialogUnitsToPixelsY(dialogTemplate.cy)};
}

RECT j3::ItemRect(const DialogItemTemplate& item) {
  const int x = DialogUnitsToPixelsX(item.x), y = DialogUnitsToPixelsY(item.y);
  return {x, y, x + DialogUnitsToPixelsX(item.cx), y + DialogUnitsToPixelsY(item.cy)};
}

const DialogTemplate& j3::ArrangementFor(const DialogTemplate& dialogTemplate) {
  Display* display = GetDisplay();
  if (display == nullptr || (dialogTemplate.upright == nullptr && dialogTemplate.sideways == nullptr))
    return dialogTemplate;
  const SIZE size = DialogSize(dialogTemplate);
  const double scale = DisplayScale();
  const Arrangement asked =
      display->arrangementFor(ToDevice(size.cx + 2 * kFrameWidth, scale), ToDevice(size.cy + 2 * kFrameWidth, scale));
  const DialogTemplate* other = asked == Arrangement::Upright    ? dialogTemplate.upright
                                : asked == Arrangement::Sideways ? dialogTemplate.sideways
                                                                 : nullptr;
  return other != nullptr && SameControls(dialogTemplate, *other) ? *other : dialogTemplate;
}

void j3::RearrangeDialogs() {
  if (GetDisplay() == nullptr) return;
  const double scale = DisplayScale();
  for (Window* dialog : TopLevelWindows()) {
    if (dialog->builtFrom == nullptr || dialog->arrangement == nullptr || dialog->displayGone) continue;
    const DialogTemplate& wanted = ArrangementFor(*dialog->builtFrom);
    if (&wanted != dialog->arrangement || scale != dialog->scale) Rearrange(dialog, wanted, scale);
  }
}
