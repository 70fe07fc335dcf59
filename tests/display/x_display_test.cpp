// The drivers that draw on an X server, x11 and sdl, held to the same promises on a real
// one: a private Xvfb, read back with ImageMagick.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "display/sdl/sdl_display.h"
#include "display/uncovered.h"
#include "display/x11/pixel_layout.h"
#include "display/x11/x11_display.h"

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
  // extra: more of Xvfb's arguments ("-extension", "MIT-SHM" to start it without one).
  explicit Xvfb(const std::vector<const char*>& extra = {}) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      std::vector<const char*> argv{"Xvfb",        "-displayfd", fd.c_str(),  "-screen", "0",
                                    "1024x768x24", "-br",        "-nolisten", "tcp"};
      argv.insert(argv.end(), extra.begin(), extra.end());
      argv.push_back(nullptr);
      execvp("Xvfb", const_cast<char* const*>(argv.data()));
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

// The drivers, and the server each is tried on: the x11 driver also on one that refuses
// shared memory, as a server on another machine does.
struct XDriver {
  const char* name;
  std::unique_ptr<j3::Display> (*open)(std::string* error, double scale, WindowSize biggest);
  std::vector<const char*> serverArguments;
};
const XDriver kXDrivers[] = {
    {"X11", &OpenX11Display, {}},
    {"X11WithoutSharedMemory", &OpenX11Display, {"-extension", "MIT-SHM"}},
    {"Sdl", &OpenSdlDisplay, {}},
};
void PrintTo(const XDriver& d, std::ostream* os) { *os << d.name; }

// At every scale the window's pixels are the screen's, one for one: the driver reports
// the scale, the program draws at it, and the pointer comes back in the same pixels.
class XDisplayAtScale : public ::testing::TestWithParam<std::tuple<XDriver, int>> {};

TEST_P(XDisplayAtScale, PresentedPixelsReachTheScreenAndThePointerReachesTheWindow) {
  if (!Installed("Xvfb") || !Installed("import")) GTEST_SKIP() << "Xvfb or ImageMagick is not installed";
  const XDriver& driverUnderTest = std::get<0>(GetParam());
  const int n = std::get<1>(GetParam());
  Xvfb server(driverUnderTest.serverArguments);
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ScopedEnv display("DISPLAY", server.display().c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");

  std::string error;
  std::unique_ptr<j3::Display> sdl = driverUnderTest.open(&error, n, {});
  ASSERT_NE(sdl, nullptr) << error;
  EXPECT_EQ(sdl->scale(), n) << "the scale asked for, which the screen holds";
  // A window laid out at 120 x 80 is opened at that times the scale.
  const int kW = 120 * n, kH = 80 * n;
  DisplayWindow* window = sdl->createWindow(kW, kH, nullptr);
  ASSERT_NE(window, nullptr);
  sdl->showWindow(window);
  ASSERT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::Exposed)) << "the window never showed";
  // Centred on the screen, and told in the screen's pixels.
  const int left = (1024 - kW) / 2, top = (768 - kH) / 2;
  int shownX = 0, shownY = 0;
  sdl->position(window, &shownX, &shownY);
  EXPECT_EQ(shownX, left);
  EXPECT_EQ(shownY, top);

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
  const DisplayRect corner{0, 0, 10 * n, 10 * n};
  sdl->present(window, &corner, 1);

  const Screen screen = ReadScreen();
  ASSERT_EQ(screen.width, 1024);
  ASSERT_FALSE(screen.rgb.empty()) << "import read no pixels";
  struct Case {
    const char* what;
    int x, y;  // the window's pixel at 1x: n x n of them at n
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"presented corner", 5, 5, 0xFFFFFF},       {"last of the corner", 9, 9, 0xFFFFFF},
      {"just past the corner", 10, 10, 0xFF0000}, {"top-left quarter", 30, 20, 0xFF0000},
      {"bottom-left quarter", 30, 60, 0x00FF00},  {"top-right quarter", 90, 20, 0x0000FF},
      {"bottom-right pixel", 119, 79, 0x804020},  {"left of the window", -1, 40, 0x000000},
      {"below the window", 60, 80, 0x000000},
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
    static int atX = 0, atY = 0;  // read by the plain function the wait takes
    atX = 17 * n + n - 1;
    atY = 23 * n + n - 1;
    const std::optional<DisplayEvent> moved = AwaitEvent(
        *sdl, DisplayEvent::Type::PointerMove, [](const DisplayEvent& e) { return e.x == atX && e.y == atY; });
    ASSERT_TRUE(moved) << "no pointer move arrived";
    EXPECT_EQ(moved->window, window);
    EXPECT_TRUE(moved->x == atX && moved->y == atY)
        << "expected a move to " << atX << "," << atY << ", last got " << moved->x << "," << moved->y;
    ASSERT_EQ(std::system("xdotool click 1"), 0);
    const std::optional<DisplayEvent> pressed = AwaitEvent(*sdl, DisplayEvent::Type::ButtonDown);
    ASSERT_TRUE(pressed) << "no button press arrived";
    EXPECT_EQ(pressed->window, window);
    EXPECT_EQ(pressed->clicks, 1);
    EXPECT_TRUE(pressed->x == atX && pressed->y == atY) << "pressed at " << pressed->x << "," << pressed->y;
    EXPECT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::ButtonUp)) << "no button release arrived";
  }

  sdl->destroyWindow(window);
  sdl.reset();  // closing the connection makes the server finish our requests
  const Screen after = ReadScreen();
  ASSERT_FALSE(after.rgb.empty());
  EXPECT_EQ(after.at(left + 30 * n, top + 20 * n), 0x000000u) << "the window is still on the screen after closing";
}

