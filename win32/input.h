// Input from the display handed to windows as messages: the pointer, keys and the
// window system's requests. The modal loop of the dialog manager feeds it.
#pragma once

#include "display/display.h"
#include "win32/window.h"

namespace j3 {

// Turns one event of the display into the messages it means.
void DispatchDisplayEvent(const DisplayEvent& event);
// A Shutdown event asks every modal loop to end at once; so does a lost display.
bool ShutdownRequested();
// The display is gone (a DisplayLost event): the dialog boxes end with -1.
bool DisplayWasLost();
// A new run of the program: no button held, no shutdown asked, a display to show on.
void BeginInputSession();

}  // namespace j3
