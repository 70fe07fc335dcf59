// The command line: the parser against a table of argument lists, its usage against
// the options it accepts, and the real program started without a display.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "windows/command_line.h"

// POSIX leaves the declaration of environ to the program. RunWithoutDisplay walks it up to its
// closing null pointer.
extern char** environ;

namespace {

// One row of the parser's table: the arguments without the program's own name, and the exact
// action, message and scale they must give. The views point at string literals, so they stay valid
// for the whole run.
struct ParseCase {
  const char* name;
  std::vector<std::string_view> arguments;
  CommandAction action;
  std::string error;
  // Zero where no scale is to be reported. That includes rows which end in help or an error after
  // a good scale: "--scale 2 --help" expects 0, not 2.
  int scale;
};

// What the wrong ones are told besides their own name.
const std::string kOptionsTold = ": the options are --help, --version or --scale N (see j3-tense --help)";
// Both texts are compared whole, here and in the tests of the real program, so a change of wording
// in the parser has to be repeated in them.
const std::string kScalesTold = ": N is 1, 2, 3 or 4 (see j3-tense --help)";

// Built at run time from the two strings above, which must stay defined before it: within one
// source file such objects are initialised in order of definition. The rows fix a reading from
// left to right in which the first help, version or wrong argument decides, so "--version x" never
// gets to complain of x, while a later scale replaces an earlier one.
const ParseCase kParseCases[] = {
    {"Nothing", {}, CommandAction::Run, "", 0},
    {"Help", {"--help"}, CommandAction::ShowHelp, "", 0},
    {"Version", {"--version"}, CommandAction::ShowVersion, "", 0},
    {"FirstOfTwoDecides", {"--version", "--help"}, CommandAction::ShowVersion, "", 0},
    {"HelpBeforeAWrongOne", {"--help", "--foo"}, CommandAction::ShowHelp, "", 0},
    {"Unknown", {"--foo"}, CommandAction::WrongArgument, "j3-tense: unknown option '--foo'" + kOptionsTold, 0},
    {"UnknownBeforeHelp", {"--foo", "--help"}, CommandAction::WrongArgument,
     "j3-tense: unknown option '--foo'" + kOptionsTold, 0},
    {"ShortFormIsNotTaken", {"-h"}, CommandAction::WrongArgument, "j3-tense: unknown option '-h'" + kOptionsTold, 0},
    {"HelpWithAValue", {"--help=all"}, CommandAction::WrongArgument,
     "j3-tense: unknown option '--help=all'" + kOptionsTold, 0},
    {"AfterAGoodOne", {"--version", "x"}, CommandAction::ShowVersion, "", 0},
    {"Operand", {"menu"}, CommandAction::WrongArgument, "j3-tense: unexpected argument 'menu'" + kOptionsTold, 0},
    {"EmptyOperand", {""}, CommandAction::WrongArgument, "j3-tense: unexpected argument ''" + kOptionsTold, 0},
    {"ScaleOne", {"--scale", "1"}, CommandAction::Run, "", 1},
    {"ScaleTwo", {"--scale", "2"}, CommandAction::Run, "", 2},
    {"ScaleFourWithEquals", {"--scale=4"}, CommandAction::Run, "", 4},
    {"LastScaleDecides", {"--scale", "2", "--scale=3"}, CommandAction::Run, "", 3},
    {"ScaleThenHelp", {"--scale", "2", "--help"}, CommandAction::ShowHelp, "", 0},
    {"ScaleZero", {"--scale", "0"}, CommandAction::WrongArgument, "j3-tense: wrong value '0' for --scale" + kScalesTold, 0},
    {"ScaleFive", {"--scale=5"}, CommandAction::WrongArgument, "j3-tense: wrong value '5' for --scale" + kScalesTold, 0},
    {"ScaleWord", {"--scale", "x"}, CommandAction::WrongArgument, "j3-tense: wrong value 'x' for --scale" + kScalesTold, 0},
    {"ScaleFraction", {"--scale", "1.5"}, CommandAction::WrongArgument,
     "j3-tense: wrong value '1.5' for --scale" + kScalesTold, 0},
    {"ScaleEmpty", {"--scale="}, CommandAction::WrongArgument, "j3-tense: wrong value '' for --scale" + kScalesTold, 0},
    {"ScaleTakesTheNextArgument", {"--scale", "--help"}, CommandAction::WrongArgument,
     "j3-tense: wrong value '--help' for --scale" + kScalesTold, 0},
    {"ScaleWithoutValue", {"--scale"}, CommandAction::WrongArgument, "j3-tense: --scale needs a value" + kScalesTold, 0},
    {"ScaleThenUnknown", {"--scale", "2", "--foo"}, CommandAction::WrongArgument,
     "j3-tense: unknown option '--foo'" + kOptionsTold, 0},
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// ParseCase. Without it a failure would show the row as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, DecidesWhatToDo) {
  const ParseCase& c = GetParam();
  const CommandLine result = ReadCommandLine(c.arguments);
  // Compared as int, so that a failure prints two numbers.
  EXPECT_EQ(static_cast<int>(result.action), static_cast<int>(c.action));
  EXPECT_EQ(result.error, c.error);
  EXPECT_EQ(result.scale, c.scale);
}

// The row's name becomes the end of the test's name, so names must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The newline that ends the text adds no empty line after it; blank lines in between are kept as
// empty strings.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Reads the options back out of the usage text and feeds each one to ReadCommandLine, so the text
// cannot promise what the parser refuses. The closing comparison also fixes their order, so a new
// option in the usage must be added there.
TEST(CommandLineUsage, ListsEveryOptionOnALineOfItsOwnAndOnlyOptionsItTakes) {
  const std::string usage = UsageText();
  ASSERT_FALSE(usage.empty());
  EXPECT_EQ(usage.back(), '\n');
  const std::vector<std::string> lines = Lines(usage);
  ASSERT_FALSE(lines.empty());
  // Searching backwards from position 0 can match at the start alone, which makes this a test for
  // a prefix.
  EXPECT_EQ(lines.front().rfind("Usage: j3-tense", 0), 0u) << lines.front();

  // A value named in the usage, and one it takes.
  const std::map<std::string, std::string> kValues = {{"N", "2"}};
  std::vector<std::string> listed;
  for (const std::string& line : lines) {
    // An option's line is known by its two spaces and a dash; headings and other text are passed
    // over.
    if (line.rfind("  -", 0) != 0) continue;
    std::istringstream words(line);
    std::string name, value;
    words >> name >> value;
    // The second word counts as a value when kValues knows it. "--scale N" is listed with its N
    // and tried as "--scale 2", while the second word after "--help" already belongs to the
    // description.
    const bool takesValue = kValues.count(value) != 0;
    listed.push_back(takesValue ? name + " " + value : name);
    // Four covers the two leading spaces and two more characters: a "--help" line, with a name of
    // 6, must be longer than 10.
    EXPECT_GT(line.size(), listed.back().size() + 4) << "no description: " << line;
    // The views borrow from name and kValues, which both outlive the call.
    std::vector<std::string_view> arguments{name};
    if (takesValue) arguments.push_back(kValues.at(value));
    EXPECT_NE(static_cast<int>(ReadCommandLine(arguments).action), static_cast<int>(CommandAction::WrongArgument))
        << "listed but not taken: " << listed.back();
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"--help", "--version", "--scale N"}));
}

