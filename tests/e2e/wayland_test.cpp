// The program as a native Wayland client (DISPLAY unset), under weston: its X11 back
// end on a private Xvfb gives it a seat that xdotool drives and a screen ImageMagick
// reads; its headless back end gives none. The strip drags every time and its
// release clicks nothing, About names the menu as its parent, a scale-2 output is
// drawn at 2x, the runtime folder is left as it was, and a compositor that has no
// seat, dies, or is no compositor at all ends the program with one line and 1.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "resources/dialogs/dialogs.h"
#include "tests/support/wait.h"
#include "tests/support/wayland_session.h"
#include "tests/support/x_desktop.h"
#include "tests/tutor/window_test_support.h"
#include "win32/dialog_units.h"

using namespace j3;

namespace {

constexpr Milliseconds kWait{10000};
constexpr int kFrame = 3;
constexpr int kTitleStripBitmap = 216;
const char* const kLostLine = "j3-tense: the display was lost";

std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

std::string PngPrefix() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return "e2e_wayland_" + name;
}

bool HaveTools(std::initializer_list<const char*> tools, std::string* missing) {
  for (const char* tool : tools)
    if (!InPath(tool)) {
      *missing = tool;
      return false;
    }
  return true;
}

#define NEED_TOOLS(...)                                                                      \
  do {                                                                                       \
    std::string missing;                                                                     \
    if (!HaveTools({__VA_ARGS__}, &missing)) GTEST_SKIP() << missing << " is not installed"; \
  } while (false)

struct Point {
  int x = 0, y = 0;
};

Point Centre(const DialogTemplate& layout, int id) {
  const POINT p = ControlCentre(layout, id);
  return {p.x, p.y};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Where the screen shows the main menu's title strip (its first 300 columns, left of
// the frame faces), each of its pixels n x n: the window's top-left corner, frame included.
std::optional<Point> FindMenu(const Screenshot& screen, int n = 1) {
  static const Picture strip = EmbeddedPicture(kTitleStripBitmap);
  const int columns = std::min(300, strip.width);
  const int rows = strip.height;
  const std::uint32_t first = strip.at(0, 0);
  for (int y = 0; y + rows * n <= screen.height; ++y)
    for (int x = 0; x + columns * n <= screen.width; ++x) {
      if (screen.pixel(x, y) != first) continue;
      bool same = true;
      for (int row = 0; row < rows && same; row += 3)
        for (int column = 0; column < columns && same; ++column)
          for (int k = 0; k < n * n && same; ++k)
            same = screen.pixel(x + column * n + k % n, y + row * n + k / n) == strip.at(column, row);
      if (same) return Point{x - kFrame * n, y - kFrame * n};
    }
  return std::nullopt;
}

// A tense window's top-left corner, frame included: where a row of title-strip green
// runs far longer than the menu's strip.
std::optional<Point> FindTenseWindow(const Screenshot& screen) {
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0, run = 0; x < screen.width; ++x) {
      run = screen.pixel(x, y) == kTitleGreen ? run + 1 : 0;
      if (run > 500) return Point{x - run + 1 - kFrame, y - kFrame};
    }
  return std::nullopt;
}

// Whether anything changed on the screen outside a window of w x h at corner: a
// window opened beside or over it (one larger than it cannot hide inside it).
bool ChangedOutside(const Screenshot& before, const Screenshot& now, Point corner, int w, int h) {
  for (int y = 0; y < now.height; ++y)
    for (int x = 0; x < now.width; ++x) {
      const bool inside = x >= corner.x && x < corner.x + w && y >= corner.y && y < corner.y + h;
      if (!inside && before.pixel(x, y) != now.pixel(x, y)) return true;
    }
  return false;
}

