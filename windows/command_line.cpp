#include "windows/command_line.h"

#include <algorithm>
#include <array>

namespace {

enum class OptionId { Help, Version };

struct Option {
  OptionId id;
  std::string_view name;
  std::string_view help;
};

constexpr std::array kOptions = {
    Option{OptionId::Help, "--help", "print this help and exit"},
    Option{OptionId::Version, "--version", "print the version and exit"},
};

CommandLine Wrong(std::string_view what, std::string_view argument) {
  return {CommandAction::WrongArgument,
          "j3-tense: " + std::string(what) + " '" + std::string(argument) + "' (see j3-tense --help)"};
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
  for (std::string_view argument : arguments) {
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [&](const Option& o) { return o.name == argument; });
    if (option == kOptions.end())
      return Wrong(argument.starts_with('-') ? "unknown option" : "unexpected argument", argument);
    switch (option->id) {
      case OptionId::Help:
        return {CommandAction::ShowHelp, {}};
      case OptionId::Version:
        return {CommandAction::ShowVersion, {}};
    }
  }
  return {};
}

std::string UsageText() {
  std::size_t column = 0;
  for (const Option& o : kOptions) column = std::max(column, o.name.size());
  std::string text =
      "Usage: j3-tense [OPTION]\n"
      "Opens the tutor of the English tenses of the verb WRITE for readers of Tamil.\n"
      "\n";
  for (const Option& o : kOptions)
    text += "  " + std::string(o.name) + std::string(column - o.name.size() + 2, ' ') + std::string(o.help) + "\n";
  return text;
}

std::string VersionText() { return "j3-tense " J3_VERSION; }
