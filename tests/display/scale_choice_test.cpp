// The scale the windows are shown at: the option first, then GDK_SCALE, then the X
// resource Xft.dpi, then 1; wrong values of each are passed over.
#include "display/scale_choice.h"

#include <gtest/gtest.h>

using namespace j3;

namespace {

struct ChoiceCase {
  const char* name;
  int option;            // 0: not given
  const char* gdkScale;  // nullptr: unset
  const char* xftDpi;    // nullptr: no such resource
  int expected;
};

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
    {"Dpi144RoundsUp", 0, nullptr, "144", 2},
    {"Dpi143RoundsDown", 0, nullptr, "143", 1},
    {"Dpi288", 0, nullptr, "288", 3},
    {"DpiWithAFraction", 0, nullptr, "191.5", 2},
    {"DpiLowIsStillOne", 0, nullptr, "40", 1},
    {"DpiHugeIsFour", 0, nullptr, "960", 4},
    {"DpiZero", 0, nullptr, "0", 1},
    {"DpiWord", 0, nullptr, "high", 1},
    {"DpiTrailingText", 0, nullptr, "192dpi", 1},
    {"DpiEmpty", 0, nullptr, "", 1},
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ScaleChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ScaleChoice, TakesTheFirstThatSaysAScaleFromOneToFour) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(ChooseScale(c.option, c.gdkScale, c.xftDpi), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ScaleChoice, TheResourceIsNeededOnlyWhenNeitherOptionNorVariableDecides) {
  // The driver reads the server's resources only for a 0 here.
  EXPECT_EQ(ScaleAskedFor(3, nullptr), 3);
  EXPECT_EQ(ScaleAskedFor(0, "4"), 4);
  EXPECT_EQ(ScaleAskedFor(0, "9"), 0);
  EXPECT_EQ(ScaleAskedFor(0, nullptr), 0);
}

TEST(ScaleChoice, ParseTakesOnlyTheFourDigits) {
  const std::pair<const char*, int> cases[] = {{"1", 1},  {"2", 2}, {"3", 3}, {"4", 4},  {"0", 0},  {"5", 0},
                                               {"02", 2}, {"", 0},  {"x", 0}, {"2x", 0}, {"+2", 0}, {"2 ", 0}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseScale(text), expected) << "'" << text << "'";
}

}  // namespace
