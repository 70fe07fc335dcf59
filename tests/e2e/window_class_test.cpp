// The class the window system knows the tutor's windows by, which a desktop entry's
// StartupWMClass names: it differs by platform, since the Windows build gets its
// class from Wine, which names it after the program file.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tests/e2e/platform.h"
#include "tests/support/x_desktop.h"

namespace {

constexpr Milliseconds kWindowWait{10000};

TEST(WindowClass, IsTheProgramsOwnOnItsPlatform) {
  for (const char* tool : {"Xvfb", "xdotool", "xprop"})
    if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
  XServer server;
  ASSERT_TRUE(server.ready()) << "Xvfb did not name its display";
  Desktop desktop(server.environment(), "e2e_WindowClass");
  ChildProcess program({ProgramUnderTest()}, server.environment());
  ASSERT_TRUE(program.started()) << "cannot start " << ProgramUnderTest();
  const std::optional<ScreenWindow> window = desktop.waitForWindow({"--name", "^J3-Tense$"}, {}, kWindowWait);
  ASSERT_TRUE(window) << "no main window; standard error: " << program.standardError();
  const CommandResult xprop = RunCommand({"xprop", "-id", window->id, "WM_CLASS"}, server.environment(), kWindowWait);
  ASSERT_TRUE(xprop.finished && xprop.exitCode == 0) << xprop.err;
  const std::string name = ExpectedWindowClass();
  EXPECT_EQ(xprop.out, "WM_CLASS(STRING) = \"" + name + "\", \"" + name + "\"\n");
}

}  // namespace
