// The dialog manager: DialogBoxParamA builds a window and its controls from a
// template, runs it modally with its owner disabled, and destroys it at its end.
#include <windows.h>

#include "display/display.h"
#include "win32/arrangement.h"
#include "win32/bitmap.h"
#include "win32/cursor.h"
#include "win32/device_scale.h"
#include "win32/dialog_template.h"
#include "win32/focus.h"
#include "win32/input.h"
#include "win32/paint_pass.h"
#include "win32/program_icon.h"
#include "win32/resources.h"
#include "win32/window.h"
#include "win32/window_classes.h"
#include "win32/window_procs.h"

using namespace j3;

namespace {

// ---- building a dialog from its template ---------------------------------------

void AddControl(Window* dialog, const DialogItemTemplate& item) {
  auto control = std::make_unique<Window>();
  control->id = item.id;
  control->style = item.style;
  control->rect = ItemRect(item);
  // The corner is read here because the move below leaves control empty.
  const int x = control->rect.left, y = control->rect.top;
  control->text = item.text != nullptr ? item.text : "";
  control->windowClass = item.windowClass != nullptr ? item.windowClass : "";
  control->proc = ClassProcedure(item.windowClass);
  Window* added = AddChildWindow(dialog, std::move(control));
  // The control sets itself up from its template entry (a bitmap static loads its
  // bitmap and takes its size), as a window does from its creation data.
  const LPCSTR name = item.text != nullptr ? item.text : MAKEINTRESOURCEA(item.textOrdinal);
  // The members follow CREATESTRUCTA's own order: height before width, then y before x. The
  // creation data pointer and the menu stay null.
  CREATESTRUCTA create{nullptr,
                       dialog->module,
                       nullptr,
                       dialog,
                       added->rect.bottom - y,
                       added->rect.right - x,
                       y,
                       x,
                       static_cast<LONG>(item.style),
                       name,
                       item.windowClass,
                       item.exStyle};
  SendMessageA(added, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
}

// Builds the dialog hidden and returns it with its controls in place, or nullptr when the display
// makes no window, at which point nothing has been added to the window list.
Window* BuildDialog(const DialogTemplate& named, HINSTANCE module, Window* owner, DLGPROC proc) {
  Display* display = GetDisplay();
  const DialogTemplate& dialogTemplate = ArrangementFor(named);
  const SIZE size = DialogSize(dialogTemplate);
  const int w = size.cx, h = size.cy;
  // Laid out in layout pixels; the display's window is that times its scale.
  const double scale = DisplayScale();
  // The frame is added on both sides before scaling, so it grows with the scale; the dialog's own
  // rect below stays the client area alone.
  DisplayWindow* displayWindow =
      display->createWindow(ToDevice(w + 2 * kFrameWidth, scale), ToDevice(h + 2 * kFrameWidth, scale),
                            owner != nullptr ? owner->display : nullptr);
  if (displayWindow == nullptr) return nullptr;
  if (dialogTemplate.role != nullptr) display->setRole(displayWindow, dialogTemplate.role);
  ShowProgramIcon(displayWindow);
  auto dialog = std::make_unique<Window>();
  dialog->proc = DialogWindowProc;
  dialog->dialogProc = proc;
  // The style must not claim visibility yet: DialogBoxParamA sets WS_VISIBLE once WM_INITDIALOG
  // has run and the display window is shown.
  dialog->style = dialogTemplate.style & ~WS_VISIBLE;
  dialog->rect = {0, 0, w, h};
  dialog->module = module;
  dialog->owner = owner;
  dialog->builtFrom = &named;
  dialog->arrangement = &dialogTemplate;
  dialog->activating = true;
  dialog->display = displayWindow;
  dialog->framebuffer = display->framebuffer(displayWindow);
  dialog->scale = scale;
  Window* built = AddTopLevelWindow(std::move(dialog));
  // Template order is also z order and tab order, so the controls are added in exactly that order.
  for (const DialogItemTemplate& item : dialogTemplate.items) AddControl(built, item);
  return built;
}

void DestroyDialog(Window* dialog) {
  NotifyWinEvent(EVENT_OBJECT_DESTROY, dialog, OBJID_WINDOW, CHILDID_SELF);
  SendMessageA(dialog, WM_DESTROY, 0, 0);
  // The size is read again on each pass, so a handler that changes the list leaves no stale
  // iterator.
  for (std::size_t i = 0; i < dialog->children.size(); ++i) SendMessageA(dialog->children[i].get(), WM_DESTROY, 0, 0);
  // Kept aside because the dialog must not be read once it has been removed.
  DisplayWindow* displayWindow = dialog->display;
  ForgetWindowTree(dialog);
  RemoveTopLevelWindow(dialog);
  if (GetDisplay() != nullptr) GetDisplay()->destroyWindow(displayWindow);
}

// Takes events without waiting while there are any; paints and presents once the
// queue is empty, then waits.
void RunModalLoop(Window* dialog) {
  Display* display = GetDisplay();
  // Modal loops nest when a dialog procedure opens another dialog, so the outer loop's pointer
  // state is saved here and put back at the end.
  const bool inPointer = InPointerCursor();
  RestorePointerCursor(false);
  while (IsLiveWindow(dialog) && !dialog->ended && !ShutdownRequested()) {
    DisplayEvent event{};
    if (!display->nextEvent(&event, false)) {
      PaintAndPresent();
      // Painting can run code that ends the dialog; without this second look the loop would block
      // waiting for an event nobody needs to send.
      if (dialog->ended || ShutdownRequested()) break;
      if (!display->nextEvent(&event, true)) continue;
    }
    DispatchDisplayEvent(event);
  }
  RestorePointerCursor(inPointer);
}

// The owner is enabled and activated while the dialog still exists, and only then is the dialog
// destroyed.
void CloseDialog(Window* dialog, Window* owner, bool reenableOwner) {
  if (IsLiveWindow(owner)) {
    if (reenableOwner) EnableWindow(owner, TRUE);
    ActivateWindow(owner);
  } else {
    DeactivateWindow(dialog);
  }
  DestroyDialog(dialog);
  // Asked again because the WM_DESTROY handlers have run since the first check and may have taken
  // the owner with them.
  if (!IsLiveWindow(owner)) return;
  // A close held back while the owner was disabled is delivered now; the owner may be gone
  // afterwards, so it is not touched again.
  if (owner->closeWhenEnabled && IsEnabled(owner)) {
    SendMessageA(owner, WM_CLOSE, 0, 0);
    return;
  }
  if (GetDisplay() != nullptr && !owner->displayGone) GetDisplay()->raise(owner->display);
}

}  // namespace

// ---- dialogs -----------------------------------------------------------------

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init) {
  if (GetDisplay() == nullptr) return -1;
  const DialogTemplate* dialogTemplate = FindDialogTemplate(instance, templateName);
  if (dialogTemplate == nullptr) return -1;
  // A dialog opened from another finds the list filled and joins the running session.
  if (TopLevelWindows().empty()) {  // a new run, perhaps on a new display
    BeginDisplaySession();
    BeginInputSession();
  }
  if (ShutdownRequested()) return DisplayWasLost() ? -1 : 0;
  // The owner may be given as a control, but it is its top-level window that gets disabled; a dead
  // handle counts as no owner.
  Window* ownerTop = IsLiveWindow(owner) ? TopLevelOf(owner) : nullptr;
  Window* dialog = BuildDialog(*dialogTemplate, instance, ownerTop, proc);
  if (dialog == nullptr) return -1;

  // Nonzero asks for the default focus; zero means the procedure has placed the focus itself.
  if (SendMessageA(dialog, WM_INITDIALOG, 0, init) != 0) SetFocus(FirstTabStop(dialog));
  // Only the run that disabled the owner enables it again. If A opens B, and B opens C also owned
  // by A, C finds A disabled and leaves this false, so A stays disabled until B closes.
  bool disabledOwner = false;
  // A procedure may call EndDialog during WM_INITDIALOG; the dialog is then never shown and the
  // owner never disabled.
  if (!dialog->ended) {
    if (IsLiveWindow(ownerTop) && IsEnabled(ownerTop)) {
      EnableWindow(ownerTop, FALSE);
      disabledOwner = true;
    }
    GetDisplay()->showWindow(dialog->display);
    dialog->style |= WS_VISIBLE;
    dialog->fullPaint = true;
    NotifyWinEvent(EVENT_OBJECT_SHOW, dialog, OBJID_WINDOW, CHILDID_SELF);
    ActivateWindow(dialog);
    RunModalLoop(dialog);
  }
  // Read before CloseDialog destroys the dialog. A lost display gives -1 even over a result
  // already set; a shutdown without EndDialog gives 0.
  const INT_PTR result = DisplayWasLost() ? -1 : dialog->ended ? dialog->result : 0;
  CloseDialog(dialog, ownerTop, disabledOwner);
  return result;
}

// Only marks the dialog: RunModalLoop sees the mark and DialogBoxParamA does the destroying, so
// the caller can go on using the window until it returns. A second call replaces the result; a
// control is refused.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!IsLiveWindow(dialog) || dialog->parent != nullptr) return FALSE;
  dialog->ended = true;
  dialog->result = result;
  return TRUE;
}