// The tutor on a weston session, its menu found on the screen.
class TutorOnWeston : public ::testing::Test {
 protected:
  void Start(WestonOptions options = {}, Environment extra = {}) {
    NEED_TOOLS("weston", "Xvfb", "xdotool", "import");
    scale_ = options.scale;
    session_ = std::make_unique<WestonSession>(options);
    ASSERT_TRUE(session_->ready()) << "weston did not start: " << session_->log();
    desktop_ = std::make_unique<Desktop>(session_->outer().environment(), PngPrefix(), options.width * options.scale,
                                         options.height * options.scale);
    before_ = RuntimeEntries();
    Environment environment = session_->environment();
    environment.insert(environment.end(), extra.begin(), extra.end());
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{Program()}, environment);
    ASSERT_TRUE(program_->started());
    std::optional<Screenshot> screen;
    ASSERT_TRUE(WaitUntil(
        [&] {
          screen = desktop_->grab();
          if (screen) menu_ = FindMenu(*screen, scale_);
          return menu_.has_value() || !program_->running();
        },
        kWait))
        << "no menu within the wait (screenshot " << (screen ? desktop_->savePng(*screen, "start") : "none") << ")";
    ASSERT_TRUE(menu_) << "the program ended: " << program_->standardError();
    // Weston's X11 back end follows the pointer from where it first saw it.
    ASSERT_TRUE(desktop_->movePointer(0, 0));
  }

  // Moves onto a point of the menu, in its pixels, from a little left of it, as
  // weston's X11 back end needs to see the pointer arrive.
  bool PointAt(Point window, Point at) {
    const int n = scale_;
    return desktop_->movePointer(window.x + (at.x - 8) * n, window.y + at.y * n) &&
           desktop_->movePointer(window.x + at.x * n, window.y + at.y * n);
  }

  std::optional<Point> MenuNow() {
    std::optional<Screenshot> now = desktop_->grab();
    return now ? FindMenu(*now, scale_) : std::nullopt;
  }

  std::optional<Point> TenseWindowNow() {
    std::optional<Screenshot> now = desktop_->grab();
    return now ? FindTenseWindow(*now) : std::nullopt;
  }
  bool TenseWindowShown() { return TenseWindowNow().has_value(); }

  // The number of times the program asked the compositor to move a window, from the
  // protocol log libwayland writes with WAYLAND_DEBUG=client.
  int MovesAsked() const {
    const std::string log = program_->standardError();
    int moves = 0;
    for (std::size_t at = log.find(".move(wl_seat"); at != std::string::npos; at = log.find(".move(wl_seat", at + 1))
      ++moves;
    return moves;
  }

  std::set<std::string> RuntimeEntries() const {
    std::set<std::string> names;
    if (DIR* folder = opendir(session_->runtime().c_str())) {
      while (dirent* entry = readdir(folder))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.insert(entry->d_name);
      closedir(folder);
    }
    return names;
  }

  static int MenuWidth() { return DialogUnitsToPixelsX(MAINDLG.cx) + 2 * kFrame; }
  static int MenuHeight() { return DialogUnitsToPixelsY(MAINDLG.cy) + 2 * kFrame; }

  int scale_ = 1;
  std::unique_ptr<WestonSession> session_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<ChildProcess> program_;
  std::optional<Point> menu_;
  std::set<std::string> before_;
};

// ---- the strip --------------------------------------------------------------------

