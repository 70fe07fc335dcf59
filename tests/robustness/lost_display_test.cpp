// The X server going away under the running tutor: it must end promptly, with one
// line on standard error and a non-zero exit, not hang on or spin over a dead connection.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/processes.h"

namespace {

// The bound the tutor is given to notice the loss and end, counted from the server's death.
constexpr Milliseconds kExitBound{1000};
constexpr Milliseconds kStartWait{15000};

// Xvfb on a display number it picks itself; empty if it did not start.
std::string StartServer(std::unique_ptr<ChildProcess>* server) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  *server = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"},
      Environment{}, fds[1]);
  close(fds[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  pollfd reader{fds[0], POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline && poll(&reader, 1, 100) >= 0) {
    if ((reader.revents & (POLLIN | POLLHUP)) == 0) continue;
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  return number.empty() ? std::string() : ":" + number;
}

bool TutorWindowShown(const std::string& display) {
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  while (std::chrono::steady_clock::now() < deadline) {
    const CommandResult found = RunCommand({"xdotool", "search", "--onlyvisible", "--name", "J3-Tense"},
                                           {"DISPLAY=" + display}, Milliseconds(5000));
    if (found.finished && found.exitCode == 0 && !found.out.empty()) return true;
    std::this_thread::sleep_for(Milliseconds(100));
  }
  return false;
}

TEST(LostDisplay, TheTutorEndsWithOneLineAndNonZeroWhenTheServerDies) {
  if (!InPath("Xvfb") || !InPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  std::unique_ptr<ChildProcess> server;
  const std::string display = StartServer(&server);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  ChildProcess tutor({J3_PROGRAM}, {"DISPLAY=" + display});
  ASSERT_TRUE(tutor.started());
  ASSERT_TRUE(TutorWindowShown(display)) << "the main menu never appeared; the tutor wrote: "
                                         << tutor.standardError();
  ASSERT_TRUE(tutor.running());

  ASSERT_EQ(kill(server->pid(), SIGKILL), 0);
  const std::optional<int> code = tutor.waitExit(kExitBound);
  ASSERT_TRUE(code.has_value()) << "still running " << kExitBound.count()
                                << " ms after the server died; it wrote: " << tutor.standardError();
  EXPECT_NE(*code, 0);
  EXPECT_EQ(tutor.standardError(), "j3-tense: the display was lost\n");
}

}  // namespace
