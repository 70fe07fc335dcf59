// The committed artwork is exactly what the generator draws today.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/artwork/resource_files.h"

namespace artwork_test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, Bytes> FilesUnder(const fs::path& root) {
  std::map<std::string, Bytes> files;
  for (const char* folder : {"bitmaps", "bitmaps/2x", "bitmaps/3x", "bitmaps/4x", "cursors", "cursors/2x", "cursors/3x",
                             "cursors/4x", "icons", "icons/windows"}) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::directory_iterator(root / folder))
      if (entry.is_regular_file())
        files[std::string(folder) + "/" + entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

TEST(Regeneration, GeneratorReproducesEveryCommittedFile) {
  std::string pattern = (fs::temp_directory_path() / "j3-artwork-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path out = pattern;
  const std::string command = "\"" J3_ARTWORK_TOOL "\" \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const std::map<std::string, Bytes> generated = FilesUnder(out), committed = FilesUnder(ResourceFolder());
  // The bitmaps and the cursor of each of the four sets, icon 272 (and the Windows
  // program's, with more sizes) and a PNG of the trophy for each of six desktop sizes and
  // the two sizes of the web manifest.
  EXPECT_EQ(generated.size(), 4 * (103u + 1) + 2 + 6 + 2);
  for (const auto& [name, bytes] : generated) {
    const auto it = committed.find(name);
    if (it == committed.end()) {
      ADD_FAILURE() << name << " is generated but not committed";
      continue;
    }
    EXPECT_TRUE(it->second == bytes) << name << ": generated " << bytes.size() << " bytes unlike the committed "
                                     << it->second.size();
  }
  for (const auto& entry : committed)
    EXPECT_TRUE(generated.count(entry.first)) << entry.first << " is committed but no longer generated";
  fs::remove_all(out);
}

}  // namespace
}  // namespace artwork_test
