// Cursor state: LoadCursorA from .cur files, SetCursor, and the arrow that each
// pointer move starts from (only the cursor that results from a move reaches the
// display), each cursor made on the display of the current session.
#include "win32/cursor.h"

#include "win32/icon_decoder.h"
#include "win32/resources.h"

using namespace j3;

namespace {

// Counts the runs on a display: a cursor made in an earlier one is made again.
unsigned gSession = 1;

// The cursor of a run on a display; a new run starts from {}.
struct CursorState {
  HCURSOR current = nullptr;
  HCURSOR shown = nullptr;
  unsigned shownSession = 0;
  bool inPointer = false;
};
CursorState gCursor;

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
  if (display == nullptr || gCursor.current == nullptr) return;
  if (gCursor.shown == gCursor.current && gCursor.shownSession == gSession) return;
  DisplayCursor* native = NativeOf(gCursor.current, display);
  if (native == nullptr) return;
  display->setCursor(native);
  gCursor.shown = gCursor.current;
  gCursor.shownSession = gSession;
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
  HCURSOR old = gCursor.current;
  gCursor.current = cursor;
  if (!gCursor.inPointer) ShowCurrent();
  return old;
}

HCURSOR GetCursor() { return gCursor.current; }

void j3::BeginDisplaySession() {
  ++gSession;
  gCursor = {};
}

void j3::BeginPointerCursor() {
  gCursor.inPointer = true;
  gCursor.current = &Arrow();
}

void j3::EndPointerCursor() {
  gCursor.inPointer = false;
  ShowCurrent();
}

bool j3::InPointerCursor() { return gCursor.inPointer; }
void j3::RestorePointerCursor(bool inPointer) { gCursor.inPointer = inPointer; }
