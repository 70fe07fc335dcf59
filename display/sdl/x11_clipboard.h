// The X clipboard as ICCCM has it: the program owns CLIPBOARD with a window of its
// own and answers TARGETS, TIMESTAMP, MULTIPLE and the text types from SDL's event
// loop; at its end it hands the text to the clipboard manager (SAVE_TARGETS), so that
// copied rows outlive the tutor. Kept apart from the driver because Xlib's names
// would meet ours there.
#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

namespace j3 {

// Takes CLIPBOARD for the text, with the X connection of window; false when the
// window is not an X11 one (the caller then leaves the clipboard to SDL).
bool X11OfferClipboard(SDL_Window* window, const std::string& utf8);
// Answers a request for the clipboard, or notes that another program took it; false
// for any event that is not the clipboard's.
bool X11ClipboardEvent(const SDL_Event& event);
// Hands the text to the clipboard manager, if there is one and the program still owns
// the clipboard, waiting for it at most a second; then lets the clipboard go.
void X11HandOverClipboard();

}  // namespace j3
