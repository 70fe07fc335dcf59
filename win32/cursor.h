// Cursor state: the cursor shown, made into a display cursor on the display in use
// (tests open a fresh display per session), and the pointer moves' arrow.
#pragma once

#include "display/display.h"
#include "win32/icon.h"

namespace j3 {

// A new display session: cursors made on the last display are made again when shown.
void BeginDisplaySession();
// After the display's scale changed: the cursor shown is made again at it.
void ShowCursorAtScale();
// Pointer moves set the arrow first and show only the cursor that results.
void BeginPointerCursor();
void EndPointerCursor();
bool InPointerCursor();
void RestorePointerCursor(bool inPointer);

}  // namespace j3
