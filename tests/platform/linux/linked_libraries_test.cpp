// What the windows' process links: its X11 driver's own few libraries, never SDL, Xlib or
// the sound, codec and bus libraries SDL brings (the sdl driver is a module loaded only
// where it is taken, and the speech worker loads its sound itself).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/processes.h"

namespace {

// The shared libraries the dynamic loader maps for the program, as ldd lists them.
std::vector<std::string> LinkedLibraries() {
  const CommandResult listed = RunCommand({J3_PROGRAM}, {"LD_TRACE_LOADED_OBJECTS=1"}, Milliseconds(10000));
  EXPECT_TRUE(listed.finished && listed.exitCode == 0) << listed.err;
  std::vector<std::string> names;
  std::istringstream lines(listed.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name;
    if (fields >> name && name.find("linux-vdso") == std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(LinkedLibraries, TheProgramLinksNoSdlNorXlibNorSoundLibraries) {
  const std::vector<std::string> libraries = LinkedLibraries();
  ASSERT_FALSE(libraries.empty()) << "the loader listed nothing";
  for (const std::string& name : libraries)
    for (const char* unwanted : {"libSDL2", "libX11.so", "libasound", "libpulse", "libdbus", "libwayland"})
      EXPECT_EQ(name.find(unwanted), std::string::npos) << "the program links " << name;
  bool xcb = false;
  for (const std::string& name : libraries) xcb = xcb || name.rfind("libxcb.so", 0) == 0;
  EXPECT_TRUE(xcb) << "no libxcb among what the loader listed: the list was not read";
}

}  // namespace
