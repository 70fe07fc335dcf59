// The command line: the parser against a table of argument lists, its usage against
// the options it accepts, and the real program started without a display.
#include "platform/linux/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/processes.h"

namespace {

struct ParseCase {
  // Becomes the last part of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  // Views of string literals, which live as long as the program, so the table may keep them.
  std::vector<std::string_view> arguments;
  CommandAction action;
  std::string error;
  // Stays 0 where no scale is to be reported, which includes the wrong command lines and those
  // answered with help.
  double scale = 0;
  // Compared only in the cases whose action is Print.
  SheetVoices voices = SheetVoices::Both;
};

// What the wrong ones are told besides their own name.
const std::string kOptionsTold =
    ": the options are --help, --version, --print [active|passive] or --scale N (see j3-tense --help)";
// The three endings are joined to messages in the table below, so they must be defined above it:
// objects in one source file are initialised in the order they are written.
const std::string kScalesTold = ": N is a number from 1 to 4 (1.25, 1.5, 2...) (see j3-tense --help)";
const std::string kAfterTold = " (see j3-tense --help)";

// Arguments are read left to right and the first wrong one decides: "--foo --help" complains of
// --foo. --help and --version allow nothing after them, and a help that follows "--scale 2" drops
// the scale. A scale goes to the nearest eighth: 1.3 is 10.4 eighths, so 10, or 1.25; 3.2 is 25.6,
// so 26, or 3.25. The limits apply to the number as written: 4.01 is refused although it would
// round to 4.
const ParseCase kParseCases[] = {
    {"Nothing", {}, CommandAction::Run, "", 0},
    {"Help", {"--help"}, CommandAction::ShowHelp, "", 0},
    {"Version", {"--version"}, CommandAction::ShowVersion, "", 0},
    {"NothingAfterVersion",
     {"--version", "--help"},
     CommandAction::WrongArgument,
     "j3-tense: unexpected argument '--help' after --version" + kAfterTold},
    {"NothingAfterHelp",
     {"--help", "--foo"},
     CommandAction::WrongArgument,
     "j3-tense: unexpected argument '--foo' after --help" + kAfterTold},
    {"Unknown", {"--foo"}, CommandAction::WrongArgument, "j3-tense: unknown option '--foo'" + kOptionsTold, 0},
    {"UnknownBeforeHelp",
     {"--foo", "--help"},
     CommandAction::WrongArgument,
     "j3-tense: unknown option '--foo'" + kOptionsTold,
     0},
    {"ShortFormIsNotTaken", {"-h"}, CommandAction::WrongArgument, "j3-tense: unknown option '-h'" + kOptionsTold, 0},
    {"HelpWithAValue",
     {"--help=all"},
     CommandAction::WrongArgument,
     "j3-tense: unknown option '--help=all'" + kOptionsTold},
    {"OperandAfterVersion",
     {"--version", "x"},
     CommandAction::WrongArgument,
     "j3-tense: unexpected argument 'x' after --version" + kAfterTold},
    {"Operand", {"menu"}, CommandAction::WrongArgument, "j3-tense: unexpected argument 'menu'" + kOptionsTold},
    {"EmptyOperand", {""}, CommandAction::WrongArgument, "j3-tense: unexpected argument ''" + kOptionsTold},
    {"Print", {"--print"}, CommandAction::Print, ""},
    {"PrintActive", {"--print", "active"}, CommandAction::Print, "", 0, SheetVoices::Active},
    {"PrintPassive", {"--print", "passive"}, CommandAction::Print, "", 0, SheetVoices::Passive},
    {"PrintThenAnOption",
     {"--print", "--help"},
     CommandAction::WrongArgument,
     "j3-tense: unexpected argument '--help' after --print" + kAfterTold},
    {"PrintVoiceThenMore",
     {"--print", "passive", "bogus"},
     CommandAction::WrongArgument,
     "j3-tense: unexpected argument 'bogus' after --print passive" + kAfterTold},
    {"PrintAnotherVoice",
     {"--print", "Active"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value 'Active' for --print: [active|passive] is active or passive (see j3-tense --help)"},
    {"VoiceWithoutPrint",
     {"active"},
     CommandAction::WrongArgument,
     "j3-tense: unexpected argument 'active'" + kOptionsTold},
    {"PrintWithEquals",
     {"--print=active"},
     CommandAction::WrongArgument,
     "j3-tense: unknown option '--print=active'" + kOptionsTold},
    {"ScaleOne", {"--scale", "1"}, CommandAction::Run, "", 1},
    {"ScaleTwo", {"--scale", "2"}, CommandAction::Run, "", 2},
    {"ScaleFourWithEquals", {"--scale=4"}, CommandAction::Run, "", 4},
    {"LastScaleDecides", {"--scale", "2", "--scale=3"}, CommandAction::Run, "", 3},
    {"ScaleThenHelp", {"--scale", "2", "--help"}, CommandAction::ShowHelp, "", 0},
    {"ScaleZero",
     {"--scale", "0"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '0' for --scale" + kScalesTold,
     0},
    {"ScaleFive",
     {"--scale=5"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '5' for --scale" + kScalesTold,
     0},
    {"ScaleWord",
     {"--scale", "x"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value 'x' for --scale" + kScalesTold,
     0},
    // Between the whole scales, to the nearest eighth, as Xft.dpi is taken.
    {"ScaleOneAndAQuarter", {"--scale", "1.25"}, CommandAction::Run, "", 1.25},
    {"ScaleOneAndAHalf", {"--scale", "1.5"}, CommandAction::Run, "", 1.5},
    {"ScaleOneAndThreeQuarters", {"--scale=1.75"}, CommandAction::Run, "", 1.75},
    {"ScaleAnEighth", {"--scale", "2.125"}, CommandAction::Run, "", 2.125},
    {"ScaleToTheNearestEighth", {"--scale", "1.3"}, CommandAction::Run, "", 1.25},
    {"ScaleNearestEighthUp", {"--scale", "3.2"}, CommandAction::Run, "", 3.25},
    {"ScaleWholeWrittenAsAReal", {"--scale", "2.00"}, CommandAction::Run, "", 2},
    {"ScaleFourExactly", {"--scale", "4.0"}, CommandAction::Run, "", 4},
    {"ScaleBelowOne",
     {"--scale", "0.75"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '0.75' for --scale" + kScalesTold},
    {"ScaleJustAboveFour",
     {"--scale=4.01"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '4.01' for --scale" + kScalesTold},
    {"ScalePointOnly",
     {"--scale", "1."},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '1.' for --scale" + kScalesTold},
    {"ScaleNoWholePart",
     {"--scale", ".5"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '.5' for --scale" + kScalesTold},
    {"ScaleExponent",
     {"--scale", "1e0"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '1e0' for --scale" + kScalesTold},
    {"ScaleComma",
     {"--scale", "1,5"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '1,5' for --scale" + kScalesTold},
    {"ScalePlus",
     {"--scale", "+2"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '+2' for --scale" + kScalesTold},
    {"ScaleTwoPoints",
     {"--scale", "1.2.5"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '1.2.5' for --scale" + kScalesTold},
    {"ScaleInfinity",
     {"--scale", "inf"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value 'inf' for --scale" + kScalesTold},
    {"ScaleEmpty", {"--scale="}, CommandAction::WrongArgument, "j3-tense: wrong value '' for --scale" + kScalesTold, 0},
    {"ScaleTakesTheNextArgument",
     {"--scale", "--help"},
     CommandAction::WrongArgument,
     "j3-tense: wrong value '--help' for --scale" + kScalesTold,
     0},
    {"ScaleWithoutValue",
     {"--scale"},
     CommandAction::WrongArgument,
     "j3-tense: --scale needs a value" + kScalesTold,
     0},
    {"ScaleThenUnknown",
     {"--scale", "2", "--foo"},
     CommandAction::WrongArgument,
     "j3-tense: unknown option '--foo'" + kOptionsTold,
     0},
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, DecidesWhatToDo) {
  const ParseCase& c = GetParam();
  const CommandLine result = ReadCommandLine(c.arguments);
  // The casts make a failure show the two values as plain numbers, since a scoped enum has no
  // output operator of its own.
  EXPECT_EQ(static_cast<int>(result.action), static_cast<int>(c.action));
  // The cases that succeed expect an empty error, so a message left beside a valid action fails
  // too.
  EXPECT_EQ(result.error, c.error);
  // An exact comparison of doubles is sound here, because every multiple of an eighth in this
  // range has an exact binary form.
  EXPECT_EQ(result.scale, c.scale);
  if (c.action == CommandAction::Print) {
    EXPECT_EQ(static_cast<int>(result.voices), static_cast<int>(c.voices));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A newline at the very end adds no empty line, but blank lines inside the text are kept:
// "a\n\nb\n" gives "a", "" and "b". The line count of the printed sheet relies on both.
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
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
  EXPECT_EQ(lines.front().rfind("Usage: j3-tense", 0), 0u) << lines.front();

  // A value named in the usage, and one it takes.
  const std::map<std::string, std::string> kValues = {{"N", "2"}};
  std::vector<std::string> listed;
  for (const std::string& line : lines) {
    // An option's line is known by two blanks and a dash; the usage heading and any other text are
    // passed over.
    if (line.rfind("  -", 0) != 0) continue;
    std::istringstream words(line);
    std::string name, value;
    words >> name >> value;
    // The second word counts as a value only if kValues has a sample for it. Otherwise it is left
    // out of the listed name, which is why --print is expected alone below. A new placeholder
    // needs its sample there.
    const bool takesValue = kValues.count(value) != 0;
    listed.push_back(takesValue ? name + " " + value : name);
    // The 4 covers the two blanks of the indent and at least two characters after the name. For
    // "--scale N", 9 characters long, the line must be longer than 13.
    EXPECT_GT(line.size(), listed.back().size() + 4) << "no description: " << line;
    // The views point into name and kValues, which both outlive the call to the parser.
    std::vector<std::string_view> arguments{name};
    if (takesValue) arguments.push_back(kValues.at(value));
    // Feeds what the usage promises back to the parser, "--scale 2" for "--scale N", so the help
    // cannot list an option that is refused.
    EXPECT_NE(static_cast<int>(ReadCommandLine(arguments).action), static_cast<int>(CommandAction::WrongArgument))
        << "listed but not taken: " << listed.back();
  }
  // The complete list in its order, so adding, removing or moving an option in the usage means
  // changing this line too.
  EXPECT_EQ(listed, (std::vector<std::string>{"--help", "--version", "--print", "--scale N"}));
}

// The version macro must expand to a string literal, since it is joined to the one before it.
// VersionText has no newline at its end; the program's answer to --version does.
TEST(CommandLineVersion, IsTheProjectVersion) { EXPECT_EQ(VersionText(), "j3-tense " J3_EXPECTED_VERSION); }

// ---- the real program, with no display at all ----------------------------------------

struct Outcome {
  // A value that none of the tests expects, so a run that never finished cannot pass for a normal
  // exit.
  int exit_code = -1;
  std::string out, err;
};

// Runs the program with the test's environment less DISPLAY (and WAYLAND_DISPLAY).
Outcome RunWithoutDisplay(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {J3_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult result = RunCommand(argv, {"DISPLAY"}, Milliseconds(10000));
  // Not an ASSERT, because GoogleTest's fatal assertions work only in functions that return void.
  if (!result.finished) ADD_FAILURE() << "the program still ran after 10 s";
  return {result.finished ? result.exitCode : -1, result.out, result.err};
}

TEST(ProgramWithoutDisplay, NoOptionsEndsWithOneAndTheDisplayMessage) {
  const Outcome run = RunWithoutDisplay({});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  // Only the beginning is fixed, so the rest of the message may vary.
  EXPECT_EQ(run.err.rfind("j3-tense: cannot open the display", 0), 0u) << run.err;
  // The first newline has to be the last character, which means exactly one finished line. Empty
  // output is caught by the check above, since here both sides would come out as npos.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "expected one line, got: " << run.err;
}

struct AnswerCase {
  const char* name;
  std::vector<std::string> arguments;
  // 0 for an answer given, 2 for a wrong command line; 1 is kept for a display that cannot be
  // opened or output that cannot be written.
  int exit_code;
  std::string out, err;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ProgramAnswersWithoutDisplay : public ::testing::TestWithParam<AnswerCase> {};

// Both streams are compared whole, so an answer must leave standard error empty and a complaint
// must leave standard output empty.
TEST_P(ProgramAnswersWithoutDisplay, WritesItsAnswerAndExits) {
  const AnswerCase& c = GetParam();
  const Outcome run = RunWithoutDisplay(c.arguments);
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

// With DISPLAY removed, these cases pass only if the arguments are dealt with before a display is
// needed. The expected help is UsageText() called in the test itself, and each complaint is the
// parser's message plus one newline.
INSTANTIATE_TEST_SUITE_P(
    Options, ProgramAnswersWithoutDisplay,
    ::testing::Values(
        AnswerCase{"Help", {"--help"}, 0, UsageText(), ""},
        AnswerCase{"Version", {"--version"}, 0, "j3-tense " J3_EXPECTED_VERSION "\n", ""},
        AnswerCase{"Unknown", {"--foo"}, 2, "", "j3-tense: unknown option '--foo'" + kOptionsTold + "\n"},
        AnswerCase{"Operand", {"menu"}, 2, "", "j3-tense: unexpected argument 'menu'" + kOptionsTold + "\n"},
        AnswerCase{"ScaleZero", {"--scale", "0"}, 2, "", "j3-tense: wrong value '0' for --scale" + kScalesTold + "\n"},
        AnswerCase{"ScaleWord", {"--scale", "x"}, 2, "", "j3-tense: wrong value 'x' for --scale" + kScalesTold + "\n"},
        AnswerCase{
            "ScaleBelowOne", {"--scale", "0.5"}, 2, "", "j3-tense: wrong value '0.5' for --scale" + kScalesTold + "\n"},
        AnswerCase{"ScaleHelp", {"--scale", "2", "--help"}, 0, UsageText(), ""},
        AnswerCase{"PrintVoiceThenMore",
                   {"--print", "passive", "bogus"},
                   2,
                   "",
                   "j3-tense: unexpected argument 'bogus' after --print passive" + kAfterTold + "\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- --print ------------------------------------------------------------------------

// The block of the sheet that begins with heading, up to the blank line after it.
std::string Section(const std::string& sheet, const std::string& heading) {
  // The newline belongs to the search: without it "Active voice, Present perfect" would also match
  // the heading of "Present perfect continuous" and could return the wrong block.
  const std::size_t start = sheet.find(heading + "\n");
  // Returned as text so that the failing comparison itself says which heading was not found.
  if (start == std::string::npos) return "no section " + heading;
  const std::size_t end = sheet.find("\n\n", start);
  // Keeps the newline of the block's last line and drops the blank one: in "H\na\n\nB" the pair is
  // found at 3, so 4 characters are taken, "H\na\n". The last block has no blank line after it and
  // runs to the end of the sheet.
  return sheet.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

// Tells a heading by " voice, " in lower case, which the rows cannot contain because their English
// is in capitals.
std::vector<std::string> Headings(const std::string& sheet) {
  std::vector<std::string> headings;
  for (const std::string& line : Lines(sheet))
    if (line.find(" voice, ") != std::string::npos) headings.push_back(line);
  return headings;
}

TEST(ProgramPrints, OneActiveTenseWhole) {
  const Outcome run = RunWithoutDisplay({"--print", "active"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  // Written out in full instead of built from the content's own functions, so a change of wording
  // or of an ending in the content is noticed here.
  EXPECT_EQ(Section(run.out, "Active voice, Present perfect continuous"),
            "Active voice, Present perfect continuous\n"
            "I HAVE BEEN WRITING\tநான் எழுதிக்கொண்டே இருக்கிறேன்\n"
            "IT HAS BEEN WRITING\tஅது எழுதிக்கொண்டே இருக்கிறது\n"
            "HE HAS BEEN WRITING\tஅவன் எழுதிக்கொண்டே இருக்கிறான்\n"
            "SHE HAS BEEN WRITING\tஅவள் எழுதிக்கொண்டே இருக்கிறாள்\n"
            "WE HAVE BEEN WRITING\tநாங்கள் எழுதிக்கொண்டே இருக்கிறோம்\n"
            "YOU HAVE BEEN WRITING\tநீ எழுதிக்கொண்டே இருக்கிறாய்\n"
            "THEY HAVE BEEN WRITING\tஅவர்கள் எழுதிக்கொண்டே இருக்கிறார்கள்\n");
  EXPECT_EQ(Headings(run.out).size(), 12u);
  EXPECT_EQ(run.out.find("Passive"), std::string::npos);
}

TEST(ProgramPrints, OnePassiveTenseWhole) {
  const Outcome run = RunWithoutDisplay({"--print", "passive"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Section(run.out, "Passive voice, Future perfect"),
            "Passive voice, Future perfect\n"
            "THE BOOK WILL HAVE BEEN WRITTEN BY ME\tபுத்தகம் என்னால் எழுதப்பட்டு இருக்கும்\n"
            "THE BOOK WILL HAVE BEEN WRITTEN BY IT\tபுத்தகம் அதனால் எழுதப்பட்டு இருக்கும்\n"
            "THE BOOK WILL HAVE BEEN WRITTEN BY HIM\tபுத்தகம் அவனால் எழுதப்பட்டு இருக்கும்\n"
            "THE BOOK WILL HAVE BEEN WRITTEN BY HER\tபுத்தகம் அவளால் எழுதப்பட்டு இருக்கும்\n"
            "THE BOOK WILL HAVE BEEN WRITTEN BY US\tபுத்தகம் எங்களால் எழுதப்பட்டு இருக்கும்\n"
            "THE BOOK WILL HAVE BEEN WRITTEN BY YOU\tபுத்தகம் உன்னால் எழுதப்பட்டு இருக்கும்\n"
            "THE BOOK WILL HAVE BEEN WRITTEN BY THEM\tபுத்தகம் அவர்களால் எழுதப்பட்டு இருக்கும்\n");
  // Checks the order as well as the set: the passive sheet has eight tenses, without future
  // continuous and the three perfect continuous ones.
  EXPECT_EQ(Headings(run.out),
            (std::vector<std::string>{"Passive voice, Simple Present", "Passive voice, Present continuous",
                                      "Passive voice, Present perfect", "Passive voice, Simple Past",
                                      "Passive voice, Past continuous", "Passive voice, Past perfect",
                                      "Passive voice, Simple Future", "Passive voice, Future perfect"}));
}

TEST(ProgramPrints, BothVoicesAreTheActiveThenThePassive) {
  const Outcome both = RunWithoutDisplay({"--print"}), active = RunWithoutDisplay({"--print", "active"}),
                passive = RunWithoutDisplay({"--print", "passive"});
  EXPECT_EQ(both.exit_code, 0);
  // The single "\n" between them makes the blank line that parts the voices, so neither sheet may
  // end with a blank line of its own.
  EXPECT_EQ(both.out, active.out + "\n" + passive.out);
  // A heading, seven rows of English, a tab and Tamil, and a blank line between tenses.
  const std::vector<std::string> lines = Lines(both.out);
  // Twelve active and eight passive tenses make 20 blocks of nine lines. The last has no blank
  // line after it, which leaves 179.
  ASSERT_EQ(lines.size(), 20u * 9 - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t place = i % 9;
    if (place == 8) {
      EXPECT_EQ(lines[i], "") << "line " << i;
    } else if (place > 0) {
      // Exactly one tab, so that every row splits into two columns, English and Tamil.
      EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 1) << "line " << i;
    }
  }
}

}  // namespace

// ---- output that cannot be written ---------------------------------------------------

// Each answer into a full disk (/dev/full) and into a closed output: one line on
// standard error, and exit code 1.
class ProgramCannotWrite : public ::testing::TestWithParam<std::string> {};

TEST_P(ProgramCannotWrite, SaysSoOnOneLineAndExitsWithOne) {
  // The two fail differently: /dev/full opens normally and refuses the data when it is written,
  // which for buffered output may be as late as the flush, while ">&-" leaves the program no
  // standard output at all.
  for (const std::string redirect : {">/dev/full", ">&-"}) {
    // The argument after the command text becomes $0, so the program's path is passed quoted and
    // may contain blanks. The parameter is left unquoted so that "--print passive" splits into two
    // arguments. exec puts the program in the shell's place, so the exit code is its own.
    const std::string command = std::string("exec \"$0\" ") + GetParam() + " " + redirect;
    const CommandResult result = RunCommand({"sh", "-c", command, J3_PROGRAM}, {"DISPLAY"}, Milliseconds(10000));
    ASSERT_TRUE(result.finished) << command;
    EXPECT_EQ(result.exitCode, 1) << command;
    // The reason after the colon differs with the kind of failure, so only the fixed part is
    // compared.
    EXPECT_EQ(result.err.rfind("j3-tense: cannot write to standard output: ", 0), 0u) << command << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << command << ": " << result.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ProgramCannotWrite,
                         ::testing::Values("--help", "--version", "--print", "--print passive"), [](const auto& param) {
                           // Test names may hold only letters, digits and underscores, so the two
                           // dashes are cut off and blanks replaced: "--print passive" becomes
                           // "print_passive".
                           std::string name = param.param.substr(2);
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });
