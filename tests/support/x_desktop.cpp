/*
 * Starts Xvfb and works it from outside by running command-line programs and reading their output:
 * xdotool for windows and input, xprop for properties, ImageMagick for pictures. XServer has to be
 * ready first, since its display name goes into the environment a Desktop hands to its commands.
 * Waiting is done by running a query again until its answer fits or the caller's timeout ends.
 * Between calls a Desktop keeps the pointer position it last set and a scratch folder, through
 * which raw pictures pass on their way to memory or to a PNG.
 */
#include "tests/support/x_desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/wait.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bounds a single command, not a whole wait: the waiting methods below may run several commands
// under it within the caller's timeout.
constexpr Milliseconds kCommandTimeout{5000};

// Blank lines are dropped, so output that is empty or just a newline gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Reads the line Xvfb writes to its -displayfd once it accepts clients.
std::string ReadDisplayNumber(int fd, Milliseconds timeout) {
  // Fixed once, so a number arriving in pieces does not start the time afresh.
  const auto deadline = Clock::now() + timeout;
  std::string text;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {};
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll both go back to the deadline check above.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[64];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // Zero means every write end is closed: Xvfb ended before it wrote its number.
    if (n <= 0) return {};
    text.append(buffer, static_cast<std::size_t>(n));
  }
  // "99\n" is cut to "99" and returned as ":99", the form DISPLAY takes.
  text.resize(text.find('\n'));
  return text.empty() ? std::string() : ":" + text;
}

}  // namespace

// ---- the server ---------------------------------------------------------------

XServer::XServer(const std::string& screen) {
  int fds[2];
  // Close-on-exec keeps the pipe out of unrelated programs. Xvfb learns the write end's number
  // from -displayfd, and ChildProcess is given the same descriptor.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  process_ = std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                                                     "-screen", "0", screen, "-nolisten", "tcp"},
                                            Environment{}, fds[1]);
  // Our copy of the write end must go before reading: while it is open, the death of Xvfb would
  // not show as end of file and the read would wait out its ten seconds.
  close(fds[1]);
  if (process_->started()) display_ = ReadDisplayNumber(fds[0], Milliseconds(10000));
  close(fds[0]);
}

// ---- the screen ---------------------------------------------------------------

std::uint32_t Screenshot::pixel(int x, int y) const {
  // The top byte is zero in every real pixel, so this value cannot be taken for black.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0xFF000000;
  // On a screen 1024 wide, pixel (2, 1) starts at byte (1 * 1024 + 2) * 3 = 3078.
  const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
  return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

// ---- the desktop --------------------------------------------------------------

std::vector<std::string> ManagerCommand(std::vector<std::string> command) {
  // The match is on the bare name; any other command, a full path to fluxbox included, passes
  // through unchanged.
  if (command.empty() || command[0] != "fluxbox") return command;
  // No wallpaper (the overlay wins over every style) and no command run at the start.
  // Its folder in the home made first: where it is missing, fluxbox sets itself up and
  // writes its defaults over the settings named with -rc.
  const std::string folder = TestHome() + "/fluxbox-settings";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(TestHome() + "/.fluxbox");
  std::ofstream(folder + "/overlay") << "background: none\n";
  // Both streams are temporaries, closed at the end of their statements, so the files are complete
  // before the command is returned.
  std::ofstream(folder + "/init") << "session.configVersion: 13\n"
                                  << "session.screen0.rootCommand:\n"
                                  << "session.styleOverlay: " << folder << "/overlay\n";
  command.insert(command.end(), {"-rc", folder + "/init"});
  return command;
}

Desktop::Desktop(Environment environment, std::string pngPrefix, int width, int height)
    : environment_(std::move(environment)), width_(width), height_(height), pngPrefix_(std::move(pngPrefix)) {
  // mkdtemp writes the final name over the X's, hence a writable array. If it fails, scratch_
  // stays empty and grab and savePng give up at once.
  char name[] = "/tmp/j3-e2e-XXXXXX";
  if (mkdtemp(name) != nullptr) scratch_ = name;
}

Desktop::~Desktop() {
  // With an error code remove_all reports failure without throwing from the destructor.
  std::error_code ignored;
  if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
}

CommandResult Desktop::Xdotool(std::vector<std::string> args, Milliseconds timeout) {
  args.insert(args.begin(), "xdotool");
  return RunCommand(args, environment_, timeout);
}

bool Desktop::XdotoolSucceeds(std::vector<std::string> args) {
  const CommandResult result = Xdotool(std::move(args), kCommandTimeout);
  return result.finished && result.exitCode == 0;
}

std::optional<ScreenWindow> Desktop::waitForWindow(const std::vector<std::string>& searchArgs,
                                                   const std::vector<std::string>& known, Milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::vector<std::string> args{"search", "--onlyvisible"};
  // With nothing to leave out, xdotool itself can wait for the first match.
  if (known.empty()) args.push_back("--sync");
  args.insert(args.end(), searchArgs.begin(), searchArgs.end());
  return WaitFor<ScreenWindow>(
      [&]() -> std::optional<ScreenWindow> {
        const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now());
        // The last round may begin after the deadline; the limit is then one millisecond, not zero
        // or less.
        const CommandResult found = Xdotool(args, std::max(left, Milliseconds(1)));
        // One id a line. If the first unknown window vanishes before geometry can read it, this
        // round yields nothing.
        for (const std::string& id : Lines(found.out))
          if (std::find(known.begin(), known.end(), id) == known.end()) return geometry(id);
        return std::nullopt;
      },
      timeout);
}

