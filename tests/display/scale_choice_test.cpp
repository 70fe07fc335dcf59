// The scale the windows are shown at: the option first, then GDK_SCALE, then the
// desktop's XSETTINGS, then the X resource Xft.dpi (to the nearest eighth), then 1;
// wrong values of each are passed over; and never more than lets the biggest window
// fit the work area: then the largest step that does.
#include "display/scale/scale_choice.h"

#include <gtest/gtest.h>

using namespace j3;

namespace {

struct ChoiceCase {
  const char* name;
  double option;         // 0: not given
  const char* gdkScale;  // nullptr: unset
  const char* xftDpi;    // nullptr: no such resource
  double expected;
  int windowScalingFactor = 0;  // XSETTINGS Gdk/WindowScalingFactor; 0: none
  WindowSize workArea = {};     // 0 x 0: not known
  bool lowered = false;
};

// The tense windows, frame included, at 1x.
constexpr WindowSize kBiggest{632, 451};

const ChoiceCase kChoices[] = {
    {"NothingSaysOne", 0, nullptr, nullptr, 1},
    {"OptionFirst", 2, "3", "384", 2},
    {"OptionFour", 4, nullptr, nullptr, 4},
    {"GdkScaleWithoutOption", 0, "2", "96", 2},
    {"GdkScaleOverTheResource", 0, "1", "192", 1},
    {"GdkScaleThree", 0, "3", nullptr, 3},
    {"GdkScaleZeroIsPassedOver", 0, "0", "192", 2},
    {"GdkScaleFiveIsPassedOver", 0, "5", nullptr, 1},
    {"GdkScaleNotAnInteger", 0, "1.5", "192", 2},
    {"GdkScaleWord", 0, "two", nullptr, 1},
    {"GdkScaleEmpty", 0, "", "192", 2},
    {"GdkScaleWithABlank", 0, " 2", nullptr, 1},
    {"GdkScaleNegative", 0, "-2", nullptr, 1},
    {"Dpi96", 0, nullptr, "96", 1},
    {"Dpi192", 0, nullptr, "192", 2},
    {"Dpi120IsAQuarterMore", 0, nullptr, "120", 1.25},
    {"Dpi144IsHalfAgain", 0, nullptr, "144", 1.5},
    {"Dpi168IsThreeQuartersMore", 0, nullptr, "168", 1.75},
    {"Dpi143IsTheNearestEighth", 0, nullptr, "143", 1.5},
    {"Dpi100IsOne", 0, nullptr, "100", 1},
    {"Dpi288", 0, nullptr, "288", 3},
    {"DpiWithAFraction", 0, nullptr, "191.5", 2},
    {"DpiLowIsStillOne", 0, nullptr, "40", 1},
    {"DpiHugeIsFour", 0, nullptr, "960", 4},
    {"DpiZero", 0, nullptr, "0", 1},
    {"DpiWord", 0, nullptr, "high", 1},
    {"DpiTrailingText", 0, nullptr, "192dpi", 1},
    {"DpiEmpty", 0, nullptr, "", 1},
    // GTK reads GDK_SCALE as a real: a whole number written so counts.
    {"GdkScaleWrittenAsAReal", 0, "2.0", "96", 2},
    {"GdkScaleWithTwoZeros", 0, "3.00", nullptr, 3},
    {"GdkScaleWithAPointOnly", 0, "2.", "192", 2},
    // The desktop's setting (Xfce's "Window Scaling"), after GDK_SCALE, before Xft.dpi.
    {"WindowScalingFactor", 0, nullptr, nullptr, 2, 2},
    {"WindowScalingFactorOverTheResource", 0, nullptr, "96", 2, 2},
    {"GdkScaleOverWindowScalingFactor", 0, "1", nullptr, 1, 2},
    {"OptionOverWindowScalingFactor", 3, nullptr, nullptr, 3, 2},
    {"WindowScalingFactorZeroIsNone", 0, nullptr, "288", 3, 0},
    {"WindowScalingFactorAboveFourIsFour", 0, nullptr, nullptr, 4, 6},
    // The fit: no more than lets the biggest window fit the work area.
    {"FourOnFullHdIsTheLargestStepThatFits", 4, nullptr, nullptr, 2.375, 0, {1920, 1080}, true},
    {"TwoOn1024x768IsWhatFits", 2, nullptr, nullptr, 1.5, 0, {1024, 768}, true},
    {"TwoFitsOnFullHd", 2, nullptr, nullptr, 2, 0, {1920, 1080}, false},
    {"ThreeFitsWhereThreeTimesTheWindowDoes", 3, nullptr, nullptr, 3, 0, {1896, 1353}, false},
    {"OnePixelShortIsAStepLess", 3, nullptr, nullptr, 2.875, 0, {1896, 1352}, true},
    {"AnAutomaticScaleIsLoweredSilently", 0, nullptr, "384", 2.25, 0, {1920, 1050}},
    {"TheDesktopsSettingIsLoweredSilently", 0, nullptr, nullptr, 1.75, 2, {1280, 800}},
    {"TheResourceBetweenScalesIsLoweredToo", 0, nullptr, "168", 1.625, 0, {1366, 738}},
    {"AScreenSmallerThanTheWindowIsStillOne", 2, nullptr, nullptr, 1, 0, {640, 480}, true},
    {"AnUnknownWorkAreaLimitsNothing", 4, nullptr, nullptr, 4, 0, {0, 0}},
    {"OneIsNeverLowered", 1, nullptr, nullptr, 1, 0, {640, 480}},
    // --scale between the whole ones: over GDK_SCALE and the resource, and lowered alike.
    {"OptionOneAndAHalf", 1.5, "2", "192", 1.5},
    {"OptionOneAndAQuarterFitsFullHd", 1.25, nullptr, nullptr, 1.25, 0, {1920, 1080}},
    {"OptionTwoAndAHalfIsLoweredOnFullHd", 2.5, nullptr, nullptr, 2.375, 0, {1920, 1080}, true},
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ScaleChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ScaleChoiceTable, TakesTheFirstThatSaysAScaleFromOneToFour) {
  const ChoiceCase& c = GetParam();
  const ScaleChoice choice = ChooseScale({c.option, c.gdkScale, c.windowScalingFactor, c.xftDpi}, c.workArea, kBiggest);
  EXPECT_EQ(choice.scale, c.expected);
  EXPECT_EQ(choice.lowered, c.lowered);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleChoiceTable, ::testing::ValuesIn(kChoices),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ScaleChoice, TheResourceIsNeededOnlyWhenNeitherOptionNorVariableDecides) {
  // The driver reads the server's resources only for a 0 here.
  EXPECT_EQ(ScaleAskedFor(3, nullptr), 3);
  EXPECT_EQ(ScaleAskedFor(0, "4"), 4);
  EXPECT_EQ(ScaleAskedFor(0, "9"), 0);
  EXPECT_EQ(ScaleAskedFor(0, nullptr), 0);
}

TEST(ScaleChoice, ParseTakesTheFourWholeNumbersWrittenAsIntegersOrReals) {
  const std::pair<const char*, int> cases[] = {
      {"1", 1},   {"2", 2},   {"3", 3},  {"4", 4},    {"0", 0},   {"5", 0},    {"02", 2},  {"", 0},
      {"x", 0},   {"2x", 0},  {"+2", 0}, {"2 ", 0},   {"2.0", 2}, {"4.00", 4}, {"2.5", 0}, {"2.05", 0},
      {"5.0", 0}, {"0.0", 0}, {".0", 0}, {"2.0x", 0}, {"2,0", 0}, {"-2.0", 0}, {"1e0", 0}, {"2..0", 0}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseScale(text), expected) << "'" << text << "'";
}

TEST(ScaleChoice, TheOptionTakesRealsFromOneToFourToTheNearestEighth) {
  const std::pair<const char*, double> cases[] = {
      {"1", 1},         {"4", 4},      {"1.25", 1.25},    {"1.5", 1.5}, {"1.75", 1.75}, {"2.0", 2},
      {"3.125", 3.125}, {"1.3", 1.25}, {"1.0625", 1.125}, {"3.99", 4},  {"01.5", 1.5},  {"0.99", 0},
      {"4.001", 0},     {"0", 0},      {"", 0},           {".", 0},     {"1.", 0},      {".5", 0},
      {"-1.5", 0},      {"+1.5", 0},   {"1e0", 0},        {"1.5e0", 0}, {"inf", 0},     {"nan", 0},
      {"1,5", 0},       {" 1.5", 0},   {"1.5 ", 0},       {"1..5", 0},  {"0x2", 0},     {"2x", 0}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseOptionScale(text), expected) << "'" << text << "'";
}

TEST(ScaleChoice, GdkScaleStaysWhole) {
  // GTK defines GDK_SCALE as a whole number: between the whole ones it decides nothing.
  EXPECT_EQ(ScaleAskedFor(0, "1.5"), 0);
  EXPECT_EQ(ScaleAskedFor(1.5, "3"), 1.5);
}

TEST(ScaleChoice, TheLargestFittingScaleOfAWindow) {
  EXPECT_EQ(LargestFittingScale({1920, 1080}, kBiggest), 2.375);
  EXPECT_EQ(LargestFittingScale({3840, 2160}, kBiggest), 4);
  EXPECT_EQ(LargestFittingScale({2560, 1440}, kBiggest), 3.125);
  EXPECT_EQ(LargestFittingScale({1024, 768}, kBiggest), 1.5);
  EXPECT_EQ(LargestFittingScale({1264, 902}, kBiggest), 2) << "exactly twice the window";
  EXPECT_EQ(LargestFittingScale({600, 400}, kBiggest), 1) << "even 1x does not fit: nothing smaller is there";
  EXPECT_EQ(LargestFittingScale({1920, 1080}, {}), kMaxScale) << "no window known: no limit";
}

}  // namespace
