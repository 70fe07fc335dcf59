/*
 * Runs a dialog whose procedure writes what it receives as text into the global probe, so a test
 * can compare message order as strings. ProbeSession resets the probe, lets the test adjust it,
 * then builds a session that opens the named template with ProbeDialogProc. From the onInit hook a
 * test can call InstallLogging to route a control's messages through LoggingProc, which logs and
 * then forwards them. Both procedures append to the same log, so dialog and control entries
 * interleave in arrival order; Entries and Joined turn it into something to compare.
 */
#include "tests/win32/dialog_probe.h"

#include <memory>

Probe probe;

namespace {

int IdOf(HWND window) { return window != nullptr ? static_cast<int>(GetWindowLongPtrA(window, GWLP_ID)) : 0; }

void Log(std::string entry) { probe.log.push_back(std::move(entry)); }

// Compares the whole value, so ODA_SELECT, or several action bits at once, gives "other".
std::string ActionName(UINT action) {
  return action == ODA_FOCUS ? "focus" : action == ODA_DRAWENTIRE ? "entire" : "other";
}

}  // namespace

INT_PTR CALLBACK ProbeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The hook runs before initResult is read, so it can still change the answer. Non-zero lets
      // the dialog manager set the initial focus; zero keeps the focus the hook chose.
      if (probe.onInit) probe.onInit(dialog);
      return probe.initResult;
    case WM_COMMAND:
      // Logged before the hook runs, so entries the hook causes come after it. A click on button
      // 10 gives "command 10 0 from 10"; without a control handle the last number is 0.
      Log("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)) + " from " +
          std::to_string(IdOf(reinterpret_cast<HWND>(lParam))));
      if (probe.onCommand) probe.onCommand(dialog, LOWORD(wParam));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      Log("draw " + std::to_string(wParam) + " " + ActionName(item->itemAction) +
          ((item->itemState & ODS_FOCUS) != 0 ? " focused" : ""));
      ImageList_Draw(probe.strip, probe.face[static_cast<int>(wParam)], item->hDC, 0, 0, ILD_TRANSPARENT);
      return 1;
    }
    case WM_CTLCOLORSTATIC:
      if (!probe.colourLabels) return 0;
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(128, 0, 0));
      SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 0));
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_SETFOCUS: return probe.keepsFocus ? 1 : 0;
    case WM_CLOSE:
      Log("close");
      // The 5 becomes the result of DialogBoxParamA. The window is destroyed later, so "close"
      // precedes "destroy dialog".
      EndDialog(dialog, 5);
      return 1;
    case WM_DESTROY: Log("destroy dialog"); return 0;
    default: return 0;
  }
}

LRESULT CALLBACK LoggingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const int id = IdOf(control);
  switch (message) {
    case WM_SETFOCUS:
      Log(std::to_string(id) + " setfocus from " + std::to_string(IdOf(reinterpret_cast<HWND>(wParam))));
      break;
    case WM_KILLFOCUS:
      Log(std::to_string(id) + " killfocus to " + std::to_string(IdOf(reinterpret_cast<HWND>(wParam))));
      break;
    case WM_DESTROY: Log(std::to_string(id) + " destroy"); break;
    case WM_MOUSEMOVE:
      Log(std::to_string(id) + " mousemove");
      if (probe.hand != nullptr) SetCursor(probe.hand);
      // SetFocus sends the focus messages before it returns, so their entries follow "mousemove".
      // The test on GetFocus keeps further moves over the same control from logging focus again.
      if (GetFocus() != control) SetFocus(control);
      break;
    default: break;
  }
  return CallWindowProcA(probe.saved[id], control, message, wParam, lParam);
}

void InstallLogging(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  // Call once per control: a second call would save LoggingProc as its own successor and
  // forwarding would never end. The saved procedures are keyed by id alone, so ids must be unique
  // among logged controls.
  probe.saved[id] =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LoggingProc)));
}

HIMAGELIST TestStrip() {
  static HIMAGELIST strip = [] {
    HIMAGELIST list = ImageList_Create(20, 10, ILC_MASK, 2, 0);
    ImageList_AddMasked(list, LoadBitmapA(TestModule(), MAKEINTRESOURCEA(kStripBitmap)), RGB(255, 255, 255));
    return list;
  }();
  return strip;
}

std::vector<std::string> Entries(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& e : probe.log)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

std::string Joined(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) out += (out.empty() ? "" : " | ") + e;
  return out;
}

std::unique_ptr<UiSession> ProbeSession(const char* templateName, const std::function<void(Probe&)>& setUp) {
  // The order matters: the reset drops the previous session's log, hooks and saved procedures, and
  // the strip is set before setUp so that setUp may replace it.
  probe = Probe{};
  probe.strip = TestStrip();
  if (setUp) setUp(probe);
  // The lambda owns a copy of the name, so the caller's string need not outlive this call.
  const std::string name = templateName;
  return std::make_unique<UiSession>(
      [name] { return static_cast<int>(DialogBoxParamA(TestModule(), name.c_str(), nullptr, ProbeDialogProc, 0)); });
}