bool Desktop::waitUntilGone(const std::string& id, const std::vector<std::string>& searchArgs, Milliseconds timeout) {
  std::vector<std::string> args{"search", "--onlyvisible"};
  args.insert(args.end(), searchArgs.begin(), searchArgs.end());
  return WaitUntil(
      [&] {
        const CommandResult found = Xdotool(args, kCommandTimeout);
        const std::vector<std::string> ids = Lines(found.out);
        // A search that timed out proves nothing, but one that finished without the id counts,
        // whatever its exit code.
        return found.finished && std::find(ids.begin(), ids.end(), id) == ids.end();
      },
      timeout);
}

std::optional<ScreenWindow> Desktop::geometry(const std::string& id) {
  const CommandResult result = Xdotool({"getwindowgeometry", "--shell", id}, kCommandTimeout);
  if (!result.finished || result.exitCode != 0) return std::nullopt;
  ScreenWindow window{id};
  int fields = 0;
  // The output is lines such as "WIDTH=300": the sign is at 5, the number read from 6. Lines with
  // other keys, such as WINDOW and SCREEN, are skipped uncounted.
  for (const std::string& line : Lines(result.out)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X")
      window.x = value;
    else if (key == "Y")
      window.y = value;
    else if (key == "WIDTH")
      window.width = value;
    else if (key == "HEIGHT")
      window.height = value;
    else
      continue;
    ++fields;
  }
  // Fewer than four fields would leave zeros that look like a real position or size.
  if (fields != 4) return std::nullopt;
  return window;
}

std::string Desktop::windowName(const std::string& id) {
  const CommandResult result = Xdotool({"getwindowname", id}, kCommandTimeout);
  std::string name = result.out;
  // Just the newline xdotool adds is removed; a failed command gives whatever it printed, often an
  // empty name.
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

bool Desktop::movePointer(int x, int y) {
  std::vector<std::string> args{"mousemove"};
  // --sync waits for the pointer to move, so not when it is already there.
  if (x != pointerX_ || y != pointerY_) args.push_back("--sync");
  args.push_back(std::to_string(x));
  args.push_back(std::to_string(y));
  const CommandResult result = Xdotool(args, kCommandTimeout);
  if (!result.finished || result.exitCode != 0) return false;
  // Recorded after success, so a failed move leaves the old position and the next try still waits.
  // The initial -1 makes the first move to a point on the screen wait too.
  pointerX_ = x;
  pointerY_ = y;
  return true;
}

bool Desktop::click() {
  const CommandResult result = Xdotool({"click", "1"}, kCommandTimeout);
  return result.finished && result.exitCode == 0;
}

bool Desktop::pressButton() {
  const CommandResult result = Xdotool({"mousedown", "1"}, kCommandTimeout);
  return result.finished && result.exitCode == 0;
}

bool Desktop::releaseButton() {
  const CommandResult result = Xdotool({"mouseup", "1"}, kCommandTimeout);
  return result.finished && result.exitCode == 0;
}

std::unique_ptr<ChildProcess> Desktop::startManager(const std::string& manager, Milliseconds timeout) {
  constexpr const char* kReady = "J3_E2E_MANAGER_READY";
  std::vector<std::string> argv{manager};
  if (manager == "openbox") {
    argv.push_back("--startup");
    // Openbox runs this once it has started; it sets a text property on the root window, which the
    // wait below looks for.
    argv.push_back(std::string("xprop -root -f ") + kReady + " 8s -set " + kReady + " yes");
  }
  auto process = std::make_unique<ChildProcess>(argv, environment_);
  if (!process->started() || !waitForManager(timeout)) return nullptr;
  // For other managers the announcement on the root window is enough.
  if (manager != "openbox") return process;
  const bool ready = WaitUntil(
      [&] {
        const CommandResult result = RunCommand({"xprop", "-root", kReady}, environment_, kCommandTimeout);
        // xprop prints a text value in quotes; an unset property gives a line without them.
        return result.finished && result.out.find("\"yes\"") != std::string::npos;
      },
      timeout);
  // The move is needed: inside a conditional expression the local pointer is not moved implicitly.
  return ready ? std::move(process) : nullptr;
}

std::string Desktop::property(const std::string& id, const std::string& name) {
  const CommandResult result = RunCommand({"xprop", "-id", id, name}, environment_, kCommandTimeout);
  if (!result.finished || result.exitCode != 0) return {};
  // "NAME(TYPE) = value" or "NAME(TYPE): value"; a missing one is "NAME:  not found."
  const std::string line = result.out.substr(0, result.out.find('\n'));
  // The bracket tells a present property from a missing one, and from a longer name with the same
  // start.
  if (line.compare(0, name.size() + 1, name + "(") != 0) return {};
  std::size_t start = line.find(')');
  if (start == std::string::npos) return {};
  // From "_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0" this skips " = " after the bracket and leaves
  // "0, 0, 0, 0".
  start = line.find_first_not_of(" =:", start + 1);
  return start == std::string::npos ? std::string() : line.substr(start);
}

bool Desktop::waitForManager(Milliseconds timeout) {
  return WaitUntil(
      [&] {
        const CommandResult result =
            RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, environment_, kCommandTimeout);
        return result.finished && result.out.find("window id #") != std::string::npos;
      },
      timeout);
}

