// The real program under a real X server: the pointer moved and clicked with xdotool at
// control centres laid out from the templates, the screen read back and compared with
// the pixels each control should show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"
#include "resources/dialogs/dialogs.h"
#include "tests/e2e/platform.h"
#include "tests/support/wait.h"
#include "tests/support/x_desktop.h"
#include "tests/tutor/window_test_support.h"
#include "win32/dialog_font.h"

using namespace j3;

namespace {

using Clock = std::chrono::steady_clock;

constexpr Milliseconds kWindowWait{10000};
constexpr Milliseconds kScreenWait{5000};
constexpr Milliseconds kExitWait{10000};

constexpr int kFrame = 3;  // the dialog frame around the client area

std::string Program() { return ProgramUnderTest(); }
constexpr int kRows = 7;

// Where each strip's pictures begin among the bitmaps.
constexpr int kTamilFirstBitmap = 1;
constexpr int kTenseLabelFirstBitmap = 54;
constexpr int kFrameFirstBitmap = 69;
constexpr int kPassiveFirstBitmap = 71;
constexpr int kMenuFirstBitmap = 86;
constexpr int kLogoFirstBitmap = 94;
constexpr int kAboutFirstBitmap = 95;

// Dialog units to pixels, rounding half away from zero.
int Scale(int units, int numerator, int denominator) {
  const int product = units * numerator;
  const int magnitude = ((product < 0 ? -product : product) + denominator / 2) / denominator;
  return product < 0 ? -magnitude : magnitude;
}
int UnitsX(int units) { return Scale(units, 3, 2); }
int UnitsY(int units) { return Scale(units, 13, 8); }

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int centreX() const { return x + w / 2; }
  int centreY() const { return y + h / 2; }
};

// A window of the program as it stands on the screen, laid out from its template.
struct DialogOnScreen {
  ScreenWindow window;
  const DialogTemplate* layout = nullptr;

  int clientX() const { return window.x + kFrame; }
  int clientY() const { return window.y + kFrame; }
  Rect control(int id) const {
    for (const DialogItemTemplate& item : layout->items)
      if (item.id == id)
        return {clientX() + UnitsX(item.x), clientY() + UnitsY(item.y), UnitsX(item.cx), UnitsY(item.cy)};
    ADD_FAILURE() << layout->name << " has no control " << id;
    return {};
  }
  Rect staticOfType(DWORD type) const {
    for (const DialogItemTemplate& item : layout->items)
      if (item.id == -1 && (item.style & SS_TYPEMASK) == type)
        return {clientX() + UnitsX(item.x), clientY() + UnitsY(item.y), UnitsX(item.cx), UnitsY(item.cy)};
    ADD_FAILURE() << layout->name << " has no static of type " << type;
    return {};
  }
};

Rect Intersection(const Rect& a, const Rect& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// What the screen shows in the rectangle; outside the screen, 0xFF000000.
Picture Region(const Screenshot& screen, const Rect& where) {
  Picture picture{where.w, where.h, {}};
  picture.pixels.reserve(static_cast<std::size_t>(where.w * where.h));
  for (int row = 0; row < where.h; ++row)
    for (int column = 0; column < where.w; ++column)
      picture.pixels.push_back(screen.pixel(where.x + column, where.y + row));
  return picture;
}

Picture Crop(const Picture& picture, int x, int y, int w, int h) {
  Picture part{w, h, {}};
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) part.pixels.push_back(picture.at(x + column, y + row));
  return part;
}

// ---- what the screen should show ------------------------------------------------

// Empty when the screen shows it, else what differs, naming the thing.
using ScreenCheck = std::function<std::string(const Screenshot&)>;

ScreenCheck Shows(std::string what, Rect where, Picture expected) {
  return [=](const Screenshot& screen) {
    const std::string difference = Difference(expected, Region(screen, where));
    return difference.empty() ? difference : what + ": " + difference;
  };
}

// A picture button showing one picture of its strip, or a lit face drawn over the normal one.
ScreenCheck ShowsFace(const DialogOnScreen& dialog, int id, int firstBitmap, int picture, int litPicture = -1) {
  const Rect where = dialog.control(id);
  std::vector<PicturePlacement> placements{{picture, 0}};
  if (litPicture >= 0) placements.push_back({litPicture, 0});
  const std::string what = "control " + std::to_string(id) + (litPicture >= 0 ? " (lit)" : " (normal)");
  if (firstBitmap == kFrameFirstBitmap)  // masked by black, which they lack: drawn whole over the title strip
    return Shows(what, where, ExpectedControl(where.w, where.h, firstBitmap, placements, 0x000000, kTitleGreen));
  return Shows(what, where, ExpectedControl(where.w, where.h, firstBitmap, placements));
}

