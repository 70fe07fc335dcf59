// What windres makes of the .rc writer's script: every dialog template control for
// control (styles, positions, ids, classes, texts, font), every bitmap with the bytes
// of its file, the cursor and the icon, each under the number of its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "resources/dialogs/dialogs.h"

using namespace j3;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A resource's number as the script writes it: "#71". (Appended, not "#" + text: that
// form trips GCC 12's -Wrestrict at -O3, a false positive.)
std::string Ordinal(int number) {
  std::string text = "#";
  text += std::to_string(number);
  return text;
}

// The standard Windows resource type numbers. A compiled file stores them as ordinals, so Find
// looks for them as "#5" and the like.
constexpr int kCursor = 1, kBitmap = 2, kIcon = 3, kDialog = 5, kGroupCursor = 12, kGroupIcon = 14;
constexpr int kEnglishUs = 0x0409;

// A file that cannot be opened gives an empty vector, not an error; the tests guard against that
// with their own checks for emptiness or size.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A little-endian reader that fails the test, not the process, when the data ends early.
struct Reader {
  // A reference, so the bytes must outlive the reader.
  const Bytes& bytes;
  std::size_t at = 0;
  // Goes false at the first read past the end and is never set back, so a caller can do many reads
  // and check once.
  bool ok = true;

  unsigned u16() {
    if (at + 2 > bytes.size()) return ok = false, 0;
    const unsigned v = bytes[at] | bytes[at + 1] << 8;
    at += 2;
    return v;
  }
  std::uint32_t u32() { return u16() | static_cast<std::uint32_t>(u16()) << 16; }
  int i16() { return static_cast<std::int16_t>(u16()); }
  void align() { at = (at + 3) & ~std::size_t{3}; }
  // A name or a number: a string of UTF-16 units, or 0xFFFF and an ordinal.
  std::string nameOrOrdinal() {
    if (at + 2 <= bytes.size() && bytes[at] == 0xFF && bytes[at + 1] == 0xFF) {
      u16();
      return Ordinal(u16());
    }
    return text();
  }
  std::string text() {
    std::string s;
    for (unsigned c = u16(); ok && c != 0; c = u16()) s += c < 128 ? static_cast<char>(c) : '?';
    return s;
  }
};

// type and name are in the form nameOrOrdinal returns: "#2" for a number, plain text for a name.
struct Resource {
  std::string type, name;
  unsigned language = 0;
  Bytes data;
};

std::vector<Resource> ReadResFile(const Bytes& file) {
  std::vector<Resource> found;
  Reader r{file};
  while (r.ok && r.at + 8 <= file.size()) {
    // headerSize counts from here, including the two size fields, so the data can be found without
    // reading the rest of the header.
    const std::size_t start = r.at;
    const std::uint32_t dataSize = r.u32(), headerSize = r.u32();
    Resource res;
    res.type = r.nameOrOrdinal();
    res.name = r.nameOrOrdinal();
    r.align();
    r.u32();  // data version
    r.u16();  // memory flags
    res.language = r.u16();
    const std::size_t data = start + headerSize;
    // Checked before the copy, which would otherwise read beyond the file. The entries found so
    // far are still returned.
    if (!r.ok || data + dataSize > file.size()) {
      ADD_FAILURE() << "a resource header runs past the end at " << start;
      break;
    }
    res.data.assign(file.begin() + static_cast<long>(data), file.begin() + static_cast<long>(data + dataSize));
    if (dataSize != 0) found.push_back(std::move(res));  // the file begins with an empty entry
    // Entries start on multiples of four: data at 64 with 5 bytes ends at 69, and the next entry
    // begins at 72.
    r.at = (data + dataSize + 3) & ~std::size_t{3};
  }
  return found;
}

// Read once and kept until the program ends, so the pointers Find returns stay valid.
const std::vector<Resource>& Compiled() {
  static const std::vector<Resource> resources = ReadResFile(ReadFile(J3_COMPILED_RESOURCES));
  return resources;
}

const Resource* Find(int type, const std::string& name) {
  for (const Resource& r : Compiled())
    if (r.type == Ordinal(type) && r.name == name) return &r;
  return nullptr;
}

