// Other programs on the same X display cannot end the tutor: selection requests that
// name atoms that do not exist or None, requests and window events sent as events by a
// client instead of the server, and a flood of requests while the tutor hands its
// clipboard over at the end. The attacker is a small X client of our own
// (hostile_x_client.cpp); after each attack the tutor runs on and still pastes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/active_voice.h"
#include "content/compose_text.h"
#include "content/tamil_text.h"
#include "resources/dialogs/dialogs.h"
#include "tests/support/wait.h"
#include "tests/support/x_desktop.h"
#include "tests/tutor/window_test_support.h"

using namespace j3;

namespace {

constexpr Milliseconds kWindowWait{10000};
constexpr Milliseconds kWait{5000};
constexpr TenseIndex kTense = 1;  // Present continuous
// Well past the hand-over's own second, and far short of what a flood once made of it.
constexpr Milliseconds kGenerousExit{4000};

std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

std::string ExpectedRows() {
  std::string rows;
  for (PersonIndex r = 0; r < 7; ++r) {
    const ActiveRow row = BuildActiveRow(kTense, r);
    rows += std::string(SingleSpacedText(row.text.view()).view()) + "\t" + BuildActiveTamilText(row.pictures).c_str() +
            "\n";
  }
  return rows;
}

class HostileClients : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xclip"})
      if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
    server_ = std::make_unique<XServer>();
    ASSERT_TRUE(server_->ready());
    desktop_ = std::make_unique<Desktop>(server_->environment(), "");
    Environment environment = server_->environment();
    environment.push_back("SDL_AUDIODRIVER=dummy");
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{Program()}, environment);
    ASSERT_TRUE(program_->started());
    const std::optional<ScreenWindow> menu = desktop_->waitForWindow({"--name", "^J3-Tense$"}, {}, kWindowWait);
    ASSERT_TRUE(menu) << "no main window: " << program_->standardError();
    menu_ = *menu;
    ASSERT_NO_FATAL_FAILURE(Click(menu_, MAINDLG, IDC_ACTIVE_VOICE));
    const std::optional<ScreenWindow> active =
        desktop_->waitForWindow({"--name", "^J3-TENSE$"}, {menu_.id}, kWindowWait);
    ASSERT_TRUE(active) << "no active-voice window: " << program_->standardError();
    active_ = *active;
    ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_TENSE + kTense));
    ASSERT_TRUE(WaitUntil(
        [&] {
          EXPECT_TRUE(desktop_->key("ctrl+c"));
          return Paste() == ExpectedRows();
        },
        kWait, Milliseconds(100)))
        << "the rows never reached the clipboard";
  }

  void Click(const ScreenWindow& window, const DialogTemplate& layout, int id) {
    const POINT p = ControlCentre(layout, id);
    ASSERT_TRUE(desktop_->movePointer(window.x + p.x, window.y + p.y));
    ASSERT_TRUE(desktop_->click());
  }

  std::string Paste() {
    const CommandResult read = RunCommand({"xclip", "-o", "-selection", "clipboard"}, server_->environment(), kWait);
    return read.finished && read.exitCode == 0 ? read.out : "";
  }

  CommandResult Attack(const std::vector<std::string>& how) {
    std::vector<std::string> argv{J3_HOSTILE_CLIENT};
    argv.insert(argv.end(), how.begin(), how.end());
    return RunCommand(argv, server_->environment(), Milliseconds(15000));
  }

  // The tutor took no harm: it runs, shows both windows, and pastes the rows.
  void ExpectUnharmed(const std::string& attack) {
    EXPECT_TRUE(program_->running()) << attack << " ended the tutor: " << program_->standardError();
    const std::vector<std::string> shown = desktop_->visibleWindows({"--pid", std::to_string(program_->pid())});
    for (const ScreenWindow* w : {&menu_, &active_})
      EXPECT_NE(std::find(shown.begin(), shown.end(), w->id), shown.end()) << attack << " closed window " << w->id;
    EXPECT_EQ(Paste(), ExpectedRows()) << "after " << attack;
  }

  std::unique_ptr<XServer> server_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<ChildProcess> program_;
  ScreenWindow menu_;
  ScreenWindow active_;
};