ScreenCheck ShowsColour(std::string what, Rect where, std::uint32_t colour) {
  return Shows(
      std::move(what), where,
      Picture{where.w, where.h, std::vector<std::uint32_t>(static_cast<std::size_t>(where.w * where.h), colour)});
}

// A label of w x h showing text in dark red on the face, drawn from the label font's
// glyphs from the top-left corner. The glyphs differ by platform: the Windows build
// draws the system's font, not ours (platform.h).
Picture ExpectedLabel(int w, int h, std::string_view text) {
  Picture label{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), kFace)};
  const DialogFont& font = LabelFont();
  int pen = 0;
  for (char c : text) {
    const DialogFont::Glyph& glyph = font.glyph(c);
    for (int row = 0; row < font.cellHeight && row < h; ++row)
      for (int column = 0; column < glyph.width && pen + column < w; ++column)
        if (font.ink(glyph, column, row)) label.pixels[static_cast<std::size_t>(row * w + pen + column)] = kDarkRed;
    pen += glyph.advance;
  }
  return label;
}

// A row label: exactly its text, whole, in dark red.
ScreenCheck ShowsText(const std::string& what, Rect label, const std::string& text) {
  const Picture expected = ExpectedLabel(label.w, label.h, text);
  if (std::count(expected.pixels.begin(), expected.pixels.end(), kDarkRed) == 0)
    return [=](const Screenshot&) { return what + ": the dialog font gives no ink for \"" + text + "\""; };
  // A label cuts off, or wraps onto a line it has no room for, what it cannot hold.
  if (const int width = LabelFont().textWidth(text); width > label.w)
    return [=](const Screenshot&) {
      return what + ": \"" + text + "\" is " + std::to_string(width) + " px, wider than its " +
             std::to_string(label.w) + "-px label";
    };
  return Shows(what + " \"" + text + "\"", label, expected);
}

// The logo inside its grey frame, whose lines cross the logo button's edges.
ScreenCheck ShowsLogo(const DialogOnScreen& main) {
  const Rect logo = main.control(IDC_LOGO);
  const Rect frame = main.staticOfType(SS_GRAYFRAME);
  const Rect inside = Intersection(logo, {frame.x + 1, frame.y + 1, frame.w - 2, frame.h - 2});
  const PicturePlacement placement{0, 0};
  const Picture whole = ExpectedControl(logo.w, logo.h, kLogoFirstBitmap, {&placement, 1});
  return Shows("logo 105 inside its frame", inside,
               Crop(whole, inside.x - logo.x, inside.y - logo.y, inside.w, inside.h));
}

std::vector<ScreenCheck> MenuFaces(const DialogOnScreen& main, int litId) {
  const int menu[][2] = {{IDC_ACTIVE_VOICE, 0}, {IDC_PASSIVE_VOICE, 2}, {IDC_MENU_EXIT, 4}, {IDC_ABOUT, 6}};
  std::vector<ScreenCheck> checks;
  for (const auto& [id, picture] : menu)
    checks.push_back(ShowsFace(main, id, kMenuFirstBitmap, picture, id == litId ? picture + 1 : -1));
  return checks;
}

// ---- the fixture: a server, the program on it, and a way to end both --------------

// Screenshots go to the folder J3_TEST_PNG_DIR names, else next to the test program,
// in the build folder.
std::string PngPrefix() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  if (const std::string asked = AskedPngFolder(); !asked.empty()) return asked + "/e2e_" + name;
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::current_path() : exe.parent_path()).string() + "/e2e_" + name;
}

class ProgramOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import", "convert"})
      if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
    server_ = std::make_unique<XServer>();
    ASSERT_TRUE(server_->ready()) << "Xvfb did not name its display";
    desktop_ = std::make_unique<Desktop>(server_->environment(), PngPrefix());
    if (const char* manager = Manager()) {
      if (!InPath(manager)) GTEST_SKIP() << manager << " is not installed";
      manager_ = desktop_->startManager(manager, kWindowWait);
      ASSERT_TRUE(manager_) << manager << " did not start";
    }
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{Program()}, server_->environment());
    ASSERT_TRUE(program_->started()) << "cannot start " << Program();

    std::optional<ScreenWindow> window = desktop_->waitForWindow({"--name", "^J3-Tense$"}, {}, kWindowWait);
    ASSERT_TRUE(window) << "no main window; the program " << (program_->running() ? "runs" : "ended")
                        << ", its standard error: " << program_->standardError();
    main_ = {*window, &MAINDLG};
    // Under Wine the process started is start.exe, which runs the program as another.
    const std::string shown = desktop_->property(window->id, "_NET_WM_PID");
    programPid_ = shown.empty() ? program_->pid() : static_cast<pid_t>(std::stol(shown));
    ASSERT_NO_FATAL_FAILURE(ExpectLaidOut(main_, "J3-Tense"));
  }

  // The window has its template's size plus the frame, centred on the screen.
  void ExpectLaidOut(const DialogOnScreen& dialog, const char* title) {
    const ScreenWindow& w = dialog.window;
    EXPECT_EQ(desktop_->windowName(w.id), title) << dialog.layout->name;
    ASSERT_EQ(w.width, UnitsX(dialog.layout->cx) + 2 * kFrame) << dialog.layout->name << " width";
    ASSERT_EQ(w.height, UnitsY(dialog.layout->cy) + 2 * kFrame) << dialog.layout->name << " height";
    EXPECT_LE(std::abs(2 * w.x + w.width - kScreenWidth), 1) << dialog.layout->name << " at x " << w.x;
    EXPECT_LE(std::abs(2 * w.y + w.height - kScreenHeight), 1) << dialog.layout->name << " at y " << w.y;
  }

  void MoveTo(int x, int y) { ASSERT_TRUE(desktop_->movePointer(x, y)) << "xdotool mousemove " << x << " " << y; }
  void MoveTo(const DialogOnScreen& dialog, int id) {
    const Rect r = dialog.control(id);
    MoveTo(r.centreX(), r.centreY());
  }
  void Click(const DialogOnScreen& dialog, int id) {
    ASSERT_NO_FATAL_FAILURE(MoveTo(dialog, id));
    ASSERT_TRUE(desktop_->click()) << "xdotool click on control " << id;
  }

  // Reads the screen until every check passes or the wait is over and reports what
  // still differs, keeping the last screenshot as <test>_<step>.png when something
  // does (or when J3_TEST_PNG_DIR asks for every step).
  void ExpectScreen(const std::vector<ScreenCheck>& checks, const std::string& step) {
    std::optional<Screenshot> screen;
    std::string report;
    WaitUntil(
        [&] {
          if (!(screen = desktop_->grab())) return false;
          report.clear();
          for (const ScreenCheck& check : checks) {
            const std::string problem = check(*screen);
            if (!problem.empty()) report += "\n  " + problem;
          }
          return report.empty();
        },
        kScreenWait);
    ASSERT_TRUE(screen) << step << ": import read no screen";
    if (const std::optional<int> ended = program_->waitExit(Milliseconds(0)); !report.empty() && ended)
      report += "\n  the program has ended with code " + std::to_string(*ended) +
                ", standard error: " + program_->standardError();
    if (report.empty() && AskedPngFolder().empty()) return;
    const std::string png = desktop_->savePng(*screen, step);
    EXPECT_EQ(report, "") << step << " (screenshot " << (png.empty() ? "not written" : png) << ")";
  }

  // Opens a window from the main menu and finds it on the screen.
  void Open(int menuButton, const DialogTemplate& layout, std::vector<std::string> search, const char* title,
            DialogOnScreen* opened) {
    ASSERT_NO_FATAL_FAILURE(Click(main_, menuButton));
    std::optional<ScreenWindow> window = desktop_->waitForWindow(search, {main_.window.id}, kWindowWait);
    ASSERT_TRUE(window) << layout.name << " did not appear after a click on " << menuButton;
    *opened = {*window, &layout};
    ASSERT_NO_FATAL_FAILURE(ExpectLaidOut(*opened, title));
  }

  void ExpectGone(const DialogOnScreen& dialog) {
    EXPECT_TRUE(desktop_->waitUntilGone(dialog.window.id, ProgramWindows(), kWindowWait))
        << dialog.layout->name << " is still on the screen";
  }

  // The windows of the program's process, as its main window names it.
  std::vector<std::string> ProgramWindows() const { return {"--pid", std::to_string(programPid_)}; }
  // Where the check is that nothing changes: the program has answered what it was sent.
  void LetTheProgramAnswer() { EXPECT_TRUE(WaitUntilQuiet(programPid_, kExitWait)) << "the program is still busy"; }

  void ExpectExit(int code, const char* how) {
    const std::optional<int> exit = program_->waitExit(kExitWait);
    ASSERT_TRUE(exit) << how << ": the program still runs";
    EXPECT_EQ(*exit, code) << how << ": exit code; standard error: " << program_->standardError();
  }

  // The menu takes input again and Exit ends the run with 0.
  void ExitFromMenu() {
    ASSERT_NO_FATAL_FAILURE(Click(main_, IDC_MENU_EXIT));
    ExpectExit(0, "Exit of the main menu");
  }

  // The window manager to run before the program, or none.
  virtual const char* Manager() const { return nullptr; }

  // Destroyed in reverse: the program and the manager end before their server.
  std::unique_ptr<XServer> server_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<ChildProcess> manager_;
  std::unique_ptr<ChildProcess> program_;
  pid_t programPid_ = -1;
  DialogOnScreen main_;
};

