// The program's entry: opens the real display and runs the main menu.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "resources/program_module.h"
#include "windows/main_window.h"
#include "display/display.h"
#include "display/sdl/sdl_display.h"
#include "win32/cursor.h"

using namespace j3;

namespace {

// The trophy the window system shows for the tutor's windows.
constexpr int kProgramIcon = 272;

}  // namespace

int main() {
  // The desktop entry recognises the running tutor by this window class.
  setenv("SDL_VIDEO_X11_WMCLASS", "j3-tense", 0);
  std::string error;
  std::unique_ptr<Display> display = OpenSdlDisplay(&error);
  if (!display) {
    std::fprintf(stderr, "j3-tense: cannot open the display: %s\n", error.c_str());
    return 1;
  }
  SetDisplay(display.get());
  SetProgramIcon(LoadIconA(ProgramInstance(), MAKEINTRESOURCEA(kProgramIcon)));
  return WinMain(ProgramInstance(), nullptr, nullptr, 0);
}