// The version is joined to the text as adjacent literals, so the macro must be a quoted string.
TEST(CommandLineVersion, IsTheProjectVersion) { EXPECT_EQ(VersionText(), "j3-tense " J3_EXPECTED_VERSION); }

// ---- the real program, with no display at all ----------------------------------------

struct Outcome {
  // Stays -1 if the program could not be started or waited for. A normal exit gives 0 to 255, and
  // death by a signal gives minus the signal's number, such as -9 for a kill.
  int exit_code = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program with the test's environment less DISPLAY and WAYLAND_DISPLAY.
Outcome RunWithoutDisplay(const std::vector<std::string>& arguments) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    // The equals sign is part of the comparison, so a variable whose name merely begins with
    // DISPLAY is kept.
    if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=")) env.emplace_back(entry);
  }
  std::vector<std::string> argv = {J3_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The pointers lead into the strings' own buffers, so argv and env must not change between here
  // and the start of the program. The closing null marks the end of each list.
  auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
  };
  std::vector<char*> argp = pointers(argv), envp = pointers(env);

  // Writable arrays, because mkstemp puts the real name in place of the X's; the same arrays later
  // serve to read and delete the files.
  char out_path[] = "/tmp/j3-command-line-out-XXXXXX", err_path[] = "/tmp/j3-command-line-err-XXXXXX";
  // With files instead of pipes the program can write any amount without a reader, so it is enough
  // to wait for its end and read afterwards.
  const int out_fd = mkstemp(out_path), err_fd = mkstemp(err_path);
  Outcome run;
  if (out_fd < 0 || err_fd < 0) {
    ADD_FAILURE() << "no temporary files";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A read from standard input meets end of file at once and cannot wait on a terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  pid_t pid = -1;
  // The path is taken as it stands, with no search of PATH. Failure comes back as a nonzero error
  // number.
  const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The child holds its own copies as 1 and 2. The files are opened again by name later, which
  // starts the reading at their beginning.
  close(out_fd);
  close(err_fd);
  int status = 0;
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argp[0];
  } else if (waitpid(pid, &status, 0) == pid) {
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  run.out = ReadAll(out_path);
  run.err = ReadAll(err_path);
  unlink(out_path);
  unlink(err_path);
  return run;
}

TEST(ProgramWithoutDisplay, NoOptionsEndsWithOneAndTheDisplayMessage) {
  const Outcome run = RunWithoutDisplay({});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("j3-tense: cannot open the display", 0), 0u) << run.err;
  // The first newline must also be the last character, so the message is a single finished line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "expected one line, got: " << run.err;
}

// What the real program must write and return: its answer on standard output with exit code 0, or
// a complaint on standard error with 2. Both streams are compared whole, so the one not used has
// to be empty.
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

// The expected help comes from UsageText in the test's own process, so the program must print just
// that, with nothing added. The errors are the parser's messages plus one newline.
INSTANTIATE_TEST_SUITE_P(
    Options, ProgramAnswersWithoutDisplay,
    ::testing::Values(AnswerCase{"Help", {"--help"}, 0, UsageText(), ""},
                      AnswerCase{"Version", {"--version"}, 0, "j3-tense " J3_EXPECTED_VERSION "\n", ""},
                      AnswerCase{"Unknown", {"--foo"}, 2, "", "j3-tense: unknown option '--foo'" + kOptionsTold + "\n"},
                      AnswerCase{"Operand", {"menu"}, 2, "", "j3-tense: unexpected argument 'menu'" + kOptionsTold + "\n"},
                      AnswerCase{"ScaleZero", {"--scale", "0"}, 2, "", "j3-tense: wrong value '0' for --scale" + kScalesTold + "\n"},
                      AnswerCase{"ScaleWord", {"--scale", "x"}, 2, "", "j3-tense: wrong value 'x' for --scale" + kScalesTold + "\n"},
                      AnswerCase{"ScaleHelp", {"--scale", "2", "--help"}, 0, UsageText(), ""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