// ---- the main menu ---------------------------------------------------------------

TEST_F(ProgramOnX, MainMenuLightsUnderThePointerAndDarkensOffIt) {
  std::vector<ScreenCheck> start = MenuFaces(main_, 0);
  start.push_back(ShowsLogo(main_));
  start.push_back(ShowsFace(main_, IDC_MENU_CLOSE, kFrameFirstBitmap, 0));
  start.push_back(ShowsFace(main_, IDC_MENU_MINIMISE, kFrameFirstBitmap, 1));
  start.push_back(ShowsColour("title strip", {main_.clientX(), main_.clientY(), 300, 20}, kTitleGreen));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(start, "start"));

  ASSERT_NO_FATAL_FAILURE(MoveTo(main_, IDC_ACTIVE_VOICE));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_ACTIVE_VOICE), "active_voice_lit"));

  ASSERT_NO_FATAL_FAILURE(MoveTo(main_.clientX() + 140, main_.clientY() + 100));  // the background
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, 0), "background"));

  ExitFromMenu();
}

TEST_F(ProgramOnX, TabLightsTheFirstButtonAfterThePointerHasDarkenedTheMenu) {
  ASSERT_NO_FATAL_FAILURE(MoveTo(main_, IDC_PASSIVE_VOICE));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_PASSIVE_VOICE), "passive_voice_lit"));
  ASSERT_NO_FATAL_FAILURE(MoveTo(main_.clientX() + 140, main_.clientY() + 100));  // the background
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, 0), "background"));
  ASSERT_TRUE(desktop_->key("Tab"));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_ACTIVE_VOICE), "tab_lights_active_voice"));
  ExitFromMenu();
}

TEST_F(ProgramOnX, ResizedByTheWindowSystemItPaintsAgainAndGoesOn) {
  // The window's surface is replaced when its size changes; the program must draw
  // into the new one, whole, and carry on.
  ASSERT_TRUE(desktop_->resize(main_.window.id, main_.window.width + 60, main_.window.height + 40));
  std::vector<ScreenCheck> faces = MenuFaces(main_, 0);
  faces.push_back(ShowsLogo(main_));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(faces, "resized"));
  ASSERT_NO_FATAL_FAILURE(MoveTo(main_, IDC_PASSIVE_VOICE));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_PASSIVE_VOICE), "resized_passive_voice_lit"));
  ExitFromMenu();
}

TEST_F(ProgramOnX, CloseFaceEndsTheProgramWithZero) {
  ASSERT_NO_FATAL_FAILURE(Click(main_, IDC_MENU_CLOSE));
  ExpectExit(0, "close face");
}

// ---- the tense windows -------------------------------------------------------------

std::vector<ScreenCheck> ActiveRows(const DialogOnScreen& window, TenseIndex tense) {
  std::vector<ScreenCheck> checks;
  for (int r = 0; r < kRows; ++r) {
    const std::string what = "tense " + std::to_string(tense) + ", row " + std::to_string(r);
    const ActiveRow row = BuildActiveRow(tense, r);
    checks.push_back(ShowsText(what + " label", window.control(IDC_FIRST_ROW_LABEL + r), std::string(row.text.view())));
    const Rect picture = window.control(IDC_FIRST_ROW_PICTURE + r);
    checks.push_back(
        Shows(what + " picture", picture,
              ExpectedControl(picture.w, picture.h, kTamilFirstBitmap, LayoutActiveRowPicture(row.pictures))));
  }
  return checks;
}

