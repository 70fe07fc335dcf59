// j3-artwork: draws every bitmap, the hand cursor and the icon from Debian's fonts.
//
//   j3-artwork [FOLDER]                 writes FOLDER/bitmaps, cursors and icons
//                                       (default: the repository's resources/)
//   j3-artwork --contact-sheet FILE     writes all the pictures into one PNG
//
// The output depends only on the fonts and this code: two runs give the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/artwork/contact_sheet.h"
#include "tools/artwork/files.h"
#include "tools/artwork/pictures.h"

namespace {

namespace fs = std::filesystem;
using artwork::Bytes;

constexpr const char* kTamilBold = "/usr/share/fonts/truetype/noto/NotoSansTamil-Bold.ttf";
constexpr const char* kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

void Write(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string BitmapName(int id) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.bmp", id);
  return name;
}

void Report(const artwork::BitmapSet& set) {
  for (const artwork::FitLog& fit : set.fits)
    std::printf("%-18s x scale %.4f .. %.4f%s\n", fit.strip.c_str(), fit.min_scale, fit.max_scale,
                fit.misses ? ("  (" + std::to_string(fit.misses) + " not exact)").c_str() : "");
}

// The set of scale n: bitmaps/ and cursors/ at 1x, bitmaps/Nx/ and cursors/Nx/ beside
// them, run-length encoded.
void WriteSet(const fs::path& folder, const artwork::BitmapSet& set, int n) {
  const fs::path bitmaps = n == 1 ? folder / "bitmaps" : folder / "bitmaps" / (std::to_string(n) + "x");
  const fs::path cursors = n == 1 ? folder / "cursors" : folder / "cursors" / (std::to_string(n) + "x");
  for (const artwork::Bitmap& b : set.bitmaps)
    Write(bitmaps / BitmapName(b.id), n == 1 ? artwork::EncodeBmp4(b.picture) : artwork::EncodeBmp4Rle(b.picture));
  Write(cursors / "1000.cur",
        artwork::EncodeCursor(artwork::DrawHandCursor(n), artwork::kHandHotX * n, artwork::kHandHotY * n));
}

void WriteResources(const fs::path& folder, const artwork::BitmapSet& set) {
  WriteSet(folder, set, 1);
  Write(folder / "icons" / "272.ico", artwork::EncodeIcon(artwork::DrawTrophyIcons()));
  // The Windows program's icon 272: the same trophy at the sizes its shell asks for.
  std::vector<artwork::Picture> windows_icon;
  for (int size : artwork::kWindowsIconSizes) windows_icon.push_back(artwork::DrawTrophy(size));
  Write(folder / "icons" / "windows" / "272.ico", artwork::EncodeIcon(windows_icon));
  for (int size : artwork::kDesktopIconSizes)
    Write(folder / "icons" / ("j3-tense-" + std::to_string(size) + ".png"),
          artwork::EncodeTransparentPng(artwork::DrawTrophy(size)));
  for (int size : artwork::kWebIconSizes)
    Write(folder / "icons" / ("j3-tense-" + std::to_string(size) + ".png"),
          artwork::EncodeTransparentPng(artwork::DrawTrophy(size)));
}

void WriteContactSheet(const fs::path& file, const artwork::Fonts& fonts, const artwork::BitmapSet& set) {
  const artwork::Picture hand = artwork::DrawHandCursor();
  const std::vector<artwork::Picture> icons = artwork::DrawTrophyIcons();
  std::vector<artwork::SheetEntry> entries;
  const artwork::Picture* side_line = nullptr;
  for (const artwork::Bitmap& b : set.bitmaps) {
    // The tall side line goes last, where it hides nothing.
    if (b.id == 215) {
      side_line = &b.picture;
      continue;
    }
    // A new line at the first bitmap of each strip and for each resource outside them.
    const bool new_line =
        b.id == 1 || b.id == 54 || b.id == 69 || b.id == 71 || b.id == 86 || b.id == 94 || b.id == 95 || b.id > 99;
    entries.push_back({std::to_string(b.id), &b.picture, new_line});
  }
  entries.push_back({"cursor 1000", &hand, true});
  entries.push_back({"icon 272 (32)", &icons[0], false});
  entries.push_back({"icon 272 (16)", &icons[1], false});
  if (side_line) entries.push_back({"215", side_line, false});
  Write(file, artwork::DrawContactSheet(fonts.sans, entries));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const artwork::Fonts fonts{artwork::Font(kTamilBold), artwork::Font(kSans), artwork::Font(kSansBold)};
    const artwork::BitmapSet set = artwork::DrawBitmaps(fonts);
    Report(set);
    if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
      WriteContactSheet(argv[2], fonts, set);
    } else if (argc <= 2) {
      const fs::path folder = argc == 2 ? fs::path(argv[1]) : fs::path(J3_DEFAULT_OUTPUT);
      WriteResources(folder, set);
      for (int n : artwork::kSetScales)
        if (n > 1) {
          const artwork::BitmapSet larger = artwork::DrawBitmaps(fonts, n);
          Report(larger);
          WriteSet(folder, larger, n);
        }
    } else {
      std::fprintf(stderr, "usage: j3-artwork [FOLDER] | --contact-sheet FILE.png\n");
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "j3-artwork: %s\n", e.what());
    return 1;
  }
  return 0;
}
