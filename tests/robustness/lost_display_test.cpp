// The X server going away under the running tutor: it must end promptly, with one
// line on standard error and a non-zero exit, not hang on or spin over a dead connection.
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>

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

}  // namespace
