// The window classes a template may name, and the procedure each starts with.
#pragma once

#include "win32/handles.h"

namespace j3 {

// The class procedure of "BUTTON" or "STATIC" (in any case); DefWindowProcA for
// any other name.
WNDPROC ClassProcedure(LPCSTR className);

}  // namespace j3
