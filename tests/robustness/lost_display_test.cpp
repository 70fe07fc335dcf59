// The X server going away under the running tutor, or its connection cut by another
// client (xkill), in each state its windows can be in: it must end, with one line on
// standard error and exit code 1, not hang on or spin over a dead connection.
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <string>
#include <vector>

#include "resources/dialogs/dialogs.h"
#include "tests/tutor/window_test_support.h"

#include "tests/support/x_desktop.h"

namespace {

// The bound the tutor is given to notice the loss and end, counted from the server's death.
constexpr Milliseconds kExitBound{1000};
constexpr Milliseconds kStartWait{15000};

TEST(LostDisplay, TheTutorEndsWithOneLineAndNonZeroWhenTheServerDies) {
  if (!InPath("Xvfb") || !InPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  XServer server;
  ASSERT_TRUE(server.ready()) << "Xvfb did not start";
  Desktop desktop(server.environment(), "");
  ChildProcess tutor({J3_PROGRAM}, server.environment());
  ASSERT_TRUE(tutor.started());
  ASSERT_TRUE(desktop.waitForWindow({"--name", "J3-Tense"}, {}, kStartWait))
      << "the main menu never appeared; the tutor wrote: " << tutor.standardError();
  ASSERT_TRUE(tutor.running());

  ASSERT_EQ(kill(server.pid(), SIGKILL), 0);
  const std::optional<int> code = tutor.waitExit(kExitBound);
  ASSERT_TRUE(code.has_value()) << "still running " << kExitBound.count()
                                << " ms after the server died; it wrote: " << tutor.standardError();
  EXPECT_NE(*code, 0);
  EXPECT_EQ(tutor.standardError(), "j3-tense: the display was lost\n");
}

// ---- in each state, by either end ------------------------------------------------------

// Generous: this is about ending at all, with the right words, not about how fast.
constexpr Milliseconds kGenerousExit{5000};

enum class Opened { Nothing, ActiveVoice, PassiveVoice, About };

struct LostCase {
  const char* name;
  Opened opened;
  bool copied;        // rows on the clipboard, owned by the tutor
  bool holdingStrip;  // the window's title strip held and dragged
  bool serverDies;    // else only the tutor's connection is cut (xkill)
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LostConnection : public ::testing::TestWithParam<LostCase> {};

TEST_P(LostConnection, EndsWithExitOneAndOneLine) {
  const LostCase& c = GetParam();
  for (const char* tool : {"Xvfb", "xdotool", "xkill"})
    if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
  XServer server;
  ASSERT_TRUE(server.ready()) << "Xvfb did not start";
  Desktop desktop(server.environment(), "");
  Environment environment = server.environment();
  environment.push_back("SDL_AUDIODRIVER=dummy");
  ChildProcess tutor({J3_PROGRAM}, environment);
  ASSERT_TRUE(tutor.started());
  const std::optional<ScreenWindow> menu = desktop.waitForWindow({"--name", "^J3-Tense$"}, {}, kStartWait);
  ASSERT_TRUE(menu) << "the main menu never appeared; the tutor wrote: " << tutor.standardError();
  auto click = [&](const ScreenWindow& window, const j3::DialogTemplate& layout, int id) {
    const POINT p = ControlCentre(layout, id);
    return desktop.movePointer(window.x + p.x, window.y + p.y) && desktop.click();
  };
  ScreenWindow top = *menu;
  if (c.opened != Opened::Nothing) {
    const int button = c.opened == Opened::ActiveVoice    ? IDC_ACTIVE_VOICE
                       : c.opened == Opened::PassiveVoice ? IDC_PASSIVE_VOICE
                                                          : IDC_ABOUT;
    ASSERT_TRUE(click(*menu, MAINDLG, button));
    const std::optional<ScreenWindow> opened =
        desktop.waitForWindow({"--pid", std::to_string(tutor.pid())}, {menu->id}, kStartWait);
    ASSERT_TRUE(opened) << "the window did not open: " << tutor.standardError();
    top = *opened;
  }
  if (c.copied) {
    ASSERT_TRUE(click(top, MENSDLG, IDC_FIRST_TENSE + 1));
    ASSERT_TRUE(desktop.key("ctrl+c"));
  }
  if (c.holdingStrip) {
    ASSERT_TRUE(desktop.movePointer(top.x + 40, top.y + 10));
    ASSERT_TRUE(desktop.pressButton());
    ASSERT_TRUE(desktop.movePointer(top.x + 60, top.y + 50));
  }
  ASSERT_TRUE(tutor.running()) << tutor.standardError();

  if (c.serverDies) {
    ASSERT_EQ(kill(server.pid(), SIGKILL), 0);
  } else {
    const CommandResult cut = RunCommand({"xkill", "-id", menu->id}, server.environment(), kStartWait);
    ASSERT_TRUE(cut.finished && cut.exitCode == 0) << cut.err;
  }
  const std::optional<int> code = tutor.waitExit(kGenerousExit);
  ASSERT_TRUE(code.has_value()) << "still running " << kGenerousExit.count()
                                << " ms after the connection ended; it wrote: " << tutor.standardError();
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(tutor.standardError(), "j3-tense: the display was lost\n");
}

// clang-format off
const LostCase kLostCases[] = {
    {"MenuCut",                        Opened::Nothing,      false, false, false},
    {"ActiveVoiceCut",                 Opened::ActiveVoice,  false, false, false},
    {"ActiveVoiceWithRowsCopiedCut",   Opened::ActiveVoice,  true,  false, false},
    {"ActiveVoiceWithRowsCopiedDies",  Opened::ActiveVoice,  true,  false, true},
    {"PassiveVoiceCut",                Opened::PassiveVoice, false, false, false},
    {"PassiveVoiceDies",               Opened::PassiveVoice, false, false, true},
    {"AboutCut",                       Opened::About,        false, false, false},
    {"AboutDies",                      Opened::About,        false, false, true},
    {"MenuHeldByItsStripCut",          Opened::Nothing,      false, true,  false},
    {"AboutHeldByItsStripDies",        Opened::About,        false, true,  true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(States, LostConnection, ::testing::ValuesIn(kLostCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