// Four drags in a row, each let go with Exit under where the press was: each moves the
// window by what the pointer moved, none ends the program, and the first click after
// them opens what it was on.
TEST_F(TutorOnWeston, TheStripDragsFourTimesInARowAndNoReleaseClicks) {
  Start({}, {"WAYLAND_DEBUG=client"});
  const Point exit = Centre(MAINDLG, IDC_MENU_EXIT);
  for (int drag = 0; drag < 4; ++drag) {
    const Point from = *menu_;
    const int dy = from.y > 300 ? -100 : 100;
    // Pressed on the strip straight above Exit, so that a release taken for a click
    // where the window was would land on Exit.
    const Point grip{exit.x, 10};
    ASSERT_TRUE(PointAt(from, grip));
    ASSERT_TRUE(desktop_->pressButton());
    // A hand holds the button longer than xdotool does: the pointer moves once the
    // program has handed the press to the compositor.
    ASSERT_TRUE(WaitUntil([&] { return MovesAsked() == drag + 1; }, kWait)) << "drag " << drag + 1 << " asked no move";
    ASSERT_TRUE(desktop_->movePointer(from.x + grip.x, from.y + grip.y + dy / 2));
    ASSERT_TRUE(desktop_->movePointer(from.x + grip.x, from.y + grip.y + dy));
    ASSERT_TRUE(desktop_->releaseButton());
    // Off the strip, whose pixels the search compares (the cursor is drawn over them).
    ASSERT_TRUE(desktop_->movePointer(from.x + grip.x, from.y + grip.y + dy + 60));
    ASSERT_TRUE(WaitUntil(
        [&] {
          menu_ = MenuNow();
          return menu_ && menu_->y == from.y + dy;
        },
        kWait))
        << "drag " << drag + 1 << " did not move the window by " << dy << "; it is at "
        << (menu_ ? std::to_string(menu_->x) + ", " + std::to_string(menu_->y) : "no place") << ", was " << from.x
        << ", " << from.y;
    EXPECT_EQ(menu_->x, from.x) << "drag " << drag + 1;
    // Over Exit where the window was, then where it is: nothing was clicked.
    ASSERT_TRUE(desktop_->movePointer(from.x + exit.x, from.y + exit.y));
    ASSERT_TRUE(PointAt(*menu_, exit));
    EXPECT_FALSE(program_->waitExit(Milliseconds(300))) << "the release after drag " << drag + 1 << " clicked Exit";
  }
  EXPECT_EQ(MovesAsked(), 4);
  // The first press after the drags is the program's: Active Voice opens its window.
  ASSERT_TRUE(PointAt(*menu_, Centre(MAINDLG, IDC_ACTIVE_VOICE)));
  ASSERT_TRUE(desktop_->click());
  EXPECT_TRUE(WaitUntil([&] { return TenseWindowShown(); }, kWait)) << "the click after the drags was lost";
  EXPECT_TRUE(program_->running()) << program_->standardError();
}

// ---- windows, scale, files ------------------------------------------------------------

// The shell is told whose dialog About is: it asks for About's toplevel with the
// menu's as parent (the protocol log of libwayland says which objects).
TEST_F(TutorOnWeston, AboutOpensWithTheMenuAsItsParent) {
  Start({}, {"WAYLAND_DEBUG=client"});
  ASSERT_TRUE(PointAt(*menu_, Centre(MAINDLG, IDC_ABOUT)));
  const std::optional<Screenshot> before = desktop_->grab();
  ASSERT_TRUE(before);
  ASSERT_TRUE(desktop_->click());
  const std::regex toplevel(R"(-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\))");
  const std::regex parent(R"(-> xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\))");
  std::vector<std::string> toplevels;
  std::smatch found;
  ASSERT_TRUE(WaitUntil(
      [&] {
        toplevels.clear();
        const std::string log = program_->standardError();
        for (auto it = std::sregex_iterator(log.begin(), log.end(), toplevel); it != std::sregex_iterator(); ++it)
          toplevels.push_back((*it)[1]);
        return toplevels.size() >= 2;
      },
      kWait))
      << "About did not open";
  const std::string log = program_->standardError();
  ASSERT_TRUE(std::regex_search(log, found, parent)) << "no set_parent was sent";
  EXPECT_EQ(found[1].str(), toplevels[1]) << "the parent was set on another window than About";
  EXPECT_EQ(found[2].str(), toplevels[0]) << "About's parent is not the menu";
  // On the screen: weston places a dialog where it likes (not centred on its parent),
  // above its parent where they overlap.
  std::optional<Screenshot> shot;
  EXPECT_TRUE(WaitUntil(
      [&] {
        shot = desktop_->grab();
        return shot && ChangedOutside(*before, *shot, *menu_, MenuWidth(), MenuHeight());
      },
      kWait));
  if (shot) desktop_->savePng(*shot, "about");
  EXPECT_TRUE(program_->running());
}