bool Desktop::key(const std::string& name) { return XdotoolSucceeds({"key", name}); }
bool Desktop::keyDown(const std::string& name) { return XdotoolSucceeds({"keydown", name}); }
bool Desktop::keyUp(const std::string& name) { return XdotoolSucceeds({"keyup", name}); }
bool Desktop::destroyWindow(const std::string& id) { return XdotoolSucceeds({"windowclose", id}); }

std::vector<std::string> Desktop::visibleWindows(const std::vector<std::string>& searchArgs) {
  std::vector<std::string> args{"search", "--onlyvisible"};
  args.insert(args.end(), searchArgs.begin(), searchArgs.end());
  return Lines(Xdotool(args, kCommandTimeout).out);
}

bool Desktop::resize(const std::string& id, int width, int height) {
  const CommandResult result =
      Xdotool({"windowsize", "--sync", id, std::to_string(width), std::to_string(height)}, kCommandTimeout);
  return result.finished && result.exitCode == 0;
}

std::optional<Screenshot> Desktop::grab() {
  if (scratch_.empty()) return std::nullopt;
  const std::string file = scratch_ + "/screen.rgb";
  const CommandResult result = RunCommand({"import", "-silent", "-window", "root", "-depth", "8", "rgb:" + file},
                                          environment_, Milliseconds(10000));
  if (!result.finished || result.exitCode != 0) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  Screenshot screen{width_, height_, {}};
  screen.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Raw RGB has no header, so the length is the check: 1024 x 768 needs 2359296 bytes. It also
  // keeps Screenshot::pixel inside the buffer.
  if (screen.rgb.size() != static_cast<std::size_t>(width_ * height_ * 3)) return std::nullopt;
  return screen;
}

std::string Desktop::evidence(const ChildProcess& program, const std::string& step) {
  // Read before the screenshot, which may take seconds. A failed picture still leaves a usable
  // message, with "not kept" for its path.
  std::string err = program.standardError();
  while (!err.empty() && err.back() == '\n') err.pop_back();
  const std::optional<Screenshot> screen = grab();
  const std::string png = screen ? savePng(*screen, step) : std::string();
  return "(the program said: " + (err.empty() ? std::string("nothing") : "\"" + err + "\"") +
         "; the screen: " + (png.empty() ? std::string("not kept") : png) + ")";
}

std::string Desktop::savePng(const Screenshot& screen, const std::string& step) {
  if (scratch_.empty()) return {};
  const std::string raw = scratch_ + "/kept.rgb";
  {
    // The enclosing block closes the file, so all bytes are written before convert reads it.
    std::ofstream out(raw, std::ios::binary);
    out.write(reinterpret_cast<const char*>(screen.rgb.data()), static_cast<std::streamsize>(screen.rgb.size()));
  }
  const std::string png = pngPrefix_ + "_" + step + ".png";
  // The raw file does not say its own size, so convert has to be told, as "1024x768".
  const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
  const CommandResult result =
      RunCommand({"convert", "-size", size, "-depth", "8", "rgb:" + raw, png}, {}, Milliseconds(10000));
  return result.finished && result.exitCode == 0 ? png : std::string();
}
