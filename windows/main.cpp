// The program's entry: opens the real display and runs the main menu.
#include <cstdio>
#include <string>

#include "resources/program_module.h"
#include "windows/main_window.h"
#include "windows/services/display/display.h"
#include "windows/services/display/sdl/sdl_display.h"

int main() {
  std::string error;
  std::unique_ptr<Display> display = OpenSdlDisplay(&error);
  if (!display) {
    std::fprintf(stderr, "j3-tense: cannot open the display: %s\n", error.c_str());
    return 1;
  }
  SetDisplay(display.get());
  return WinMain(ProgramInstance(), nullptr, nullptr, 0);
}
