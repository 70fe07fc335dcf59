// The house runs one way: a folder includes only folders below it, and no files
// include each other in a circle. Read from the sources themselves, so a wrong
// include fails here before anyone draws the structure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom up. A folder may include its own files and those of lower floors only;
// folders on one floor do not include each other. A folder inside another is a room of
// its own where it is listed (the display drivers, each platform's entry point).
// clang-format off
const std::map<std::string, int> kFloors = {
    {"base", 0},           {"content", 1},          {"display", 1},      {"speech", 1},
    {"display/scale", 1},  {"speech/espeak", 1},    {"speech/linux", 2}, {"speech/windows", 2},
    {"speech/web", 2},     {"display/memory", 2},   {"display/sdl", 2},  {"display/web", 2},
    {"display/wayland", 2}, {"display/x11", 2},
    {"win32", 3},          {"resources", 4},        {"pictures", 4},     {"tutor", 5},
    {"platform/linux", 6}, {"platform/windows", 6}, {"platform/web", 6},
};
// clang-format on

// Built for Windows alone, against the system's own <windows.h>, never the layer's.
const std::set<std::string> kWindowsOnly = {"platform/windows", "speech/windows"};

// What the windows include by the platform's names is the layer's.
const std::map<std::string, std::string> kPlatformHeaders = {
    {"windows.h", "win32/include/windows.h"},
    {"commctrl.h", "win32/include/commctrl.h"},
};

struct Include {
  std::string target;  // the included file, from the top of the tree
  int line;
};

bool IsSource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".h" || e == ".cpp";
}

// The room a file stands in: the longest listed folder that holds it.
std::string RoomOf(const std::string& path) {
  std::string room = path.substr(0, path.find('/'));
  for (const auto& [folder, floor] : kFloors)
    if (path.starts_with(folder + "/") && folder.size() > room.size()) room = folder;
  return room;
}

std::vector<Include> IncludesOf(const fs::path& root, const std::string& file) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
  std::vector<Include> found;
  std::ifstream in(root / file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (std::regex_search(text, m, quoted) && fs::exists(root / m[1].str())) {
      found.push_back({m[1].str(), line});
    } else if (std::regex_search(text, m, angled) && !kWindowsOnly.contains(RoomOf(file))) {
      if (auto platform = kPlatformHeaders.find(m[1].str()); platform != kPlatformHeaders.end())
        found.push_back({platform->second, line});
    }
  }
  return found;
}

// Every source file of the layered folders, by its path from the top.
std::vector<std::string> LayeredSources(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& [folder, floor] : kFloors) {
    if (folder.find('/') != std::string::npos || !fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file() && IsSource(entry.path()))
        files.push_back(fs::relative(entry.path(), root).generic_string());
  }
  for (const auto& entry : fs::recursive_directory_iterator(root / "platform"))
    if (entry.is_regular_file() && IsSource(entry.path()))
      files.push_back(fs::relative(entry.path(), root).generic_string());
  return files;
}

const fs::path kRoot = J3_SOURCE_DIR;

TEST(Layering, EveryFolderIncludesOnlyItselfAndTheFloorsBelow) {
  const std::vector<std::string> files = LayeredSources(kRoot);
  ASSERT_GT(files.size(), 40u) << "the sources were not found under " << kRoot;
  for (const std::string& file : files) {
    const std::string from = RoomOf(file);
    ASSERT_TRUE(kFloors.contains(from)) << file << " stands in no room of the house";
    for (const Include& include : IncludesOf(kRoot, file)) {
      const std::string to = RoomOf(include.target);
      if (to == from) continue;
      const auto floor = kFloors.find(to);
      ASSERT_NE(floor, kFloors.end()) << file << ":" << include.line << " includes " << include.target
                                      << ", outside the program's folders";
      EXPECT_LT(floor->second, kFloors.at(from)) << file << ":" << include.line << " includes " << include.target
                                                 << ": " << to << "/ is not below " << from << "/";
    }
  }
}

TEST(Layering, NoFilesIncludeEachOtherInACircle) {
  // A header and its .cpp count as one unit, as the picture of the house draws them.
  auto unit = [](const std::string& file) { return fs::path(file).replace_extension().generic_string(); };
  std::map<std::string, std::set<std::string>> uses;
  for (const std::string& file : LayeredSources(kRoot))
    for (const Include& include : IncludesOf(kRoot, file))
      if (unit(include.target) != unit(file)) uses[unit(file)].insert(unit(include.target));

  std::map<std::string, int> state;  // 1 on the path being walked, 2 done
  std::vector<std::string> path;
  std::function<bool(const std::string&)> walk = [&](const std::string& u) {
    state[u] = 1;
    path.push_back(u);
    for (const std::string& next : uses[u]) {
      if (state[next] == 1) {
        path.push_back(next);
        return true;
      }
      if (state[next] == 0 && walk(next)) return true;
    }
    path.pop_back();
    state[u] = 2;
    return false;
  };
  for (const auto& [u, targets] : uses) {
    if (state[u] != 0) continue;
    if (walk(u)) {
      std::string circle;
      for (const std::string& step : path) circle += (circle.empty() ? "" : " -> ") + step;
      ADD_FAILURE() << "a circle: " << circle;
      return;
    }
  }
}

TEST(Layering, EveryLibraryExportsOnlyItsOwnHeaders) {
  // What each library gives the targets that link it, as the build itself lists it
  // (tests/structure/CMakeLists.txt): never the source tree, where every header of
  // every folder would be in reach.
  std::ifstream in(J3_EXPORTED_INCLUDES);
  ASSERT_TRUE(in) << "no list at " << J3_EXPORTED_INCLUDES;
  const fs::path source = fs::weakly_canonical(kRoot);
  const fs::path build = fs::weakly_canonical(J3_BINARY_DIR);
  int libraries = 0;
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(':');
    ASSERT_NE(colon, std::string::npos) << line;
    const std::string library = line.substr(0, colon);
    ++libraries;
    std::string folders = line.substr(colon + 1);
    for (size_t start = 0; start <= folders.size();) {
      size_t end = folders.find(';', start);
      if (end == std::string::npos) end = folders.size();
      const std::string folder = folders.substr(start, end - start);
      start = end + 1;
      if (folder.empty()) continue;
      const fs::path dir = fs::weakly_canonical(folder);
      EXPECT_NE(dir, source) << library << " exports the whole source tree";
      // The platform's headers by their names are the one folder of sources exported;
      // the build's own header roots may stand inside the tree.
      if (dir != source / "win32" / "include" && !dir.string().starts_with(build.string() + "/")) {
        EXPECT_FALSE(dir.string().starts_with(source.string() + "/")) << library << " exports a source folder, " << dir;
      }
    }
  }
  EXPECT_GE(libraries, 10);
}

}  // namespace
