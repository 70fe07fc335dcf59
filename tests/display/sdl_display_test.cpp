// The sdl driver on a real X server: a private Xvfb, read back with ImageMagick.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "display/sdl/sdl_display.h"
#include "display/upscale.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

using namespace j3;

namespace {

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Sets an environment variable for the scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An Xvfb of our own; it picks a free display number and tells us through a pipe.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-br", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The number comes first, its newline in a second write: closing early would kill the server.
    std::string text;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && text.find('\n') == std::string::npos && poll(&ready, 1, 15000) == 1 && read(fds[0], &c, 1) == 1)
      text += c;
    if (text.find('\n') != std::string::npos) display_ = ":" + std::to_string(std::atoi(text.c_str()));
    close(fds[0]);
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  const std::string& display() const { return display_; }  // empty if it did not start

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Screen {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  std::uint32_t at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  }
};

// The whole root window, as ImageMagick reads it from the server in DISPLAY.
Screen ReadScreen() {
  Screen screen;
  std::FILE* pipe = popen("import -window root -depth 8 ppm:- 2>/dev/null", "r");
  if (pipe == nullptr) return screen;
  int maxval = 0;
  if (std::fscanf(pipe, "P6 %d %d %d", &screen.width, &screen.height, &maxval) == 3 && maxval == 255) {
    std::fgetc(pipe);  // the one whitespace after the header
    screen.rgb.resize(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height) * 3);
    if (std::fread(screen.rgb.data(), 1, screen.rgb.size(), pipe) != screen.rgb.size()) screen.rgb.clear();
  }
  pclose(pipe);
  return screen;
}