std::vector<ScreenCheck> PassiveRows(const DialogOnScreen& window, PassiveIndex passive, int phrasePicture) {
  std::vector<ScreenCheck> checks;
  for (int r = 0; r < kRows; ++r) {
    const std::string what = "passive tense " + std::to_string(passive) + ", row " + std::to_string(r);
    const PassiveRow row = BuildPassiveRow(passive, r);
    checks.push_back(ShowsText(what + " label", window.control(IDC_FIRST_ROW_LABEL + r), std::string(row.text.view())));
    const Rect picture = window.control(IDC_FIRST_ROW_PICTURE + r);
    checks.push_back(
        Shows(what + " picture", picture,
              ExpectedControl(picture.w, picture.h, kPassiveFirstBitmap, LayoutPassiveRowPicture(r, phrasePicture))));
  }
  return checks;
}

ScreenCheck ShowsTenseFace(const DialogOnScreen& window, int id, int lit) {
  const Rect where = window.control(id);
  std::vector<PicturePlacement> placements;
  const TenseLabelLayout normal = LayoutTenseLabel(id - IDC_FIRST_TENSE, 0);
  placements.assign(normal.begin(), normal.end());
  if (lit != 0) {
    const TenseLabelLayout litFace = LayoutTenseLabel(id - IDC_FIRST_TENSE, 1);
    placements.insert(placements.end(), litFace.begin(), litFace.end());
  }
  return Shows("tense button " + std::to_string(id) + (lit != 0 ? " (lit)" : " (normal)"), where,
               ExpectedControl(where.w, where.h, kTenseLabelFirstBitmap, placements));
}

TEST_F(ProgramOnX, ActiveWindowFillsTheRowsOfTheClickedTense) {
  DialogOnScreen active;
  ASSERT_NO_FATAL_FAILURE(Open(IDC_ACTIVE_VOICE, MENSDLG, {"--name", "^J3-TENSE$"}, "J3-TENSE", &active));
  std::vector<ScreenCheck> opened;
  for (int id = IDC_FIRST_TENSE; id <= IDC_LAST_TENSE; ++id) opened.push_back(ShowsTenseFace(active, id, 0));
  opened.push_back(ShowsFace(active, IDC_TENSE_CLOSE, kFrameFirstBitmap, 0));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(opened, "active_opened"));

  ASSERT_NO_FATAL_FAILURE(
      Click(active, IDC_PRESENT_PERFECT_CONTINUOUS));  // present perfect continuous: the widest rows
  std::vector<ScreenCheck> filled = ActiveRows(active, 3);
  filled.push_back(ShowsTenseFace(active, IDC_PRESENT_PERFECT_CONTINUOUS, 1));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(filled, "active_filled"));

  ASSERT_NO_FATAL_FAILURE(Click(active, IDC_TENSE_EXIT));
  ExpectGone(active);
  // The menu is back and takes input: the pointer lights Passive Voice.
  ASSERT_NO_FATAL_FAILURE(MoveTo(main_, IDC_PASSIVE_VOICE));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_PASSIVE_VOICE), "menu_after_active"));
  ExitFromMenu();
}

TEST_F(ProgramOnX, PassiveWindowFillsFuturePerfectAndClosesByItsFace) {
  DialogOnScreen passive;
  ASSERT_NO_FATAL_FAILURE(Open(IDC_PASSIVE_VOICE, PASSDLG, {"--name", "^J3-TENSE$"}, "J3-TENSE", &passive));
  ASSERT_NO_FATAL_FAILURE(
      Click(passive, IDC_PRESENT_CONTINUOUS));  // present continuous: the widest pair, in the THEM row
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(PassiveRows(passive, 1, 8), "passive_present_continuous"));
  ASSERT_NO_FATAL_FAILURE(Click(passive, IDC_FUTURE_PERFECT));  // future perfect: passive tense 7, phrase picture 14
  // Its THEM row is the longest text of all, and shows whole.
  ASSERT_EQ(BuildPassiveRow(7, 6).text.view(), "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM");
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(PassiveRows(passive, 7, 14), "passive_filled"));
  // The shortest texts after the longest: nothing of the longer ones is left.
  ASSERT_NO_FATAL_FAILURE(Click(passive, IDC_SIMPLE_PRESENT));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(PassiveRows(passive, 0, 7), "passive_after_the_longest"));

  ASSERT_NO_FATAL_FAILURE(Click(passive, IDC_TENSE_CLOSE));
  ExpectGone(passive);
  std::vector<ScreenCheck> menu{ShowsFace(main_, IDC_ACTIVE_VOICE, kMenuFirstBitmap, 0), ShowsLogo(main_)};
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(menu, "menu_after_passive"));
  ExitFromMenu();
}