// At an output of scale 2 the menu's buffer has twice its pixels each way and says
// so (buffer scale 2), and the screen shows each of the menu's pixels as 2 x 2.
TEST_F(TutorOnWeston, AScale2OutputDrawsTheWindowsAt2x) {
  WestonOptions options;
  options.scale = 2;
  options.width = 512;
  options.height = 384;
  Start(options, {"WAYLAND_DEBUG=client"});
  const int w = MenuWidth(), h = MenuHeight();
  const std::string log = program_->standardError();
  EXPECT_NE(
      log.find(", 0, " + std::to_string(2 * w) + ", " + std::to_string(2 * h) + ", " + std::to_string(8 * w) + ", 1)"),
      std::string::npos)
      << "no buffer of " << 2 * w << "x" << 2 * h;
  EXPECT_NE(log.find("set_buffer_scale(2)"), std::string::npos);
  // Found at 2x by FindMenu in Start; the hand over About is drawn at 2x too.
  ASSERT_TRUE(PointAt(*menu_, Centre(MAINDLG, IDC_ABOUT)));
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::string now = program_->standardError();
        return now.find(", 64, 64, 256, 0)") != std::string::npos && now.find("set_cursor") != std::string::npos;
      },
      kWait))
      << "no 64 x 64 hand cursor (the 32 x 32 hand at 2x) was shown";
  if (std::optional<Screenshot> shot = desktop_->grab()) desktop_->savePng(*shot, "hand");
}

// A run through the menu, a tense window and About leaves the runtime folder as it
// found it (shared memory is anonymous), and Exit ends it with 0.
TEST_F(TutorOnWeston, NothingIsLeftInTheRuntimeFolder) {
  Start();
  ASSERT_TRUE(PointAt(*menu_, Centre(MAINDLG, IDC_ACTIVE_VOICE)));
  ASSERT_TRUE(desktop_->click());
  std::optional<Point> tense;
  ASSERT_TRUE(WaitUntil([&] { return (tense = TenseWindowNow()).has_value(); }, kWait));
  ASSERT_TRUE(PointAt(*tense, Centre(MENSDLG, IDC_TENSE_EXIT)));
  ASSERT_TRUE(desktop_->click());
  ASSERT_TRUE(WaitUntil([&] { return !TenseWindowShown() && MenuNow().has_value(); }, kWait));
  menu_ = MenuNow();
  ASSERT_TRUE(menu_);
  ASSERT_TRUE(PointAt(*menu_, Centre(MAINDLG, IDC_MENU_EXIT)));
  ASSERT_TRUE(desktop_->click());
  const std::optional<int> code = program_->waitExit(kWait);
  ASSERT_TRUE(code) << "Exit did not end the program";
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(program_->standardError(), "");
  EXPECT_EQ(RuntimeEntries(), before_);
}

// Ctrl+C in a tense window offers its rows as UTF-8 text: an X program pastes them
// through weston's Xwayland, which takes them from the Wayland clipboard.
TEST_F(TutorOnWeston, CtrlCOffersTheRowsToOtherPrograms) {
  NEED_TOOLS("Xwayland", "xclip");
  WestonOptions options;
  options.xwayland = true;
  Start(options);
  ASSERT_TRUE(PointAt(*menu_, Centre(MAINDLG, IDC_ACTIVE_VOICE)));
  ASSERT_TRUE(desktop_->click());
  std::optional<Point> tense;
  ASSERT_TRUE(WaitUntil([&] { return (tense = TenseWindowNow()).has_value(); }, kWait));
  ASSERT_TRUE(PointAt(*tense, Centre(MENSDLG, IDC_SIMPLE_PRESENT)));
  ASSERT_TRUE(desktop_->click());
  ASSERT_TRUE(desktop_->key("ctrl+c"));
  std::vector<std::string> pasted;
  EXPECT_TRUE(WaitUntil(
      [&] {
        const CommandResult paste =
            RunCommand({"xclip", "-o", "-selection", "clipboard"}, session_->xwaylandEnvironment(), kWait);
        pasted = Lines(paste.out);
        return paste.exitCode == 0 && pasted.size() == 7;
      },
      kWait))
      << pasted.size() << " lines pasted";
  ASSERT_EQ(pasted.size(), 7u);
  EXPECT_EQ(pasted[0],
            "I WRITE\t\u0BA8\u0BBE\u0BA9\u0BCD \u0B8E\u0BB4\u0BC1\u0BA4\u0BC1\u0B95\u0BBF\u0BB1\u0BC7\u0BA9\u0BCD");
  EXPECT_EQ(pasted[6].substr(0, pasted[6].find('\t')), "THEY WRITE");
}

// ---- the compositor goes ----------------------------------------------------------

