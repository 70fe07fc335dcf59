// The one display the windowing services draw on, chosen by the program or a test.
#include "windows/services/display/display.h"

namespace {
Display* current = nullptr;
}

void SetDisplay(Display* display) { current = display; }
Display* GetDisplay() { return current; }