// ---- About -------------------------------------------------------------------------

TEST_F(ProgramOnX, AboutShowsItsPicturesAndOkClosesIt) {
  DialogOnScreen about;
  ASSERT_NO_FATAL_FAILURE(Open(IDC_ABOUT, ABTDLG, ProgramWindows(), "About J3-Tense", &about));
  const std::vector<ScreenCheck> opened{ShowsFace(about, IDC_ABOUT_NAME, kAboutFirstBitmap, 0),
                                        ShowsFace(about, IDC_ABOUT_FIRST_LINE, kAboutFirstBitmap, 1),
                                        ShowsFace(about, IDC_ABOUT_SECOND_LINE, kAboutFirstBitmap, 2),
                                        ShowsFace(about, IDC_ABOUT_OK, kAboutFirstBitmap, 3)};
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(opened, "about_opened"));

  ASSERT_NO_FATAL_FAILURE(MoveTo(about, IDC_ABOUT_OK));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen({ShowsFace(about, IDC_ABOUT_OK, kAboutFirstBitmap, 3, 4)}, "about_ok_lit"));
  ASSERT_TRUE(desktop_->click());
  ExpectGone(about);
  ExitFromMenu();
}

// ---- keys, the pointer leaving, other programs --------------------------------------

TEST_F(ProgramOnX, SpaceHeldOnOkClosesAboutOnceAndOpensNothingAfter) {
  DialogOnScreen about;
  ASSERT_NO_FATAL_FAILURE(Open(IDC_ABOUT, ABTDLG, ProgramWindows(), "About J3-Tense", &about));
  ASSERT_NO_FATAL_FAILURE(MoveTo(about, IDC_ABOUT_OK));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen({ShowsFace(about, IDC_ABOUT_OK, kAboutFirstBitmap, 3, 4)}, "about_ok_lit"));
  // Long enough for the server's auto-repeat to send many repeats.
  ASSERT_TRUE(desktop_->keyDown("space"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(desktop_->visibleWindows(ProgramWindows()).size(), 2u) << "pressed, not yet clicked";
  ASSERT_TRUE(desktop_->keyUp("space"));
  ExpectGone(about);
  LetTheProgramAnswer();
  EXPECT_EQ(desktop_->visibleWindows(ProgramWindows()), std::vector<std::string>{main_.window.id})
      << "the repeats opened a window from the menu";
  ExitFromMenu();
}

TEST_F(ProgramOnX, PointerLeavingTheWindowFromALitButtonLeavesItLit) {
  ASSERT_NO_FATAL_FAILURE(MoveTo(main_, IDC_ACTIVE_VOICE));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_ACTIVE_VOICE), "active_voice_lit"));
  ASSERT_NO_FATAL_FAILURE(MoveTo(main_.window.x + 60, main_.window.y - 40));  // straight out, above
  LetTheProgramAnswer();
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_ACTIVE_VOICE), "left_above"));

  DialogOnScreen about;
  ASSERT_NO_FATAL_FAILURE(Open(IDC_ABOUT, ABTDLG, ProgramWindows(), "About J3-Tense", &about));
  ASSERT_NO_FATAL_FAILURE(MoveTo(about, IDC_ABOUT_OK));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen({ShowsFace(about, IDC_ABOUT_OK, kAboutFirstBitmap, 3, 4)}, "about_ok_lit"));
  const Rect ok = about.control(IDC_ABOUT_OK);
  ASSERT_NO_FATAL_FAILURE(MoveTo(ok.centreX(), about.window.y + about.window.height + 30));  // straight out, below
  LetTheProgramAnswer();
  ASSERT_NO_FATAL_FAILURE(ExpectScreen({ShowsFace(about, IDC_ABOUT_OK, kAboutFirstBitmap, 3, 4)}, "about_left_below"));
  ASSERT_NO_FATAL_FAILURE(MoveTo(about.clientX() + 10, about.clientY() + 150));  // its own surface darkens it
  ASSERT_NO_FATAL_FAILURE(ExpectScreen({ShowsFace(about, IDC_ABOUT_OK, kAboutFirstBitmap, 3)}, "about_background"));
  ASSERT_NO_FATAL_FAILURE(Click(about, IDC_ABOUT_OK));
  ExpectGone(about);
  ExitFromMenu();
}

