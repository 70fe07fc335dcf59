// The tutor's answers to X errors, installed before SDL starts its X11 driver,
// because SDL puts back the handlers it found when it shuts down.
//
// A harmless error must not end the program: SDL wakes its event wait by sending
// an event, over a second connection, to one of our windows; when that window is
// closed at the same moment the server may see the close first and answer
// BadWindow, which Xlib's default handler turns into exit(1) — often only when SDL
// closes that connection at the end. Likewise every request SDL makes on a window
// another program has destroyed, until the program has closed it.
//
// A lost connection (the server went away) must end it at once with one line:
// Xlib's default handler prints several lines, and SDL may spin on a dead socket.
#pragma once

namespace j3 {

// Installs both handlers; calling it again changes nothing.
void InstallX11ErrorHandlers();

}  // namespace j3