struct LostCase {
  const char* name;
  int opened;  // 0: the menu alone; IDC_ACTIVE_VOICE or IDC_ABOUT: that window over it
  bool crash;  // killed, or asked to end
};

class CompositorGoes : public TutorOnWeston, public ::testing::WithParamInterface<LostCase> {};

// In each of the program's modal loops, the end of the compositor ends the program
// with one line and exit 1 (not within a time asserted here: promptly, well inside
// the wait).
TEST_P(CompositorGoes, TheProgramEndsWithOneLineAndExit1) {
  Start();
  if (GetParam().opened != 0) {
    ASSERT_TRUE(PointAt(*menu_, Centre(MAINDLG, GetParam().opened)));
    const std::optional<Screenshot> before = desktop_->grab();
    ASSERT_TRUE(before);
    ASSERT_TRUE(desktop_->click());
    ASSERT_TRUE(WaitUntil(
        [&] {
          const std::optional<Screenshot> now = desktop_->grab();
          return now && ChangedOutside(*before, *now, *menu_, MenuWidth(), MenuHeight());
        },
        kWait))
        << "nothing opened";
  }
  session_->end(GetParam().crash);
  const std::optional<int> code = program_->waitExit(kWait);
  ASSERT_TRUE(code) << "the program ran on without its compositor";
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(Lines(program_->standardError()), std::vector<std::string>{kLostLine});
}

