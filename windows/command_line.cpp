/*
 * Turns the program's arguments into a CommandLine and builds the texts for help and version. One
 * table, kOptions, serves both the reading and the usage text, so a new entry shows up in the help
 * by itself but also needs its own case in ReadCommandLine. An argument outside the table becomes
 * a WrongArgument command that carries its message; nothing is printed here.
 */
#include "windows/command_line.h"

#include <algorithm>
#include <array>

namespace {

enum class OptionId { Help, Version, Print };

struct Option {
  OptionId id;
  std::string_view name;
  std::string_view help;
  std::string_view operand = {};  // what may follow the option, as the usage shows it
};

constexpr std::array kOptions = {
    Option{OptionId::Help, "--help", "print this help and exit"},
    Option{OptionId::Version, "--version", "print the version and exit"},
    Option{OptionId::Print, "--print",
           "write every sentence and its Tamil translation,\n"
           "of both voices or of one, to standard output\n"
           "as UTF-8 text, and exit",
           "[active|passive]"},
};

// The voice that may follow --print; the next option, if any, is left alone.
CommandLine PrintCommand(std::span<const std::string_view> rest);

CommandLine Wrong(std::string_view what, std::string_view argument) {
  return {CommandAction::WrongArgument,
          "j3-tense: " + std::string(what) + " '" + std::string(argument) + "' (see j3-tense --help)"};
}

// Gets the arguments after --print, possibly none. An empty list or a word starting with '-' means
// both voices. The match is exact, so "Active" or an empty string is refused.
CommandLine PrintCommand(std::span<const std::string_view> rest) {
  CommandLine command{CommandAction::Print, {}, SheetVoices::Both};
  if (rest.empty() || rest.front().starts_with('-')) return command;
  if (rest.front() == "active") command.voices = SheetVoices::Active;
  else if (rest.front() == "passive") command.voices = SheetVoices::Passive;
  else return Wrong("--print takes active or passive, not", rest.front());
  return command;
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [&](const Option& o) { return o.name == argument; });
    if (option == kOptions.end())
      return Wrong(argument.starts_with('-') ? "unknown option" : "unexpected argument", argument);
    switch (option->id) {
      case OptionId::Help:
        return {CommandAction::ShowHelp, {}};
      case OptionId::Version:
        return {CommandAction::ShowVersion, {}};
      case OptionId::Print:
        // The span starts just past --print; when that was the last argument, i + 1 equals the
        // size and the span is empty, which is allowed.
        return PrintCommand(arguments.subspan(i + 1));
    }
  }
  // Reached when there are no arguments: the default CommandLine.
  return {};
}

std::string UsageText() {
  auto shown = [](const Option& o) { return std::string(o.name) + (o.operand.empty() ? "" : " ") + std::string(o.operand); };
  // The widest name with its operand sets the column: "--print [active|passive]" has 7 + 1 + 16 =
  // 24 characters.
  std::size_t column = 0;
  for (const Option& o : kOptions) column = std::max(column, shown(o).size());
  std::string text =
      "Usage: j3-tense [OPTION]\n"
      "Opens the tutor of the English tenses of the verb WRITE for readers of Tamil.\n"
      "\n";
  // A help of several lines goes on under its first, in the same column.
  for (const Option& o : kOptions) {
    std::string help(o.help);
    // Continuation lines are indented by the two leading blanks, the column and the gap of two: 24
    // + 4 = 28. The inserted blanks hold no newline, so searching on from at + 1 finds the next
    // original one.
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
      help.insert(at + 1, column + 4, ' ');
    text += "  " + shown(o) + std::string(column - shown(o).size() + 2, ' ') + help + "\n";
  }
  return text;
}

std::string VersionText() { return "j3-tense " J3_VERSION; }