// Polls the driver until an event of the type comes that satisfies wanted; else the
// last one of the type seen, or nothing. The bound only keeps a lost event from hanging the test.
std::optional<DisplayEvent> AwaitEvent(j3::Display& display, DisplayEvent::Type type,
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

// At scale 1 the window's pixels are the screen's; at 2 each is a square of 2 x 2, and
// the pointer comes back in the window's own pixels.
class SdlDisplayAtScale : public ::testing::TestWithParam<int> {};

TEST_P(SdlDisplayAtScale, PresentedPixelsReachTheScreenAndThePointerReachesTheWindow) {
  if (!Installed("Xvfb") || !Installed("import")) GTEST_SKIP() << "Xvfb or ImageMagick is not installed";
  const int n = GetParam();
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ScopedEnv display("DISPLAY", server.display().c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");

  std::string error;
  std::unique_ptr<j3::Display> sdl = OpenSdlDisplay(&error, n);
  ASSERT_NE(sdl, nullptr) << error;
  constexpr int kW = 120, kH = 80;
  DisplayWindow* window = sdl->createWindow(kW, kH, nullptr);
  ASSERT_NE(window, nullptr);
  sdl->showWindow(window);
  ASSERT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::Exposed)) << "the window never showed";
  // Centred on the screen in its screen pixels; told in its own.
  const int left = (1024 - kW * n) / 2, top = (768 - kH * n) / 2;
  int shownX = 0, shownY = 0;
  sdl->position(window, &shownX, &shownY);
  EXPECT_EQ(shownX, left / n);
  EXPECT_EQ(shownY, top / n);

  const Framebuffer fb = sdl->framebuffer(window);
  ASSERT_EQ(fb.width, kW);
  ASSERT_EQ(fb.height, kH);
  Fill(fb, [](int x, int y, int w, int h) -> std::uint32_t {
    return x < w / 2 ? (y < h / 2 ? 0xFF0000 : 0x00FF00) : (y < h / 2 ? 0x0000FF : 0x804020);
  });
  const DisplayRect all{0, 0, kW, kH};
  sdl->present(window, &all, 1);
  // Only the small rectangle of this white frame is presented.
  Fill(fb, [](int, int, int, int) -> std::uint32_t { return 0xFFFFFF; });
  const DisplayRect corner{0, 0, 10, 10};
  sdl->present(window, &corner, 1);

  const Screen screen = ReadScreen();
  ASSERT_EQ(screen.width, 1024);
  ASSERT_FALSE(screen.rgb.empty()) << "import read no pixels";
  struct Case {
    const char* what;
    int x, y;  // the window's pixel
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"presented corner", 5, 5, 0xFFFFFF},
      {"last of the corner", 9, 9, 0xFFFFFF},
      {"just past the corner", 10, 10, 0xFF0000},
      {"top-left quarter", 30, 20, 0xFF0000},
      {"bottom-left quarter", 30, 60, 0x00FF00},
      {"top-right quarter", 90, 20, 0x0000FF},
      {"bottom-right pixel", kW - 1, kH - 1, 0x804020},
      {"left of the window", -1, 40, 0x000000},
      {"below the window", 60, kH, 0x000000},
  };
  for (const Case& c : cases)
    for (int dy = 0; dy < n; ++dy)
      for (int dx = 0; dx < n; ++dx) {
        const int sx = left + c.x * n + dx, sy = top + c.y * n + dy;
        EXPECT_EQ(screen.at(sx, sy), c.expected)
            << c.what << " (" << c.x << ", " << c.y << ") at screen " << sx << ", " << sy << ": expected " << std::hex
            << c.expected << ", got " << screen.at(sx, sy);
      }

  if (Installed("xdotool")) {
    // The last screen pixel of the window's pixel 17, 23.
    const std::string move =
        "xdotool mousemove " + std::to_string(left + 17 * n + n - 1) + " " + std::to_string(top + 23 * n + n - 1);
    ASSERT_EQ(std::system(move.c_str()), 0);
    // The server's pointer starts over the window, so earlier moves may come first.
    const std::optional<DisplayEvent> moved =
        AwaitEvent(*sdl, DisplayEvent::Type::PointerMove, [](const DisplayEvent& e) { return e.x == 17 && e.y == 23; });
    ASSERT_TRUE(moved) << "no pointer move arrived";
    EXPECT_EQ(moved->window, window);
    EXPECT_TRUE(moved->x == 17 && moved->y == 23)
        << "expected a move to 17,23, last got " << moved->x << "," << moved->y;
    ASSERT_EQ(std::system("xdotool click 1"), 0);
    const std::optional<DisplayEvent> pressed = AwaitEvent(*sdl, DisplayEvent::Type::ButtonDown);
    ASSERT_TRUE(pressed) << "no button press arrived";
    EXPECT_EQ(pressed->window, window);
    EXPECT_EQ(pressed->clicks, 1);
    EXPECT_TRUE(pressed->x == 17 && pressed->y == 23) << "pressed at " << pressed->x << "," << pressed->y;
    EXPECT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::ButtonUp)) << "no button release arrived";
  }

  sdl->destroyWindow(window);
  sdl.reset();  // closing the connection makes the server finish our requests
  const Screen after = ReadScreen();
  ASSERT_FALSE(after.rgb.empty());
  EXPECT_EQ(after.at(left + 30 * n, top + 20 * n), 0x000000u) << "the window is still on the screen after closing";
}

INSTANTIATE_TEST_SUITE_P(Scales, SdlDisplayAtScale, ::testing::Values(1, 2),
                         [](const auto& param) { return "Scale" + std::to_string(param.param); });

// ---- the scale ------------------------------------------------------------------

TEST(Upscale, EachPixelBecomesASquareAndTheEdgeOfTheTargetCutsIt) {
  const std::uint32_t from[] = {1, 2, 3,  //
                                4, 5, 6};
  std::vector<std::uint32_t> to(5 * 3, 0);
  // Pixels 2 and 3 of the first row and 5 and 6 of the second, into a 5 x 3 target.
  UpscaleRect({const_cast<std::uint32_t*>(from), 3, 2, 3}, {1, 0, 2, 2}, 2, {to.data(), 5, 3, 5});
  const std::vector<std::uint32_t> expected = {0, 0, 2, 2, 3,  //
                                               0, 0, 2, 2, 3,  //
                                               0, 0, 5, 5, 6};
  EXPECT_EQ(to, expected);
  EXPECT_EQ(Upscale(from, 3, 2, 3).size(), 9u * 6u);
  EXPECT_EQ(Upscale(from, 3, 2, 3)[static_cast<std::size_t>(4 * 9 + 8)], 6u);
}

