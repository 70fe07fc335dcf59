// When windows are painted: InvalidateRect records, and the paint pass, run when the
// queue is empty, paints every dirty control once and presents the changed pixels.
// Nothing else paints (win32/drawing.h holds what draws).
#pragma once

#include "win32/handles.h"

namespace j3 {

// Paints every dirty window of every top-level window and presents what changed.
void PaintAndPresent();

}  // namespace j3
