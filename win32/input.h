// Input from the display handed to windows as messages: the pointer, keys and the
// window system's requests. The modal loop of the dialog manager feeds it.
#pragma once

#include "display/display.h"
#include "win32/window.h"

namespace j3 {

// Turns one event of the display into the messages it means.
void DispatchDisplayEvent(const DisplayEvent& event);
// A Shutdown event asks every modal loop to end at once.
bool ShutdownRequested();
// A new run of the program: no button held, no shutdown asked.
void BeginInputSession();

}  // namespace j3
