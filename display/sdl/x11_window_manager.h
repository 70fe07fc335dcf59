// What the window manager is told of the tutor's windows beyond what SDL tells it:
// that they have no border, whatever manager runs or starts later; which are modal
// dialogs of which; what each one is. Kept apart from the driver because Xlib's names
// would meet ours there. Each call does nothing where SDL does not run on X11.
#pragma once

#include <SDL.h>

#include <string>

namespace j3 {

// Before the window is first shown. Without an owner: a normal window of its own, the
// program's entry among the running programs. With one: a modal dialog of the owner,
// transient for it and kept out of the task bar.
void X11DescribeWindow(SDL_Window* window, SDL_Window* owner);
// WM_WINDOW_ROLE: what the window is, for window rules and testers.
void X11SetRole(SDL_Window* window, const char* role);
// The X resource Xft.dpi of the window's server, as it is written; empty if it has none.
std::string X11XftDpi(SDL_Window* window);
// The desktop's XSETTINGS Gdk/WindowScalingFactor (Xfce's and MATE's window scaling);
// 0 where no settings manager runs or it has no such setting.
int X11WindowScalingFactor(SDL_Window* window);
// Whether the window's manager has it unmapped as Iconic (WM_STATE): minimised, or on
// another workspace; false where SDL does not run on X11.
bool X11IsIconic(SDL_Window* window);
// Maps an iconified window again, which restores it, as a task bar does; false where
// SDL does not run on X11.
bool X11Restore(SDL_Window* window);

}  // namespace j3
