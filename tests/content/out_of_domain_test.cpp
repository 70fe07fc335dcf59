// Values the windows never pass must stop the program with a message naming them,
// never read outside a table.
#include <gtest/gtest.h>

#include <string>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"

namespace {

// One call with exactly one argument out of range, the others being valid, so the expected message
// can come only from the value under test. Most values sit right beside a limit, such as -1 and 12
// for tenses 0 to 11. Middle words 52 and 54 surround the accepted blank number 53, and passive
// tenses 3, 7, 9 and 11 are in range but have no button.
struct BadCall {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing; each one holds its bad
  // arguments as literals.
  void (*call)();
  // Dots of a range are escaped so that they match only real dots. The text is placed at the end
  // of a longer pattern, so it must run to the end of the message.
  const char* message;  // a regular expression
};

// clang-format off
const BadCall kBadCalls[] = {
    {"BuildActiveRow(12, 0)",  [] { BuildActiveRow(12, 0); },  "BuildActiveRow: tense 12 outside 0\\.\\.11"},
    {"BuildActiveRow(-1, 0)",  [] { BuildActiveRow(-1, 0); },  "BuildActiveRow: tense -1 outside 0\\.\\.11"},
    {"BuildActiveRow(0, 7)",   [] { BuildActiveRow(0, 7); },   "BuildActiveRow: person 7 outside 0\\.\\.6"},
    {"BuildActiveRow(11, -1)", [] { BuildActiveRow(11, -1); }, "BuildActiveRow: person -1 outside 0\\.\\.6"},
    {"LayoutActiveRowPicture(0, 53, 11)", [] { LayoutActiveRowPicture({0, 53, 11}); }, "pronoun 0 outside 1\\.\\.7"},
    {"LayoutActiveRowPicture(8, 8, 32)",  [] { LayoutActiveRowPicture({8, 8, 32}); },  "pronoun 8 outside 1\\.\\.7"},
    {"LayoutActiveRowPicture(1, 7, 32)",  [] { LayoutActiveRowPicture({1, 7, 32}); },  "middle word 7 outside 8\\.\\.10"},
    {"LayoutActiveRowPicture(1, 52, 32)", [] { LayoutActiveRowPicture({1, 52, 32}); }, "middle word 52 outside 8\\.\\.10"},
    {"LayoutActiveRowPicture(1, 54, 32)", [] { LayoutActiveRowPicture({1, 54, 32}); }, "middle word 54 outside 8\\.\\.10"},
    {"LayoutActiveRowPicture(1, 53, 10)", [] { LayoutActiveRowPicture({1, 53, 10}); }, "final word 10 outside 11\\.\\.52"},
    {"LayoutActiveRowPicture(1, 53, 53)", [] { LayoutActiveRowPicture({1, 53, 53}); }, "final word 53 outside 11\\.\\.52"},
    {"PassiveButtonMap(3)",  [] { PassiveButtonMap(3); },  "PassiveButtonMap: tense 3 has no passive button"},
    {"PassiveButtonMap(7)",  [] { PassiveButtonMap(7); },  "PassiveButtonMap: tense 7 has no passive button"},
    {"PassiveButtonMap(9)",  [] { PassiveButtonMap(9); },  "PassiveButtonMap: tense 9 has no passive button"},
    {"PassiveButtonMap(11)", [] { PassiveButtonMap(11); }, "PassiveButtonMap: tense 11 has no passive button"},
    {"PassiveButtonMap(12)", [] { PassiveButtonMap(12); }, "PassiveButtonMap: tense 12 outside 0\\.\\.11"},
    {"PassiveButtonMap(-1)", [] { PassiveButtonMap(-1); }, "PassiveButtonMap: tense -1 outside 0\\.\\.11"},
    {"BuildPassiveRow(8, 0)",  [] { BuildPassiveRow(8, 0); },  "BuildPassiveRow: passive tense 8 outside 0\\.\\.7"},
    {"BuildPassiveRow(-1, 0)", [] { BuildPassiveRow(-1, 0); }, "BuildPassiveRow: passive tense -1 outside 0\\.\\.7"},
    {"BuildPassiveRow(0, 7)",  [] { BuildPassiveRow(0, 7); },  "BuildPassiveRow: person 7 outside 0\\.\\.6"},
    {"LayoutPassiveRowPicture(7, 7)",  [] { LayoutPassiveRowPicture(7, 7); },  "LayoutPassiveRowPicture: person 7 outside 0\\.\\.6"},
    {"LayoutPassiveRowPicture(0, 6)",  [] { LayoutPassiveRowPicture(0, 6); },  "LayoutPassiveRowPicture: phrase picture 6 outside 7\\.\\.14"},
    {"LayoutPassiveRowPicture(0, 15)", [] { LayoutPassiveRowPicture(0, 15); }, "LayoutPassiveRowPicture: phrase picture 15 outside 7\\.\\.14"},
    {"LayoutTenseLabel(12, 0)", [] { LayoutTenseLabel(12, 0); }, "LayoutTenseLabel: tense 12 outside 0\\.\\.11"},
    {"LayoutTenseLabel(-1, 0)", [] { LayoutTenseLabel(-1, 0); }, "LayoutTenseLabel: tense -1 outside 0\\.\\.11"},
    {"LayoutTenseLabel(0, 2)",  [] { LayoutTenseLabel(0, 2); },  "LayoutTenseLabel: lit 2 outside 0\\.\\.1"},
    {"LayoutTenseLabel(0, -1)", [] { LayoutTenseLabel(0, -1); }, "LayoutTenseLabel: lit -1 outside 0\\.\\.1"},
};
// clang-format on

TEST(OutOfDomainDeathTest, StopsNamingTheValue) {
  // In this style the child process starts the test program afresh and runs to the chosen death
  // check, instead of continuing from a bare fork, which is unreliable once other threads exist.
  // The child walks the same loop, so the table must have the same order in every run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const BadCall& bad : kBadCalls) {
    // The whole line, so a message from somewhere else cannot pass for this one.
#if GTEST_USES_SIMPLE_RE
    // GoogleTest's own expressions on Windows: no brackets, \w and \d instead; and the
    // C runtime there may end the line with \r\n.
    const std::string line = std::string("content.\\w+\\.cpp:\\d+: .*") + bad.message + "\\r?\\n";
#else
    // The pattern wants a source path under content, a line number and then the message, for
    // example "content/active_voice.cpp:40: BuildActiveRow: tense 12 outside 0..11". It is
    // searched for within the error output, so directories may precede the path. The closing
    // newline keeps a longer number, such as 0..110, from matching.
    const std::string line = std::string("content/[a-z_]+\\.cpp:[0-9]+: .*") + bad.message + "\n";
#endif
    // Passes only if the child dies and its error output matches; a call that returns normally is
    // a failure. The parent survives either way, so the remaining rows still run.
    EXPECT_DEATH(bad.call(), line) << bad.name;
  }
}

}  // namespace
