// The program's entry: reads the command line, then opens the real display and runs
// the main menu.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "display/x11/x11_display.h"
#include "platform/linux/atk_bridge.h"
#include "platform/linux/command_line.h"
#include "platform/linux/display_choice.h"
#include "platform/linux/driver_modules.h"
#include "resources/program_module.h"
#include "speech/linux/espeak_speech.h"
#include "speech/linux/speech_worker.h"
#include "tutor/main_window.h"
#include "win32/program_icon.h"
#include "win32/window.h"

using namespace j3;

namespace {

// Exit codes besides 0: 1 when there is no display or no main window (said where that
// happens), 2 for a command line the program does not take.
constexpr int kExitWrongArgument = 2;

// Which driver shows the windows: x11 wherever DISPLAY is set (Xwayland included),
// wayland (its module) where only WAYLAND_DISPLAY is, sdl (its module) only when
// J3_DISPLAY_DRIVER asks for it. No scale is taken at which the program's biggest window would not fit
// the screen.
std::unique_ptr<Display> OpenDisplay(const CommandLine& command, std::string* error) {
  const DisplayDriverChoice choice =
      ChooseDisplayDriver(std::getenv("J3_DISPLAY_DRIVER"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!choice.error.empty()) {
    *error = choice.error;
    return nullptr;
  }
  WindowSize biggest;
  BiggestProgramWindow(&biggest.w, &biggest.h);
  switch (choice.driver) {
    case DisplayDriver::X11: return OpenX11Display(error, command.scale, biggest);
    case DisplayDriver::Wayland: return LoadDisplayModule(DriverModule::Wayland, error, command.scale, biggest);
    case DisplayDriver::Sdl: break;
  }
  // The desktop entry recognises the running tutor by this window class.
  setenv("SDL_VIDEO_X11_WMCLASS", "j3-tense", 0);
  return LoadDisplayModule(DriverModule::Sdl, error, command.scale, biggest);
}

}  // namespace

int main(int argc, char** argv) {
  // The tutor started again to read one row aloud (speech/linux/speech_worker.h).
  if (argc > 0 && IsSpeechWorker(argv[0])) return RunSpeechWorker();
  // Before the display: --help, --version and --print must answer without one.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine command = ReadCommandLine(arguments);
  switch (command.action) {
    case CommandAction::ShowHelp: return WriteStandardOutput(UsageText());
    case CommandAction::ShowVersion: return WriteStandardOutput(VersionText() + "\n");
    case CommandAction::Print: return WriteStandardOutput(SentenceSheetText(command.voices));
    case CommandAction::WrongArgument: std::fprintf(stderr, "%s\n", command.error.c_str()); return kExitWrongArgument;
    case CommandAction::Run: break;
  }
  // A standard error or a display connection whose reader has gone is a write that
  // fails, never the tutor's end: its lines are said for whoever still listens.
  signal(SIGPIPE, SIG_IGN);
  // Read before the sdl driver marks a missing bus "disabled:" for libdbus.
  const bool sessionBus = HasSessionBus();
  std::string error;
  std::unique_ptr<Display> display = OpenDisplay(command, &error);
  if (!display) {
    std::fprintf(stderr, "j3-tense: cannot open the display: %s\n", error.c_str());
    return 1;
  }
  SetDisplay(display.get());
  // Declared after the display, so that its worker is ended before the display closes.
  const std::unique_ptr<Speech> speech = CreateEspeakSpeech();
  SetSpeech(speech.get());
  SetProgramIcon(LoadIconA(ProgramInstance(), MAKEINTRESOURCEA(kProgramIcon)));
  // Screen readers see the windows where the desktop has a session bus; elsewhere
  // nothing of them is loaded. Declared after the display, so that it ends first.
  const std::unique_ptr<ScreenReaderBridge> screenReaders = sessionBus ? StartScreenReaderBridge() : nullptr;
  return WinMain(ProgramInstance(), nullptr, nullptr, 0);
}
