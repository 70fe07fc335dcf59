/*
 * Looks the name up in a two-entry table with a comparison that ignores case; a null name skips
 * the search, because strcasecmp needs a real string, and gets DefWindowProcA.
 */
#include "win32/window_classes.h"

#include <strings.h>

#include <array>

#include "win32/button.h"
#include "win32/static_control.h"

using namespace j3;

namespace {

struct WindowClass {
  const char* name;
  WNDPROC proc;
};

constexpr std::array<WindowClass, 2> kClasses{{{"BUTTON", ButtonProc}, {"STATIC", StaticProc}}};

}  // namespace

WNDPROC j3::ClassProcedure(LPCSTR className) {
  if (className != nullptr)
    for (const WindowClass& c : kClasses)
      if (strcasecmp(c.name, className) == 0) return c.proc;
  return DefWindowProcA;
}