TEST(Uncovered, DropsRectanglesAnotherCoversWholeAndKeepsTheFirstOfEqualOnes) {
  const DisplayRect rects[] = {{0, 0, 10, 10}, {2, 2, 3, 3},  {0, 0, 10, 10}, {8, 8, 5, 5},
                               {4, 4, 0, 3},   {20, 0, 4, 4}, {19, 0, 6, 6}};
  const std::vector<DisplayRect> kept = Uncovered(rects, 7);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].w, 10);  // the first of the two equal ones
  EXPECT_EQ(kept[1].x, 8);   // overlaps, but no one covers it
  EXPECT_EQ(kept[2].x, 19);  // covers the one before it
}

// Xlib on the test's own connection to the server.
class XConnection {
 public:
  explicit XConnection(const std::string& name) : x_(XOpenDisplay(name.c_str())) {}
  ~XConnection() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  ::Display* get() const { return x_; }

  // The resources a session's xrdb would have loaded, for clients that connect after.
  void setResources(const char* text) {
    XChangeProperty(x_, DefaultRootWindow(x_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
    XSync(x_, False);
  }

  // A settings manager's XSETTINGS with one integer, as xfsettingsd publishes Xfce's
  // "Window Scaling": the selection _XSETTINGS_S0 owned by a window of ours, whose
  // property holds the settings (little-endian).
  void setXSettingsInteger(const std::string& name, int value) {
    const ::Window owner = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    std::vector<unsigned char> bytes{0, 0, 0, 0};
    auto number = [&](std::uint32_t v, int size) {
      for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    number(1, 4);        // serial
    number(1, 4);        // one setting
    bytes.push_back(0);  // an integer
    bytes.push_back(0);
    number(static_cast<std::uint32_t>(name.size()), 2);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), (4 - name.size() % 4) % 4, 0);
    number(0, 4);  // last change
    number(static_cast<std::uint32_t>(value), 4);
    const Atom settings = XInternAtom(x_, "_XSETTINGS_SETTINGS", False);
    XChangeProperty(x_, owner, settings, settings, 8, PropModeReplace, bytes.data(), static_cast<int>(bytes.size()));
    XSetSelectionOwner(x_, XInternAtom(x_, "_XSETTINGS_S0", False), owner, CurrentTime);
    XSync(x_, False);
  }

  // Width and height of the one shown top-level window, or 0 x 0.
  std::pair<int, int> shownSize() {
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    std::pair<int, int> size{0, 0};
    XSync(x_, False);
    if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) == 0) return size;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(x_, children[i], &a) && a.map_state == IsViewable) size = {a.width, a.height};
    }
    if (children != nullptr) XFree(children);
    return size;
  }

 private:
  ::Display* x_;
};

struct ScaleSourceCase {
  const char* name;
  int option;
  const char* gdkScale;   // nullptr: unset
  const char* resources;  // nullptr: none
  int expected;
  int windowScaling = 0;  // XSETTINGS Gdk/WindowScalingFactor; 0: no settings manager
};

