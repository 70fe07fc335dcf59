// The command line: the parser against a table of argument lists, its usage against
// the options it accepts, and the real program started without a display.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/processes.h"
#include "windows/command_line.h"

namespace {

struct ParseCase {
  const char* name;
  std::vector<std::string_view> arguments;
  CommandAction action;
  std::string error;
};

const ParseCase kParseCases[] = {
    {"Nothing", {}, CommandAction::Run, ""},
    {"Help", {"--help"}, CommandAction::ShowHelp, ""},
    {"Version", {"--version"}, CommandAction::ShowVersion, ""},
    {"FirstOfTwoDecides", {"--version", "--help"}, CommandAction::ShowVersion, ""},
    {"HelpBeforeAWrongOne", {"--help", "--foo"}, CommandAction::ShowHelp, ""},
    {"Unknown", {"--foo"}, CommandAction::WrongArgument, "j3-tense: unknown option '--foo' (see j3-tense --help)"},
    {"UnknownBeforeHelp", {"--foo", "--help"}, CommandAction::WrongArgument,
     "j3-tense: unknown option '--foo' (see j3-tense --help)"},
    {"ShortFormIsNotTaken", {"-h"}, CommandAction::WrongArgument,
     "j3-tense: unknown option '-h' (see j3-tense --help)"},
    {"HelpWithAValue", {"--help=all"}, CommandAction::WrongArgument,
     "j3-tense: unknown option '--help=all' (see j3-tense --help)"},
    {"AfterAGoodOne", {"--version", "x"}, CommandAction::ShowVersion, ""},
    {"Operand", {"menu"}, CommandAction::WrongArgument, "j3-tense: unexpected argument 'menu' (see j3-tense --help)"},
    {"EmptyOperand", {""}, CommandAction::WrongArgument, "j3-tense: unexpected argument '' (see j3-tense --help)"},
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, DecidesWhatToDo) {
  const ParseCase& c = GetParam();
  const CommandLine result = ReadCommandLine(c.arguments);
  EXPECT_EQ(static_cast<int>(result.action), static_cast<int>(c.action));
  EXPECT_EQ(result.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& param) { return std::string(param.param.name); });

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CommandLineUsage, ListsEveryOptionOnALineOfItsOwnAndOnlyOptionsItTakes) {
  const std::string usage = UsageText();
  ASSERT_FALSE(usage.empty());
  EXPECT_EQ(usage.back(), '\n');
  const std::vector<std::string> lines = Lines(usage);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("Usage: j3-tense", 0), 0u) << lines.front();

  std::vector<std::string> listed;
  for (const std::string& line : lines) {
    if (line.rfind("  -", 0) != 0) continue;
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    listed.push_back(name);
    EXPECT_GT(line.size(), name.size() + 4) << "no description: " << line;
    const std::string_view argument = name;
    EXPECT_NE(static_cast<int>(ReadCommandLine({&argument, 1}).action), static_cast<int>(CommandAction::WrongArgument))
        << "listed but not taken: " << name;
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"--help", "--version"}));
}

TEST(CommandLineVersion, IsTheProjectVersion) { EXPECT_EQ(VersionText(), "j3-tense " J3_EXPECTED_VERSION); }

// ---- the real program, with no display at all ----------------------------------------

struct Outcome {
  int exit_code = -1;
  std::string out, err;
};

// Runs the program with the test's environment less DISPLAY (and WAYLAND_DISPLAY).
Outcome RunWithoutDisplay(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {J3_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult result = RunCommand(argv, {"DISPLAY"}, Milliseconds(10000));
  if (!result.finished) ADD_FAILURE() << "the program still ran after 10 s";
  return {result.finished ? result.exitCode : -1, result.out, result.err};
}

TEST(ProgramWithoutDisplay, NoOptionsEndsWithOneAndTheDisplayMessage) {
  const Outcome run = RunWithoutDisplay({});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("j3-tense: cannot open the display", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "expected one line, got: " << run.err;
}

struct AnswerCase {
  const char* name;
  std::vector<std::string> arguments;
  int exit_code;
  std::string out, err;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ProgramAnswersWithoutDisplay : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ProgramAnswersWithoutDisplay, WritesItsAnswerAndExits) {
  const AnswerCase& c = GetParam();
  const Outcome run = RunWithoutDisplay(c.arguments);
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ProgramAnswersWithoutDisplay,
    ::testing::Values(AnswerCase{"Help", {"--help"}, 0, UsageText(), ""},
                      AnswerCase{"Version", {"--version"}, 0, "j3-tense " J3_EXPECTED_VERSION "\n", ""},
                      AnswerCase{"Unknown", {"--foo"}, 2, "", "j3-tense: unknown option '--foo' (see j3-tense --help)\n"},
                      AnswerCase{"Operand", {"menu"}, 2, "", "j3-tense: unexpected argument 'menu' (see j3-tense --help)\n"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
