// Cursor state: LoadCursorA from .cur files, SetCursor, and the arrow that each
// pointer move starts from (only the cursor that results from a move reaches the
// display), each cursor made on the display of the current session.
#include "win32/cursor.h"

#include "win32/icon_decoder.h"
#include "win32/resources.h"

using namespace j3;

namespace {

unsigned gSession = 1;
HCURSOR gCurrent = nullptr;
HCURSOR gShown = nullptr;
unsigned gShownSession = 0;
bool gInPointer = false;

Cursor& Arrow() {
  static Cursor arrow = [] {
    Cursor c;
    c.arrow = true;
    return c;
  }();
  return arrow;
}

DisplayCursor* NativeOf(Cursor* cursor, Display* display) {
  if (cursor->native == nullptr || cursor->session != gSession) {
    cursor->native = cursor->arrow ? display->arrowCursor()
                                   : display->createCursor(cursor->argb.data(), cursor->width, cursor->height,
                                                           cursor->hotX, cursor->hotY);
    cursor->session = gSession;
  }
  return cursor->native;
}

void ShowCurrent() {
  Display* display = GetDisplay();
  if (display == nullptr || gCurrent == nullptr) return;
  if (gShown == gCurrent && gShownSession == gSession) return;
  DisplayCursor* native = NativeOf(gCurrent, display);
  if (native == nullptr) return;
  display->setCursor(native);
  gShown = gCurrent;
  gShownSession = gSession;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr) return name == IDC_ARROW ? &Arrow() : nullptr;
  Cursor* cursor = DecodedResource(instance->cursors, name, DecodeCursor);
  if (cursor != nullptr && GetDisplay() != nullptr) NativeOf(cursor, GetDisplay());
  return cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
  if (cursor == nullptr) return nullptr;  // a cursor that failed to load changes nothing
  HCURSOR old = gCurrent;
  gCurrent = cursor;
  if (!gInPointer) ShowCurrent();
  return old;
}

HCURSOR GetCursor() { return gCurrent; }

void j3::BeginDisplaySession() {
  ++gSession;
  gShown = nullptr;
  gCurrent = nullptr;
}

void j3::BeginPointerCursor() {
  gInPointer = true;
  gCurrent = &Arrow();
}

void j3::EndPointerCursor() {
  gInPointer = false;
  ShowCurrent();
}

bool j3::InPointerCursor() { return gInPointer; }
void j3::RestorePointerCursor(bool inPointer) { gInPointer = inPointer; }
