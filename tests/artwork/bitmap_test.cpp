// Every committed bitmap: its size, its colour table, and which colours it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/artwork/resource_files.h"

namespace artwork_test {
namespace {

// A run of bitmap ids that share one size, both ends included; a bitmap on its own has first equal
// to last.
struct Range {
  int first, last, width, height;
};

// clang-format off
constexpr Range kBitmaps[] = {
    {1, 53, 122, 16},     // TamilWordStrip
    {54, 68, 89, 18},     // TenseLabelStrip
    {69, 70, 14, 14},     // FrameButtonStrip
    {71, 85, 250, 16},    // PassiveWordStrip
    {86, 93, 121, 24},    // MenuStrip
    {94, 94, 180, 99},    // LogoStrip
    {95, 99, 132, 37},    // AboutStrip
    {214, 214, 626, 4},   // bottom edge line
    {215, 215, 4, 445},   // side edge lines
    {216, 216, 626, 20},  // title strip
    {237, 237, 250, 16},  // unused copy of 71
};
// clang-format on

std::vector<int> AllIds() {
  std::vector<int> ids;
  for (const Range& r : kBitmaps)
    for (int id = r.first; id <= r.last; ++id) ids.push_back(id);
  return ids;
}

TEST(Bitmaps, TheFolderHoldsExactlyTheCatalogsBitmaps) {
  std::set<std::string> found, expected;
  // Subfolders are neither counted nor entered, but a stray file of any other name in the folder
  // fails the comparison below.
  for (const auto& entry : std::filesystem::directory_iterator(ResourceFolder() / "bitmaps"))
    if (entry.is_regular_file()) found.insert(entry.path().filename().string());
  for (int id : AllIds()) {
    char name[16];
    // Padded to three digits, so id 7 is looked for as 007.bmp and id 214 as 214.bmp.
    std::snprintf(name, sizeof name, "%03d.bmp", id);
    expected.insert(name);
  }
  // The set drops an id that two ranges share, so this counts distinct names: ids 1 to 99 without
  // a gap, then 214, 215, 216 and 237.
  EXPECT_EQ(expected.size(), 103u);
  EXPECT_EQ(found, expected);
}

TEST(Bitmaps, EachHasItsStripsSizeAndTheStandardColourTable) {
  for (const Range& r : kBitmaps)
    for (int id = r.first; id <= r.last; ++id) {
      const Bitmap b = LoadBitmap(id);
      EXPECT_EQ(b.width, r.width) << "bitmap " << id << ": width";
      EXPECT_EQ(b.height, r.height) << "bitmap " << id << ": height";
      // Compared entry by entry, so the right colours in another order fail too.
      for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(b.palette[i], kStandardColours[i])
            << "bitmap " << id << ", colour " << i << ": expected " << Describe(kStandardColours[i]) << ", got "
            << Describe(b.palette[i]);
    }
}

// Bitmaps that must all show the same set of colours.
struct Colours {
  std::vector<int> ids;
  std::vector<Rgb> colours;  // exactly the colours that occur
};

std::vector<Colours> ColourTable() {
  // The last id is included when the step lands on it: range(54, 64, 2) gives 54, 56, 58, 60, 62
  // and 64.
  auto range = [](int first, int last, int step = 1) {
    std::vector<int> ids;
    for (int id = first; id <= last; id += step) ids.push_back(id);
    return ids;
  };
  // Stops at 52, although the strip runs to 53: that one is blank and has its place in the next
  // row.
  std::vector<int> words = range(1, 52);
  for (int id : range(71, 85)) words.push_back(id);
  words.push_back(237);
  return {
      {words, {kWhite, kBlue}},
      {{53, 66}, {kWhite}},                                              // blank pictures
      {range(54, 64, 2), {kWhite, kLightGrey, kRed}},                    // tense words, normal
      {range(55, 65, 2), {kWhite, kYellow, kRed}},                       // tense words, lit
      {{67, 86, 88, 90, 92, 96, 97, 98}, {kWhite, kBlue}},               // plain blue letters
      {{68, 99}, {kWhite, kBlue, kYellow, kRed}},                        // lit Exit and OK
      {{87, 89, 91, 93}, {kWhite, kBlue, kYellow, kBrightGreen, kRed}},  // lit menu faces
      {{69, 70}, {kWhite, kDarkGreen}},                                  // frame faces
      {{94}, {kWhite, kYellow, kRed, kBlue}},                            // logo
      {{95}, {kWhite, kRed, kTeal}},                                     // name and city
      {{214, 215}, {kTeal}},
      {{216}, {kDarkGreen}},
  };
}

// Checks both ways, no colour beyond the row's and none of them absent. Only colours that pixels
// show count, not those merely present in the palette.
TEST(Bitmaps, EachShowsExactlyItsColours) {
  std::set<int> covered;
  for (const Colours& row : ColourTable())
    for (int id : row.ids) {
      covered.insert(id);
      const Bitmap b = LoadBitmap(id);
      std::vector<Rgb> seen;
      for (const Rgb& c : b.pixels)
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      for (const Rgb& c : seen)
        EXPECT_NE(std::find(row.colours.begin(), row.colours.end(), c), row.colours.end())
            << "bitmap " << id << " shows " << Describe(c);
      for (const Rgb& c : row.colours)
        EXPECT_NE(std::find(seen.begin(), seen.end(), c), seen.end()) << "bitmap " << id << " lacks " << Describe(c);
    }
  // A bitmap added to kBitmaps needs a row in ColourTable as well, and both counts of 103 raised.
  EXPECT_EQ(covered.size(), 103u) << "every bitmap has a row in the colour table";
}

TEST(Bitmaps, LogoHasTheBrandAboveTheTamilName) {
  const Bitmap logo = LoadBitmap(94);
  // Rows count downwards, so the lowest red is the largest y. A colour that never occurs leaves
  // its start value, which passes below; EachShowsExactlyItsColours is the test that demands both
  // colours.
  int lowest_red = -1, highest_blue = logo.height;
  for (int y = 0; y < logo.height; ++y)
    for (int x = 0; x < logo.width; ++x) {
      if (logo.At(x, y) == kRed) lowest_red = std::max(lowest_red, y);
      if (logo.At(x, y) == kBlue) highest_blue = std::min(highest_blue, y);
    }
  // With the logo 99 rows high the half is 49: red may reach row 48 at most, and blue may start at
  // row 49 at the earliest.
  EXPECT_LT(lowest_red, logo.height / 2) << "red outline of J3 reaches row " << lowest_red;
  EXPECT_GE(highest_blue, logo.height / 2) << "blue outline of the Tamil name starts at row " << highest_blue;
}

TEST(Bitmaps, MakersNameIsAboveTheCity) {
  const Bitmap about = LoadBitmap(95);
  int lowest_red = -1, highest_teal = about.height;
  for (int y = 0; y < about.height; ++y)
    for (int x = 0; x < about.width; ++x) {
      if (about.At(x, y) == kRed) lowest_red = std::max(lowest_red, y);
      if (about.At(x, y) == kTeal) highest_teal = std::min(highest_teal, y);
    }
  // Strictly less, so the two may not share even one row: red down to row 17 needs teal to start
  // at 18 or later.
  EXPECT_LT(lowest_red, highest_teal);
}

TEST(Bitmaps, UnusedBitmapIsTheFirstAgentPicture) {
  const Bitmap copy = LoadBitmap(237), original = LoadBitmap(71);
  // Compares the pixels alone; a failure says that the pictures differ, not where.
  EXPECT_TRUE(copy.pixels == original.pixels);
}

}  // namespace
}  // namespace artwork_test
