// A private X server for one test, and the test's hands and eyes on it: xdotool finds
// windows and moves and clicks the real pointer, ImageMagick reads the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/processes.h"

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// Xvfb on a display number it picks itself (-displayfd), so parallel tests never collide.
class XServer {
 public:
  // screen: Xvfb's -screen 0 geometry; the end-to-end tests' screen by default.
  explicit XServer(const std::string& screen = "1024x768x24");
  bool ready() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  pid_t pid() const { return process_ ? process_->pid() : -1; }
  // GDK_SCALE emptied: the program's windows are 1x unless a test asks otherwise.
  Environment environment() const { return {"DISPLAY=" + display_, "GDK_SCALE="}; }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string display_;
};

struct ScreenWindow {
  std::string id;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;            // row after row, three bytes a pixel
  std::uint32_t pixel(int x, int y) const;  // 0x00RRGGBB; 0xFF000000 off the screen
};

// The command that starts a window manager, with settings of the test's own where the
// manager's defaults would do more than manage windows (fluxbox sets a wallpaper with
// an external command, whose error box then stands over the windows).
std::vector<std::string> ManagerCommand(std::vector<std::string> command);

class Desktop {
 public:
  // pngPrefix: path and file-name start of the screenshots this test keeps.
  // width, height: the screen's size, as the server was started with.
  Desktop(Environment environment, std::string pngPrefix, int width = kScreenWidth, int height = kScreenHeight);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // The first visible window that `xdotool search` finds with searchArgs and that is
  // not among known, waiting at most timeout for it to appear.
  std::optional<ScreenWindow> waitForWindow(const std::vector<std::string>& searchArgs,
                                            const std::vector<std::string>& known, Milliseconds timeout);
  // Waits at most timeout until `xdotool search searchArgs` no longer lists id as visible.
  bool waitUntilGone(const std::string& id, const std::vector<std::string>& searchArgs, Milliseconds timeout);
  std::optional<ScreenWindow> geometry(const std::string& id);
  std::string windowName(const std::string& id);

  bool movePointer(int x, int y);
  bool click();
  // The left button held down, and let go.
  bool pressButton();
  bool releaseButton();
  // Waits until a window manager has announced itself on the root window.
  bool waitForManager(Milliseconds timeout);
  // Starts the window manager and waits until it manages windows; nullptr if it did
  // not get there within timeout. Openbox says so itself: it announces itself on the
  // root window before it takes the windows mapped meanwhile, which it then loses.
  std::unique_ptr<ChildProcess> startManager(const std::string& manager, Milliseconds timeout);
  // What xprop says a property of the window holds, without its name and type:
  // "0, 0, 0, 0", "window id # 0x400002"; empty if the window has no such property.
  std::string property(const std::string& id, const std::string& name);
  // Keys by their X names ("space", "Tab"): pressed and let go, or held and let go,
  // to the window that has the keyboard.
  bool key(const std::string& name);
  bool keyDown(const std::string& name);
  bool keyUp(const std::string& name);
  // Destroys a window as another program may (xdotool windowclose).
  bool destroyWindow(const std::string& id);
  // The visible windows `xdotool search searchArgs` finds now.
  std::vector<std::string> visibleWindows(const std::vector<std::string>& searchArgs);
  // Resizes a window as a window manager may, whatever size the program asked for.
  bool resize(const std::string& id, int width, int height);

  std::optional<Screenshot> grab();
  // Keeps the screenshot as <prefix>_<step>.png; returns its path, empty if it failed.
  std::string savePng(const Screenshot& screen, const std::string& step);
  // For a failure's message: what the program wrote to standard error, and the screen
  // as it is now, kept as <prefix>_<step>.png.
  std::string evidence(const ChildProcess& program, const std::string& step);

 private:
  CommandResult Xdotool(std::vector<std::string> args, Milliseconds timeout);
  bool XdotoolSucceeds(std::vector<std::string> args);

  Environment environment_;
  int width_;
  int height_;
  std::string pngPrefix_;
  std::string scratch_;  // a folder of our own for raw screen files
  int pointerX_ = -1;
  int pointerY_ = -1;
};
