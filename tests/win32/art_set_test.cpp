// A fetched art set's file: read into its lists where whole, refused whole otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win32/art_set.h"

using namespace j3;

namespace {

// One file of the set; in these tests kind 0 lands in bitmaps, 1 in cursors and 2 in fonts.
struct Entry {
  std::uint32_t id, kind;
  std::string bytes;
};

// Lowest byte first, whatever the host's order: 2071 (0x817) becomes 17 08 00 00.
void Put32(std::vector<unsigned char>* out, std::uint32_t v) {
  for (int b = 0; b < 4; ++b) out->push_back(static_cast<unsigned char>(v >> (8 * b)));
}

// The file as j3-embed --set writes it.
std::vector<unsigned char> SetFile(const std::vector<Entry>& entries) {
  // Eight bytes of magic, then the count at offset 8; each entry follows as a 12-byte header and
  // its bytes, unpadded. The offsets patched in the refusal test depend on this layout.
  std::vector<unsigned char> out{'J', '3', 'A', 'R', 'T', 'S', 'E', 'T'};
  Put32(&out, static_cast<std::uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    Put32(&out, e.id);
    Put32(&out, e.kind);
    Put32(&out, static_cast<std::uint32_t>(e.bytes.size()));
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  }
  return out;
}

const std::vector<Entry> kWhole = {{2071, 0, "bmp71"}, {2072, 0, "bmp72!"}, {3000, 1, "cur"}, {0, 2, "font"}};

TEST(ArtSet, AWholeFileFillsEachList) {
  ArtSetFiles files;
  // The byte vector is a temporary gone after this line, so the data pointers read below rely on
  // files keeping the bytes alive.
  ASSERT_TRUE(ReadArtSet(SetFile(kWhole), &files));
  ASSERT_EQ(files.bitmaps.size(), 2u);
  ASSERT_EQ(files.cursors.size(), 1u);
  ASSERT_EQ(files.fonts.size(), 1u);
  EXPECT_EQ(files.bitmaps[1].id, 2072);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(files.bitmaps[1].data), files.bitmaps[1].size), "bmp72!");
  EXPECT_EQ(files.cursors[0].id, 3000);  // cursor 1000 at 2x
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(files.fonts[0].data), files.fonts[0].size), "font");
}

TEST(ArtSet, AFileNotWholeOrNotOfTheSetIsRefused) {
  const std::vector<unsigned char> whole = SetFile(kWhole);
  std::vector<unsigned char> badMagic = whole;
  badMagic[0] = 'X';
  std::vector<unsigned char> countPastEnd = whole;
  // Low byte of the count: four entries become nine.
  countPastEnd[8] = 9;
  std::vector<unsigned char> sizePastEnd = whole;
  // The size grows from 5 to 200, more than the whole 78-byte file.
  sizePastEnd[8 + 4 + 8] = 200;  // the first file's size
  // Each case breaks one rule. The cut takes two of the font's four bytes, and the unknown kind
  // comes with a font so that a missing font cannot be the reason for refusal.
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"empty", {}},
      {"another magic", badMagic},
      {"cut short", std::vector<unsigned char>(whole.begin(), whole.end() - 2)},
      {"more files than it holds", countPastEnd},
      {"a size past its end", sizePastEnd},
      {"no font", SetFile({{2071, 0, "x"}})},
      {"an unknown kind", SetFile({{2071, 7, "x"}, {0, 2, "font"}})},
  };
  for (const auto& c : cases) {
    ArtSetFiles files;
    // A leftover entry put in beforehand shows that a refusal also empties the lists, rather than
    // merely adding nothing.
    files.bitmaps.push_back({1, nullptr, 0});
    EXPECT_FALSE(ReadArtSet(c.bytes, &files)) << c.what;
    EXPECT_TRUE(files.bitmaps.empty() && files.cursors.empty() && files.fonts.empty()) << c.what;
  }
}

}  // namespace