TEST_F(HostileClients, RequestsNamingAtomsThatDoNotExistOrNoneAreRefusedAndNothingElse) {
  const CommandResult multiple = Attack({"multiple"});
  ASSERT_TRUE(multiple.finished && multiple.exitCode == 0) << multiple.err;
  // The pair with a property that does not exist, the pair with None, the good pair.
  EXPECT_EQ(multiple.out, "refused\nrefused\ngiven\n");
  ExpectUnharmed("MULTIPLE with a property that does not exist and with None");
  const CommandResult none = Attack({"none"});
  ASSERT_TRUE(none.finished && none.exitCode == 0) << none.err;
  EXPECT_EQ(none.out, "refused\n");
  ExpectUnharmed("a request with the property None");
}

struct SentEventCase {
  const char* name;
  std::string attack;
  bool onTheMenu;  // else on the active-voice window
};

void PrintTo(const SentEventCase& c, std::ostream* os) { *os << c.name; }

class HostileEvents : public HostileClients, public ::testing::WithParamInterface<SentEventCase> {};

TEST_P(HostileEvents, AnEventAnotherClientSendsChangesNothing) {
  const SentEventCase& c = GetParam();
  std::vector<std::string> how{c.attack};
  if (c.attack != "synthetic-request") how.push_back(c.onTheMenu ? menu_.id : active_.id);
  const CommandResult sent = Attack(how);
  ASSERT_TRUE(sent.finished && sent.exitCode == 0) << sent.err;
  // The tutor has handled it once it answers a paste, which comes after it in its queue.
  ExpectUnharmed(c.name);
  // And it still takes input: the tense window closes by its face.
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_TENSE_EXIT));
  EXPECT_TRUE(desktop_->waitUntilGone(active_.id, {"--pid", std::to_string(program_->pid())}, kWindowWait));
  EXPECT_TRUE(program_->running());
}

INSTANTIATE_TEST_SUITE_P(Sent, HostileEvents,
                         ::testing::Values(SentEventCase{"SelectionRequestWithAnAtomThatDoesNotExist",
                                                         "synthetic-request", false},
                                           SentEventCase{"DestroyNotifyOfTheMenu", "synthetic-destroy", true},
                                           SentEventCase{"DestroyNotifyOfTheTenseWindow", "synthetic-destroy", false},
                                           SentEventCase{"UnmapNotifyOfTheMenu", "synthetic-unmap", true},
                                           SentEventCase{"UnmapNotifyOfTheTenseWindow", "synthetic-unmap", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A "clipboard manager" that takes the hand-over and never ends it, flooding the tutor
// with requests meanwhile: the tutor still ends, within its deadline.
TEST_F(HostileClients, AFloodDuringTheHandOverAtExitDoesNotHoldTheExit) {
  ChildProcess flood({J3_HOSTILE_CLIENT, "flood", "20"}, server_->environment());
  ASSERT_TRUE(flood.started());
  ASSERT_TRUE(WaitUntil([&] { return flood.standardError().find("ready") != std::string::npos; }, kWait))
      << "the flooding client did not take CLIPBOARD_MANAGER";
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_TENSE_EXIT));
  ASSERT_TRUE(desktop_->waitUntilGone(active_.id, {"--pid", std::to_string(program_->pid())}, kWindowWait));
  ASSERT_NO_FATAL_FAILURE(Click(menu_, MAINDLG, IDC_MENU_EXIT));
  const std::optional<int> code = program_->waitExit(kGenerousExit);
  ASSERT_TRUE(code) << "still running " << kGenerousExit.count() << " ms after Exit, under the flood";
  EXPECT_EQ(*code, 0) << program_->standardError();
  EXPECT_NE(flood.standardError().find("saving"), std::string::npos) << "the tutor asked for no hand-over";
  EXPECT_TRUE(flood.running()) << "the flood ended before the tutor did, so it proved nothing";
}

}  // namespace