std::string Upper(std::string s) {
  // The unsigned char matters: toupper is undefined for negative values, which a plain char may
  // hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The predefined classes may be written by name or by their ordinal.
std::string ClassName(const std::string& stored) {
  if (stored == "#128") return "BUTTON";
  if (stored == "#130") return "STATIC";
  return Upper(stored);
}

TEST(ResourceScript, EveryDialogIsItsTemplateControlForControl) {
  ASSERT_FALSE(Compiled().empty()) << "no resources in " << J3_COMPILED_RESOURCES;
  int dialogs = 0;
  for (const Resource& r : Compiled()) dialogs += r.type == Ordinal(kDialog);
  EXPECT_EQ(dialogs, static_cast<int>(std::size(kProgramDialogs)));
  for (const DialogTemplate* t : kProgramDialogs) {
    SCOPED_TRACE(t->name);
    const Resource* res = Find(kDialog, t->name);
    ASSERT_NE(res, nullptr) << "no dialog " << t->name;
    EXPECT_EQ(res->language, kEnglishUs);
    Reader r{res->data};
    EXPECT_EQ(r.u32(), t->style);
    EXPECT_EQ(r.u32(), t->exStyle);
    const unsigned count = r.u16();
    EXPECT_EQ(count, t->items.size());
    const int x = r.i16(), y = r.i16(), cx = r.i16(), cy = r.i16();
    EXPECT_EQ((std::vector{x, y, cx, cy}), (std::vector{t->x, t->y, t->cx, t->cy}));
    EXPECT_EQ(r.nameOrOrdinal(), "") << "menu";
    EXPECT_EQ(r.nameOrOrdinal(), "") << "class";
    EXPECT_EQ(r.text(), "") << "caption";
    ASSERT_NE(t->style & DS_SETFONT, 0u);
    EXPECT_EQ(static_cast<int>(r.u16()), t->pointSize);
    EXPECT_EQ(r.text(), t->fontName);
    for (std::size_t i = 0; i < count && i < t->items.size(); ++i) {
      const DialogItemTemplate& item = t->items[i];
      SCOPED_TRACE("control " + std::to_string(i + 1) + ", id " + std::to_string(item.id));
      r.align();
      EXPECT_EQ(r.u32(), item.style);
      EXPECT_EQ(r.u32(), item.exStyle);
      const int ix = r.i16(), iy = r.i16(), icx = r.i16(), icy = r.i16();
      EXPECT_EQ((std::vector{ix, iy, icx, icy}), (std::vector{item.x, item.y, item.cx, item.cy}));
      EXPECT_EQ(static_cast<std::int16_t>(r.u16()), item.id);
      EXPECT_EQ(ClassName(r.nameOrOrdinal()), Upper(item.windowClass));
      EXPECT_EQ(r.nameOrOrdinal(), item.text != nullptr ? item.text : Ordinal(item.textOrdinal));
      const unsigned extra = r.u16();
      EXPECT_EQ(extra, 0u) << "creation data";
    }
    EXPECT_TRUE(r.ok) << "the template ends early";
  }
}

// Resource files by the number in their names, counted here as a person reads them.
std::map<int, std::filesystem::path> FilesIn(const char* folder, const char* extension) {
  std::map<int, std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(J3_RESOURCE_DIR) / folder))
    if (entry.path().extension() == extension) files[std::stoi(entry.path().stem().string())] = entry.path();
  return files;
}

TEST(ResourceScript, EveryBitmapIsItsFileUnderItsNumber) {
  const auto bitmaps = FilesIn("bitmaps", ".bmp");
  ASSERT_GT(bitmaps.size(), 100u);
  int compiled = 0;
  for (const Resource& r : Compiled()) compiled += r.type == Ordinal(kBitmap);
  EXPECT_EQ(compiled, static_cast<int>(bitmaps.size()));
  for (const auto& [id, path] : bitmaps) {
    const Resource* res = Find(kBitmap, Ordinal(id));
    ASSERT_NE(res, nullptr) << "no bitmap " << id << " for " << path;
    const Bytes file = ReadFile(path);
    constexpr std::size_t kFileHeader = 14;  // a bitmap resource is the file without it
    ASSERT_GT(file.size(), kFileHeader);
    EXPECT_TRUE(std::equal(res->data.begin(), res->data.end(), file.begin() + kFileHeader, file.end()))
        << "bitmap " << id << " differs from " << path;
  }
}

TEST(ResourceScript, TheCursorAndTheIconHaveTheNumbersOfTheirFiles) {
  struct Kind {
    const char* folder;
    const char* extension;
    int groupType;
    int imageType;
  };
  for (const Kind& kind : {Kind{"cursors", ".cur", kGroupCursor, kCursor}, Kind{"icons", ".ico", kGroupIcon, kIcon}}) {
    const auto files = FilesIn(kind.folder, kind.extension);
    EXPECT_FALSE(files.empty()) << kind.folder;
    for (const auto& [id, path] : files) {
      const Resource* group = Find(kind.groupType, Ordinal(id));
      ASSERT_NE(group, nullptr) << "no group resource " << id << " for " << path;
      // The group lists the file's images, each of which is a resource of its own.
      const Bytes file = ReadFile(path);
      ASSERT_GE(file.size(), 6u);
      const unsigned images = file[4] | file[5] << 8;
      Reader r{group->data};
      r.u16();
      r.u16();
      EXPECT_EQ(r.u16(), images) << path;
      int compiledImages = 0;
      for (const Resource& res : Compiled()) compiledImages += res.type == Ordinal(kind.imageType);
      EXPECT_GE(compiledImages, static_cast<int>(images)) << path;
    }
  }
}

}  // namespace
