// The sdl driver on a real X server: a private Xvfb, read back with ImageMagick, the
// pointer moved with xdotool, as the end-to-end tests do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "display/sdl/sdl_display.h"
#include "tests/e2e/x_desktop.h"

using namespace j3;

namespace {

// Sets an environment variable for the scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Polls the driver until an event of the type comes that satisfies wanted; else the
// last one of the type seen, or nothing. The bound only keeps a lost event from hanging the test.
std::optional<DisplayEvent> AwaitEvent(Display& display, DisplayEvent::Type type,
                                       bool (*wanted)(const DisplayEvent&) = nullptr) {
  std::optional<DisplayEvent> last;
  for (int tries = 0; tries < 300; ++tries) {
    DisplayEvent event{};
    while (display.nextEvent(&event, false)) {
      if (event.type != type) continue;
      last = event;
      if (wanted == nullptr || wanted(event)) return last;
    }
    usleep(10000);
  }
  return last;
}

void Fill(const Framebuffer& fb, std::uint32_t (*colour)(int x, int y, int w, int h)) {
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x) fb.pixels[y * fb.pitch + x] = colour(x, y, fb.width, fb.height);
}

TEST(SdlDisplay, PresentedPixelsReachTheScreenAndThePointerReachesTheWindow) {
  if (!InPath("Xvfb") || !InPath("import")) GTEST_SKIP() << "Xvfb or ImageMagick is not installed";
  XServer server;
  ASSERT_TRUE(server.ready()) << "Xvfb did not start";
  Desktop desktop(server.environment(), "");
  ScopedEnv display("DISPLAY", server.display().c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");

  std::string error;
  std::unique_ptr<Display> sdl = OpenSdlDisplay(&error);
  ASSERT_NE(sdl, nullptr) << error;
  constexpr int kW = 120, kH = 80;
  DisplayWindow* window = sdl->createWindow(kW, kH, nullptr);
  ASSERT_NE(window, nullptr);
  sdl->showWindow(window);
  ASSERT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::Exposed)) << "the window never showed";
  int left = 0, top = 0;
  sdl->position(window, &left, &top);
  EXPECT_EQ(left, (1024 - kW) / 2);
  EXPECT_EQ(top, (768 - kH) / 2);

  const Framebuffer fb = sdl->framebuffer(window);
  ASSERT_EQ(fb.width, kW);
  Fill(fb, [](int x, int y, int w, int h) -> std::uint32_t {
    return x < w / 2 ? (y < h / 2 ? 0xFF0000 : 0x00FF00) : (y < h / 2 ? 0x0000FF : 0x804020);
  });
  const DisplayRect all{0, 0, kW, kH};
  sdl->present(window, &all, 1);
  // Only the small rectangle of this white frame is presented.
  Fill(fb, [](int, int, int, int) -> std::uint32_t { return 0xFFFFFF; });
  const DisplayRect corner{0, 0, 10, 10};
  sdl->present(window, &corner, 1);

  const std::optional<Screenshot> screen = desktop.grab();
  ASSERT_TRUE(screen) << "import read no screen";
  struct Case {
    const char* what;
    int x, y;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"presented corner", 5, 5, 0xFFFFFF},        {"just past the corner", 10, 10, 0xFF0000},
      {"top-left quarter", 30, 20, 0xFF0000},      {"bottom-left quarter", 30, 60, 0x00FF00},
      {"top-right quarter", 90, 20, 0x0000FF},     {"bottom-right pixel", kW - 1, kH - 1, 0x804020},
      {"left of the window", -1, 40, 0x000000},    {"below the window", 60, kH, 0x000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(screen->pixel(left + c.x, top + c.y), c.expected)
        << c.what << " (" << c.x << ", " << c.y << "): expected " << std::hex << c.expected << ", got "
        << screen->pixel(left + c.x, top + c.y);

  if (InPath("xdotool")) {
    ASSERT_TRUE(desktop.movePointer(left + 17, top + 23));
    // The server's pointer starts over the window, so earlier moves may come first.
    const std::optional<DisplayEvent> moved = AwaitEvent(*sdl, DisplayEvent::Type::PointerMove,
                                                         [](const DisplayEvent& e) { return e.x == 17 && e.y == 23; });
    ASSERT_TRUE(moved) << "no pointer move arrived";
    EXPECT_EQ(moved->window, window);
    EXPECT_TRUE(moved->x == 17 && moved->y == 23) << "expected a move to 17,23, last got " << moved->x << "," << moved->y;
    ASSERT_TRUE(desktop.click());
    const std::optional<DisplayEvent> pressed = AwaitEvent(*sdl, DisplayEvent::Type::ButtonDown);
    ASSERT_TRUE(pressed) << "no button press arrived";
    EXPECT_EQ(pressed->window, window);
    EXPECT_EQ(pressed->clicks, 1);
    EXPECT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::ButtonUp)) << "no button release arrived";
  }

  sdl->destroyWindow(window);
  sdl.reset();  // closing the connection makes the server finish our requests
  const std::optional<Screenshot> after = desktop.grab();
  ASSERT_TRUE(after) << "import read no screen";
  EXPECT_EQ(after->pixel(left + 30, top + 20), 0x000000u) << "the window is still on the screen after closing";
}

TEST(SdlDisplay, NoServerMeansNoDisplayAndAReason) {
  // The first display number with no server listening.
  int number = 150;
  struct stat info {};
  while (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) == 0) ++number;
  const std::string nowhere = ":" + std::to_string(number);
  ScopedEnv display("DISPLAY", nowhere.c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");

  std::string error;
  std::unique_ptr<Display> sdl = OpenSdlDisplay(&error);
  EXPECT_EQ(sdl, nullptr) << "opened a display on " << nowhere;
  EXPECT_FALSE(error.empty()) << "no reason given";
}

}  // namespace
