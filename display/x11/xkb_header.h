// XCB's XKB header names a field `explicit`, a C++ keyword: it is included under
// another name for that one field.
#pragma once

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
