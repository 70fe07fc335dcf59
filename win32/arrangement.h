// A dialog's arrangement: its template, or the upright or sideways one beside it where
// the screen asks for it (a phone held upright or on its side), and moving an open
// dialog's controls from one to another when the screen turns, or its window to
// another scale when the screen's density changes. The controls are the same windows either way, so
// nothing a dialog procedure keeps (handles, focus, filled rows) changes.
#pragma once

#include "win32/dialog_template.h"
#include "win32/window.h"

namespace j3 {

// The template a new dialog of dialogTemplate is built from on the current display.
const DialogTemplate& ArrangementFor(const DialogTemplate& dialogTemplate);
// Client size in pixels of a dialog built from the template, frame not included.
SIZE DialogSize(const DialogTemplate& dialogTemplate);
// A control's rectangle in its dialog's client pixels, as the template item places it.
RECT ItemRect(const DialogItemTemplate& item);
// After a Rearranged event: every open dialog whose arrangement the screen no longer
// prefers, or that is drawn at another scale than the display's now (a window moved
// to a denser screen), takes the one it prefers at the display's scale, where the
// display can resize it.
void RearrangeDialogs();

}  // namespace j3