INSTANTIATE_TEST_SUITE_P(Scales, XDisplayAtScale,
                         ::testing::Combine(::testing::ValuesIn(kXDrivers), ::testing::Values(1, 2)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) + "Scale" +
                                  std::to_string(std::get<1>(param.param));
                         });

// ---- the scale ------------------------------------------------------------------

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
  // property holds the settings (little-endian); with padding, a string setting of that
  // many bytes comes first.
  void setXSettingsInteger(const std::string& name, int value, std::size_t padding = 0) {
    const ::Window owner = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    std::vector<unsigned char> bytes{0, 0, 0, 0};
    auto number = [&](std::uint32_t v, int size) {
      for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto named = [&](int type, const std::string& settingName) {
      bytes.push_back(static_cast<unsigned char>(type));
      bytes.push_back(0);
      number(static_cast<std::uint32_t>(settingName.size()), 2);
      bytes.insert(bytes.end(), settingName.begin(), settingName.end());
      bytes.insert(bytes.end(), (4 - settingName.size() % 4) % 4, 0);
      number(0, 4);  // last change
    };
    number(1, 4);  // serial
    number(padding > 0 ? 2 : 1, 4);
    if (padding > 0) {
      named(1, "Net/Padding");  // a string
      number(static_cast<std::uint32_t>(padding), 4);
      bytes.insert(bytes.end(), (padding + 3) / 4 * 4, 'x');
    }
    named(0, name);  // an integer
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
  double option;
  const char* gdkScale;   // nullptr: unset
  const char* resources;  // nullptr: none
  double expected;
  int windowScaling = 0;  // XSETTINGS Gdk/WindowScalingFactor; 0: no settings manager
};

const ScaleSourceCase kScaleSources[] = {
    {"NothingSaysOne", 0, nullptr, nullptr, 1},
    {"TheResource", 0, nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\n", 2},
    {"TheVariableOverTheResource", 0, "3", "Xft.dpi:\t192\n", 3},
    {"TheOptionOverTheVariable", 1, "2", nullptr, 1},
    {"TheOptionBetweenScalesOverTheResource", 1.5, nullptr, "Xft.dpi:\t192\n", 1.5},
    {"AWrongVariableLeavesItToTheResource", 0, "x", "Xft.dpi: 288\n", 3},
    {"AResourceBetweenScales", 0, nullptr, "Xft.dpi:\t120\n", 1.25},
    {"TheDesktopsWindowScaling", 0, nullptr, nullptr, 2, 2},
    {"TheDesktopsWindowScalingOverTheResource", 0, nullptr, "Xft.dpi:\t96\n", 2, 2},
    {"TheVariableWrittenAsARealOverTheDesktop", 0, "3.0", nullptr, 3, 2},
};

void PrintTo(const ScaleSourceCase& c, std::ostream* os) { *os << c.name; }

class XDisplayScaleSource : public ::testing::TestWithParam<std::tuple<XDriver, ScaleSourceCase>> {};

TEST_P(XDisplayScaleSource, WindowsTakeTheScaleOfTheFirstSourceThatGivesOne) {
  if (!Installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  const XDriver& driverUnderTest = std::get<0>(GetParam());
  const ScaleSourceCase& c = std::get<1>(GetParam());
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
  std::unique_ptr<j3::Display> sdl = driverUnderTest.open(&error, c.option, {});
  ASSERT_NE(sdl, nullptr) << error;
  EXPECT_EQ(sdl->scale(), c.expected);
  // Windows are the size the program asks for, in the screen's pixels.
  DisplayWindow* first = sdl->createWindow(100, 60, nullptr);
  ASSERT_NE(first, nullptr);
  sdl->showWindow(first);
  ASSERT_TRUE(AwaitEvent(*sdl, DisplayEvent::Type::Exposed));
  EXPECT_EQ(x.shownSize(), std::make_pair(100, 60)) << "the first window";
  const DisplayWindow* second = sdl->createWindow(50, 40, first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(sdl->framebuffer(const_cast<DisplayWindow*>(second)).width, 50) << "the framebuffer is the window's";
  EXPECT_EQ(sdl->scale(), c.expected) << "the scale stays what it was";
}

INSTANTIATE_TEST_SUITE_P(Sources, XDisplayScaleSource,
                         ::testing::Combine(::testing::Values(kXDrivers[0], kXDrivers[2]),
                                            ::testing::ValuesIn(kScaleSources)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
                         });

// The tests below take each driver on a server of its own.
class XDisplay : public ::testing::TestWithParam<XDriver> {};

TEST_P(XDisplay, AScaleTheScreenCannotHoldIsLoweredToOneThatItCan) {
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
  std::unique_ptr<j3::Display> sdl = GetParam().open(&error, 2, {632, 451});
  ASSERT_NE(sdl, nullptr) << error;
  // 768 / 451 is 1.70 and 1024 / 632 1.62: the step below the narrower, 1.5.
  EXPECT_EQ(sdl->scale(), 1.5);
}

// The program draws the cursor at the scale (win32/cursor.cpp); the driver shows it as drawn.
TEST_P(XDisplay, TheCursorIsShownAsTheProgramDrewItAtTheScale) {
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
  std::unique_ptr<j3::Display> sdl = GetParam().open(&why, 2, {});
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
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 4);
  EXPECT_EQ(image->xhot, 1);
  EXPECT_EQ(image->yhot, 2);
  if (image->width == 4 && image->height == 4) {
    for (int py = 0; py < 4; ++py)
      for (int px = 0; px < 4; ++px)
        EXPECT_EQ((image->pixels[py * 4 + px] >> 24) & 0xFF, px == py ? 0xFFu : 0u) << px << "," << py;
  }
  XFree(image);
}

TEST_P(XDisplay, NoServerMeansNoDisplayAndAReason) {
  // The first display number with no server listening.
  int number = 150;
  struct stat info {};
  while (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) == 0) ++number;
  const std::string nowhere = ":" + std::to_string(number);
  ScopedEnv display("DISPLAY", nowhere.c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");

  std::string error;
  std::unique_ptr<j3::Display> sdl = GetParam().open(&error, 0, {});
  EXPECT_EQ(sdl, nullptr) << "opened a display on " << nowhere;
  EXPECT_FALSE(error.empty()) << "no reason given";
}

// A settings property is read up to 64 KiB: larger, the desktop's settings are ignored
// with one line, and the read costs no more than that.
struct SettingsSizeCase {
  const char* name;
  std::size_t padding;  // bytes of another setting before the window scaling
  int expected;
  bool said;
};
const SettingsSizeCase kSettingsSizes[] = {
    {"WithinTheCap", 60000, 2, false},
    {"PastTheCap", 70000, 1, true},
};

class X11SettingsSize : public ::testing::TestWithParam<SettingsSizeCase> {};

TEST_P(X11SettingsSize, ALargerPropertyIsIgnoredWithOneLine) {
  if (!Installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  const SettingsSizeCase& c = GetParam();
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ScopedEnv display("DISPLAY", server.display().c_str());
  ScopedEnv gdk("GDK_SCALE", nullptr);
  XConnection x(server.display());
  ASSERT_NE(x.get(), nullptr);
  x.setXSettingsInteger("Gdk/WindowScalingFactor", 2, c.padding);
  ::testing::internal::CaptureStderr();
  std::string error;
  std::unique_ptr<j3::Display> x11 = OpenX11Display(&error);
  // The scale is read before the first window, which the program opens at it.
  const double scale = x11 != nullptr ? x11->scale() : 0;
  DisplayWindow* window = x11 != nullptr ? x11->createWindow(100 * c.expected, 60 * c.expected, nullptr) : nullptr;
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(window, nullptr) << error;
  EXPECT_EQ(scale, c.expected);
  x11->showWindow(window);
  ASSERT_TRUE(AwaitEvent(*x11, DisplayEvent::Type::Exposed));
  EXPECT_EQ(x.shownSize(), std::make_pair(100 * c.expected, 60 * c.expected));
  if (c.said) {
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("XSETTINGS"), std::string::npos) << said;
  } else {
    EXPECT_EQ(said, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, X11SettingsSize, ::testing::ValuesIn(kSettingsSizes),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the screen's pixel layouts ---------------------------------------------------

struct LayoutCase {
  const char* name;
  std::uint32_t red, green, blue;
  int depth, bitsPerPixel;
  std::uint32_t expected;  // 0x00FF8040 in the layout
};
// clang-format off
const LayoutCase kLayouts[] = {
    {"TwentyFourBits",          0xFF0000,   0xFF00,   0xFF,  24, 32, 0x00FF8040},
    {"ThirtyTwoBitsOpaque",     0xFF0000,   0xFF00,   0xFF,  32, 32, 0xFFFF8040},
    {"ThirtyBits",              0x3FF00000, 0xFFC00,  0x3FF, 30, 32, (0x3FFu << 20) | (0x202u << 10) | 0x101u},
    {"SixteenBits",             0xF800,     0x7E0,    0x1F,  16, 16, (0x1Fu << 11) | (0x20u << 5) | 0x08u},
    {"FifteenBits",             0x7C00,     0x3E0,    0x1F,  15, 16, (0x1Fu << 10) | (0x10u << 5) | 0x08u},
    {"BlueFirst",               0xFF,       0xFF00,   0xFF0000, 24, 32, 0x004080FF},
};
// clang-format on

class PixelLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST(PixelLayouts, AServerOfTheOtherByteOrderTakesEachPixelReversed) {
  PixelLayout layout;
  ASSERT_TRUE(LayoutOf(0xFF0000, 0xFF00, 0xFF, 24, 32, &layout));
  layout.swapped = true;
  std::uint32_t pixel = 0xFF8040, shown = 0;
  ToScreen({&pixel, 1, 1, 1}, {0, 0, 1, 1}, layout, reinterpret_cast<std::uint8_t*>(&shown), 1, 1, 4);
  EXPECT_EQ(shown, 0x4080FF00u);
  PixelLayout sixteen;
  ASSERT_TRUE(LayoutOf(0xF800, 0x7E0, 0x1F, 16, 16, &sixteen));
  sixteen.swapped = true;
  std::uint16_t narrow = 0;
  ToScreen({&pixel, 1, 1, 1}, {0, 0, 1, 1}, sixteen, reinterpret_cast<std::uint8_t*>(&narrow), 1, 1, 2);
  EXPECT_EQ(narrow, __builtin_bswap16(static_cast<std::uint16_t>((0x1Fu << 11) | (0x20u << 5) | 0x08u)));
}

// The program draws at the scale: a pixel of its framebuffer is one of the screen's.
TEST_P(PixelLayouts, APixelTakesTheLayoutInOneCopy) {
  const LayoutCase& c = GetParam();
  PixelLayout layout;
  ASSERT_TRUE(LayoutOf(c.red, c.green, c.blue, c.depth, c.bitsPerPixel, &layout));
  // Pixel 1, 0 of a 2 x 2 framebuffer into a 2 x 2 image.
  std::uint32_t pixels[] = {0x000000, 0xFF8040, 0x000000, 0x000000};
  const int bytes = c.bitsPerPixel / 8;
  std::vector<std::uint8_t> image(static_cast<std::size_t>(2 * bytes * 2), 0);
  ToScreen({pixels, 2, 2, 2}, {1, 0, 1, 1}, layout, image.data(), 2, 2, 2 * bytes);
  auto at = [&](int x, int y) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.data() + (y * 2 + x) * bytes, static_cast<std::size_t>(bytes));
    return value;
  };
  EXPECT_EQ(at(0, 0), 0u) << c.name << ": pixel 0 was not asked for";
  EXPECT_EQ(at(1, 0), c.expected) << c.name << ": expected " << std::hex << c.expected << ", got " << at(1, 0);
  EXPECT_EQ(at(1, 1), 0u) << c.name << ": the row below was not asked for";
}

INSTANTIATE_TEST_SUITE_P(Layouts, PixelLayouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PixelLayouts, NoLayoutForWhatCannotBeDrawn) {
  PixelLayout layout;
  EXPECT_FALSE(LayoutOf(0xE0, 0x1C, 0x03, 8, 8, &layout)) << "8 bits";
  EXPECT_FALSE(LayoutOf(0xFF0000, 0xFF00, 0xFF, 24, 24, &layout)) << "three bytes a pixel";
  EXPECT_FALSE(LayoutOf(0xF0F000, 0xFF00, 0xFF, 24, 32, &layout)) << "a channel in two runs";
  EXPECT_FALSE(LayoutOf(0xFF0000, 0xFF0000, 0xFF, 24, 32, &layout)) << "two channels in one place";
  EXPECT_FALSE(LayoutOf(0, 0xFF00, 0xFF, 24, 32, &layout)) << "no red";
}

INSTANTIATE_TEST_SUITE_P(Drivers, XDisplay, ::testing::Values(kXDrivers[0], kXDrivers[2]),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