// No window manager runs here: the program itself must give the keyboard back.
TEST_F(ProgramOnX, TheMenuHasTheKeyboardAgainAfterAWindowOverItCloses) {
  for (int round = 0; round < 2; ++round) {
    const std::string step = "round_" + std::to_string(round);
    DialogOnScreen about;
    if (round == 0) {
      ASSERT_NO_FATAL_FAILURE(Open(IDC_ABOUT, ABTDLG, ProgramWindows(), "About J3-Tense", &about));
    } else {
      ASSERT_TRUE(desktop_->key("space"));  // on the menu's lit About, by the keyboard alone
      std::optional<ScreenWindow> window = desktop_->waitForWindow(ProgramWindows(), {main_.window.id}, kWindowWait);
      ASSERT_TRUE(window) << "Space on the lit About button opened nothing";
      about = {*window, &ABTDLG};
    }
    ASSERT_NO_FATAL_FAILURE(Click(about, IDC_ABOUT_OK));
    ExpectGone(about);
    ASSERT_NO_FATAL_FAILURE(MoveTo(5, 5));  // the pointer off every window
    // The menu is active again with its focus where it was: About lit.
    ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_ABOUT), step + "_about_lit_again"));
  }
  ASSERT_TRUE(desktop_->key("shift+Tab"));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_MENU_EXIT), "shift_tab_lights_exit"));
  ASSERT_TRUE(desktop_->key("space"));
  ExpectExit(0, "Space on the lit Exit");
}

// With and without a manager: under one, SDL waits for the server to confirm that
// a window it hides has gone, which a destroyed window never does.
class ProgramOnDesktop : public ProgramOnX, public ::testing::WithParamInterface<const char*> {
 protected:
  const char* Manager() const override { return std::string_view(GetParam()) == "none" ? nullptr : GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Managers, ProgramOnDesktop, ::testing::Values("none", "openbox"),
                         [](const auto& param) { return std::string(param.param); });

TEST_P(ProgramOnDesktop, TheMenuDestroyedByAnotherProgramEndsItWithZero) {
  ASSERT_TRUE(desktop_->destroyWindow(main_.window.id));
  ExpectExit(0, "the menu destroyed from outside");
  EXPECT_EQ(program_->standardError(), "");
}

TEST_P(ProgramOnDesktop, AWindowDestroyedByAnotherProgramLeadsBackToTheMenu) {
  DialogOnScreen about;
  ASSERT_NO_FATAL_FAILURE(Open(IDC_ABOUT, ABTDLG, ProgramWindows(), "About J3-Tense", &about));
  ASSERT_TRUE(desktop_->destroyWindow(about.window.id));
  ExpectGone(about);
  ASSERT_NO_FATAL_FAILURE(MoveTo(main_, IDC_PASSIVE_VOICE));
  ASSERT_NO_FATAL_FAILURE(ExpectScreen(MenuFaces(main_, IDC_PASSIVE_VOICE), "menu_after_about_destroyed"));
  ExitFromMenu();
  EXPECT_EQ(program_->standardError(), "");
}

// ---- no display --------------------------------------------------------------------

TEST(ProgramWithoutServer, ExitsWithOneAndSaysWhyInOneLine) {
  if (access("/tmp/.X11-unix/X9999", F_OK) == 0) GTEST_SKIP() << "a server runs on :9999";
  const CommandResult result = RunCommand({Program()}, {"DISPLAY=:9999"}, kExitWait);
  ASSERT_TRUE(result.finished) << "the program still ran without a display";
  EXPECT_EQ(result.exitCode, 1);
  ASSERT_FALSE(result.err.empty()) << "nothing on standard error";
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "expected one line, got: " << result.err;
  EXPECT_GT(result.err.size(), 1u) << "an empty line";
}

}  // namespace
