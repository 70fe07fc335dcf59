// The one display the windowing layer draw on, chosen by the program or a test.
#include "display/display.h"

namespace j3 {

namespace {
Display* current = nullptr;
}

void SetDisplay(Display* display) { current = display; }
Display* GetDisplay() { return current; }

}  // namespace j3
