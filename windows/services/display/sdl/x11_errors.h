// Keeps a harmless X error from ending the program: SDL wakes its event wait by
// sending an event, over a second connection, to one of our windows; when that
// window is closed at the same moment the server may see the close first and
// answer BadWindow, which Xlib's default handler turns into exit(1) — often only
// when SDL closes that connection at the end.
#pragma once

// Installs the handler; call before SDL starts its X11 driver, because SDL puts
// back the handler it found when it shuts down, just before it closes its connections.
void IgnoreStaleWakeupErrors();