INSTANTIATE_TEST_SUITE_P(States, CompositorGoes,
                         ::testing::Values(LostCase{"MenuKilled", 0, true}, LostCase{"MenuEnded", 0, false},
                                           LostCase{"TenseWindowKilled", IDC_ACTIVE_VOICE, true},
                                           LostCase{"AboutKilled", IDC_ABOUT, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- no compositor to use ---------------------------------------------------------

// A one-line failure, exit 1, with the words that say why.
void ExpectOneLineFailure(const CommandResult& run, const std::string& words) {
  ASSERT_TRUE(run.finished) << "the program still ran at the deadline";
  EXPECT_EQ(run.exitCode, 1) << run.err;
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find(words), std::string::npos) << lines[0];
}

TEST(TutorOnWaylandWithoutASeat, EndsWithOneLineAndExit1) {
  NEED_TOOLS("weston");
  WestonOptions options;
  options.headless = true;
  WestonSession session(options);
  ASSERT_TRUE(session.ready()) << "weston did not start: " << session.log();
  ExpectOneLineFailure(RunCommand({Program()}, session.environment(), kWait), "has no seat");
}

// A socket that is no compositor: an X server's, one that answers with noise, one
// that hangs up, one that never answers.
enum class Peer { XServer, Noise, HangUp, Silent };

struct SocketCase {
  const char* name;
  Peer peer;
  const char* words;
};

// A listening socket in a folder of its own that treats each connection as told.
class FakeCompositor {
 public:
  explicit FakeCompositor(Peer peer) : peer_(peer) {
    char folder[] = "/tmp/j3-fake-wayland-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    path_ = folder_ + "/socket";
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path_.copy(address.sun_path, sizeof address.sun_path - 1);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0)
      return;
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeCompositor() {
    done_ = true;
    shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(listener_);
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  void Serve() {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    if (peer_ == Peer::Noise) {
      // Bytes that are no Wayland message a client could take: an object that does
      // not exist, a size that runs past the end, then plain noise.
      unsigned char noise[4096];
      std::uint32_t seed = 12345;
      for (unsigned char& byte : noise) byte = static_cast<unsigned char>((seed = seed * 1103515245 + 12345) >> 16);
      const std::uint32_t header[] = {0x00BEEF01, 0xFFF00001};
      send(client, header, sizeof header, MSG_NOSIGNAL);
      send(client, noise, sizeof noise, MSG_NOSIGNAL);
    }
    if (peer_ != Peer::HangUp)
      while (!done_) {  // holds the connection open until the test ends
        char byte = 0;
        if (recv(client, &byte, 1, 0) <= 0) break;
      }
    close(client);
  }

  Peer peer_;
  std::string folder_;
  std::string path_;
  int listener_ = -1;
  std::thread thread_;
  std::atomic<bool> done_{false};
};

class NotACompositor : public ::testing::TestWithParam<SocketCase> {};

TEST_P(NotACompositor, IsAFailedStartOfOneLine) {
  std::string socket;
  std::unique_ptr<XServer> x;
  std::unique_ptr<FakeCompositor> fake;
  if (GetParam().peer == Peer::XServer) {
    NEED_TOOLS("Xvfb");
    x = std::make_unique<XServer>();
    ASSERT_TRUE(x->ready());
    socket = "/tmp/.X11-unix/X" + x->display().substr(1);
  } else {
    fake = std::make_unique<FakeCompositor>(GetParam().peer);
    socket = fake->path();
  }
  char runtime[] = "/tmp/j3-wayland-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  // An absolute WAYLAND_DISPLAY names the socket itself.
  const CommandResult run =
      RunCommand({Program()}, {"WAYLAND_DISPLAY=" + socket, "XDG_RUNTIME_DIR=" + std::string(runtime), "DISPLAY"},
                 Milliseconds(20000));
  rmdir(runtime);
  ExpectOneLineFailure(run, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Sockets, NotACompositor,
                         ::testing::Values(SocketCase{"AnXServer", Peer::XServer, "is not a Wayland compositor"},
                                           SocketCase{"Noise", Peer::Noise, "is not a Wayland compositor"},
                                           SocketCase{"HangsUp", Peer::HangUp, "is not a Wayland compositor"},
                                           SocketCase{"Silent", Peer::Silent, "does not answer"}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- a tiling compositor ----------------------------------------------------------

struct SwayView {
  std::string type;
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
};

// The program's views in sway's tree: of each, the type, rect and name that come last
// before its app id (sway writes a view's own fields before its app id).
std::vector<SwayView> ViewsOf(const std::string& tree) {
  const std::regex type(R"re("type": "([a-z_]+)")re");
  const std::regex rect(R"re("rect": \{\s*"x": (-?\d+),\s*"y": (-?\d+),\s*"width": (\d+),\s*"height": (\d+))re");
  const std::regex name(R"re("name": "([^"]*)")re");
  auto last = [](const std::string& text, const std::regex& pattern) {
    std::smatch found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
      found = *it;
    return found;
  };
  std::vector<SwayView> views;
  const std::string key = "\"app_id\": \"j3-tense\"";
  for (std::size_t at = tree.find(key); at != std::string::npos; at = tree.find(key, at + 1)) {
    const std::string before = tree.substr(0, at);
    const std::smatch t = last(before, type), r = last(before, rect), n = last(before, name);
    if (t.empty() || r.empty() || n.empty()) continue;
    views.push_back({t[1], n[1], std::stoi(r[1]), std::stoi(r[2]), std::stoi(r[3]), std::stoi(r[4])});
  }
  return views;
}

std::optional<SwayView> ViewNamed(const std::vector<SwayView>& views, const std::string& name) {
  for (const SwayView& v : views)
    if (v.name == name) return v;
  return std::nullopt;
}

// Under sway's tiling, the fixed-size windows float at their own size (min = max)
// rather than being stretched to a tile or cut off, and the strip drags the menu.
TEST(TutorOnSway, TheWindowsFloatAtTheirOwnSizeAndTheStripDrags) {
  NEED_TOOLS("sway", "swaymsg", "Xvfb", "xdotool", "setpriv", "import");
  SwaySession session;
  ASSERT_TRUE(session.ready()) << "sway did not start: " << session.log();
  Environment environment = session.environment();
  environment.push_back("WAYLAND_DEBUG=client");  // the move's request is waited for in the log
  ChildProcess program({Program()}, environment);
  ASSERT_TRUE(program.started());
  std::optional<SwayView> menu;
  ASSERT_TRUE(WaitUntil([&] { return (menu = ViewNamed(ViewsOf(session.tree()), "J3-Tense")).has_value(); }, kWait))
      << "no menu in sway's tree (" << session.tree().size() << " bytes); " << program.standardError() << session.log();
  const int w = DialogUnitsToPixelsX(MAINDLG.cx) + 2 * kFrame, h = DialogUnitsToPixelsY(MAINDLG.cy) + 2 * kFrame;
  EXPECT_EQ(menu->type, "floating_con");
  EXPECT_EQ(menu->w, w);
  EXPECT_EQ(menu->h, h);

  Desktop desktop(session.outer().environment(), PngPrefix());
  ASSERT_TRUE(desktop.movePointer(0, 0));
  const SwayView from = *menu;
  ASSERT_TRUE(desktop.movePointer(from.x + 40, from.y + 10));
  ASSERT_TRUE(desktop.movePointer(from.x + 50, from.y + 10));
  ASSERT_TRUE(desktop.pressButton());
  ASSERT_TRUE(WaitUntil([&] { return program.standardError().find(".move(wl_seat") != std::string::npos; }, kWait))
      << "the press asked no move";
  for (int step = 1; step <= 6; ++step)
    ASSERT_TRUE(desktop.movePointer(from.x + 50 - 30 * step, from.y + 10 - 30 * step));
  ASSERT_TRUE(desktop.releaseButton());
  ASSERT_TRUE(WaitUntil(
      [&] {
        menu = ViewNamed(ViewsOf(session.tree()), "J3-Tense");
        return menu && menu->x < from.x - 100;
      },
      kWait))
      << "the strip did not drag the menu under sway";

  const Point about = Centre(MAINDLG, IDC_ABOUT);
  ASSERT_TRUE(desktop.movePointer(menu->x + about.x - 8, menu->y + about.y));
  ASSERT_TRUE(desktop.movePointer(menu->x + about.x, menu->y + about.y));
  ASSERT_TRUE(desktop.click());
  std::optional<SwayView> dialog;
  ASSERT_TRUE(
      WaitUntil([&] { return (dialog = ViewNamed(ViewsOf(session.tree()), "About J3-Tense")).has_value(); }, kWait))
      << "About did not open";
  if (std::optional<Screenshot> shot = desktop.grab()) desktop.savePng(*shot, "about");
  EXPECT_EQ(dialog->type, "floating_con");
  EXPECT_EQ(dialog->w, DialogUnitsToPixelsX(ABTDLG.cx) + 2 * kFrame);
  EXPECT_EQ(dialog->h, DialogUnitsToPixelsY(ABTDLG.cy) + 2 * kFrame);
  // sway 1.7 centres a floating dialog on the output, its parent's place aside: About
  // is where the menu was before it was dragged, not over the menu.
  const int cx = dialog->x + dialog->w / 2, cy = dialog->y + dialog->h / 2;
  EXPECT_EQ(cx, from.x + from.w / 2);
  EXPECT_NEAR(cy, from.y + from.h / 2, 1);
  const Point ok = Centre(ABTDLG, IDC_ABOUT_OK);
  ASSERT_TRUE(desktop.movePointer(dialog->x + ok.x - 8, dialog->y + ok.y));
  ASSERT_TRUE(desktop.movePointer(dialog->x + ok.x, dialog->y + ok.y));
  ASSERT_TRUE(desktop.click());
  ASSERT_TRUE(WaitUntil([&] { return !ViewNamed(ViewsOf(session.tree()), "About J3-Tense"); }, kWait));

  // The tense window, wider than a tile would be, floats whole.
  const Point active = Centre(MAINDLG, IDC_ACTIVE_VOICE);
  ASSERT_TRUE(desktop.movePointer(menu->x + active.x - 8, menu->y + active.y));
  ASSERT_TRUE(desktop.movePointer(menu->x + active.x, menu->y + active.y));
  ASSERT_TRUE(desktop.click());
  std::optional<SwayView> tense;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (const SwayView& v : ViewsOf(session.tree()))
          if (v.name != "J3-Tense") tense = v;
        return tense.has_value();
      },
      kWait))
      << "no tense window";
  EXPECT_EQ(tense->type, "floating_con");
  EXPECT_EQ(tense->w, DialogUnitsToPixelsX(MENSDLG.cx) + 2 * kFrame);
  EXPECT_EQ(tense->h, DialogUnitsToPixelsY(MENSDLG.cy) + 2 * kFrame);
  if (std::optional<Screenshot> shot = desktop.grab()) desktop.savePng(*shot, "tense");
  EXPECT_TRUE(program.running());
}

}  // namespace