const ScaleSourceCase kScaleSources[] = {
    {"NothingSaysOne", 0, nullptr, nullptr, 1},
    {"TheResource", 0, nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\n", 2},
    {"TheVariableOverTheResource", 0, "3", "Xft.dpi:\t192\n", 3},
    {"TheOptionOverTheVariable", 1, "2", nullptr, 1},
    {"AWrongVariableLeavesItToTheResource", 0, "x", "Xft.dpi: 288\n", 3},
    {"TheDesktopsWindowScaling", 0, nullptr, nullptr, 2, 2},
    {"TheDesktopsWindowScalingOverTheResource", 0, nullptr, "Xft.dpi:\t96\n", 2, 2},
    {"TheVariableWrittenAsARealOverTheDesktop", 0, "3.0", nullptr, 3, 2},
};

void PrintTo(const ScaleSourceCase& c, std::ostream* os) { *os << c.name; }

class SdlDisplayScaleSource : public ::testing::TestWithParam<ScaleSourceCase> {};

TEST_P(SdlDisplayScaleSource, WindowsTakeTheScaleOfTheFirstSourceThatGivesOne) {
  if (!Installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  const ScaleSourceCase& c = GetParam();
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ScopedEnv display("DISPLAY", server.display().c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  ScopedEnv gdk("GDK_SCALE", c.gdkScale);
  XConnection x(server.display());
  ASSERT_NE(x.get(), nullptr);
  if (c.resources != nullptr) x.setResources(c.resources);
  if (c.windowScaling != 0) x.setXSettingsInteger("Gdk/WindowScalingFactor", c.windowScaling);

  std::string error;
  std::unique_ptr<j3::Display> sdl = OpenSdlDisplay(&error, c.option);
  ASSERT_NE(sdl, nullptr) << error;
  DisplayWindow* first = sdl->createWindow(100, 60, nullptr);
  ASSERT_NE(first, nullptr);
  sdl->showWindow(first);
  ASSERT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::Exposed));
  EXPECT_EQ(x.shownSize(), std::make_pair(100 * c.expected, 60 * c.expected)) << "the first window";
  const DisplayWindow* second = sdl->createWindow(50, 40, first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(sdl->framebuffer(const_cast<DisplayWindow*>(second)).width, 50) << "the framebuffer stays 1x";
}

INSTANTIATE_TEST_SUITE_P(Sources, SdlDisplayScaleSource, ::testing::ValuesIn(kScaleSources),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SdlDisplay, AScaleTheScreenCannotHoldIsLoweredToOneThatItCan) {
  if (!Installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  Xvfb server;  // 1024 x 768
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ScopedEnv display("DISPLAY", server.display().c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  ScopedEnv gdk("GDK_SCALE", nullptr);
  XConnection x(server.display());
  ASSERT_NE(x.get(), nullptr);
  // The tense windows at 1x: 632 x 451; 2x would be 1264 pixels wide.
  std::string error;
  std::unique_ptr<j3::Display> sdl = OpenSdlDisplay(&error, 2, {632, 451});
  ASSERT_NE(sdl, nullptr) << error;
  DisplayWindow* menu = sdl->createWindow(353, 169, nullptr);
  ASSERT_NE(menu, nullptr);
  sdl->showWindow(menu);
  ASSERT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::Exposed));
  EXPECT_EQ(x.shownSize(), std::make_pair(353, 169));
}

TEST(SdlDisplay, TheCursorIsDrawnAtTheScaleItsHotSpotWithIt) {
  if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ScopedEnv display("DISPLAY", server.display().c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  XConnection x(server.display());
  ASSERT_NE(x.get(), nullptr);
  int event = 0, error = 0;
  if (!XFixesQueryExtension(x.get(), &event, &error)) GTEST_SKIP() << "the server has no XFixes";

  std::string why;
  std::unique_ptr<j3::Display> sdl = OpenSdlDisplay(&why, 2);
  ASSERT_NE(sdl, nullptr) << why;
  DisplayWindow* window = sdl->createWindow(100, 60, nullptr);
  ASSERT_NE(window, nullptr);
  sdl->showWindow(window);
  ASSERT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::Exposed));
  // A 4 x 4 picture: opaque red on the diagonal, the rest transparent; hot spot 1, 2.
  std::vector<std::uint32_t> argb(16, 0);
  for (int i = 0; i < 4; ++i) argb[static_cast<std::size_t>(i * 4 + i)] = 0xFFFF0000;
  sdl->setCursor(sdl->createCursor(argb.data(), 4, 4, 1, 2));
  ASSERT_EQ(std::system("xdotool mousemove 512 384"), 0);  // over the window
  AwaitEvent(*sdl, DisplayEvent::Type::PointerMove);

  XFixesCursorImage* image = XFixesGetCursorImage(x.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 8);
  EXPECT_EQ(image->height, 8);
  EXPECT_EQ(image->xhot, 2);
  EXPECT_EQ(image->yhot, 4);
  if (image->width == 8 && image->height == 8) {
    for (int py = 0; py < 8; ++py)
      for (int px = 0; px < 8; ++px)
        EXPECT_EQ((image->pixels[py * 8 + px] >> 24) & 0xFF, px / 2 == py / 2 ? 0xFFu : 0u) << px << "," << py;
  }
  XFree(image);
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
  std::unique_ptr<j3::Display> sdl = OpenSdlDisplay(&error);
  EXPECT_EQ(sdl, nullptr) << "opened a display on " << nowhere;
  EXPECT_FALSE(error.empty()) << "no reason given";
}

}  // namespace
