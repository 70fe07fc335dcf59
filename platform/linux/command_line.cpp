/*
 * Turns the program's arguments into one CommandLine record and builds the texts the command line
 * can print. A single option table feeds the parser, the usage and the error messages, so a new
 * row shows up in all three, though it also needs its own case in the parser's switch. A refused
 * argument comes back as a record carrying its message, for the caller to print. The last function
 * does the actual writing and reports failure through its return value.
 */
#include "platform/linux/command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "display/scale/scale_choice.h"

namespace {

enum class OptionId { Help, Version, Print, Scale };

struct Option {
  OptionId id;
  std::string_view name;
  std::string_view value;     // the value's name in the usage; empty for an option that takes none
  std::string_view accepted;  // the values it takes, as a wrong one is told
  std::string_view help;
};

// The order of the rows is the order the user sees, in the usage and in the list of options an
// error gives. Line breaks inside a help text are set by hand here; UsageText only indents what
// follows them.
constexpr std::array kOptions = {
    Option{OptionId::Help, "--help", "", "", "print this help and exit"},
    Option{OptionId::Version, "--version", "", "", "print the version and exit"},
    Option{OptionId::Print, "--print", "[active|passive]", "active or passive",
           "write every sentence and its Tamil translation,\n"
           "of both voices or of one, to standard output\n"
           "as UTF-8 text, and exit"},
    Option{OptionId::Scale, "--scale", "N", "a number from 1 to 4 (1.25, 1.5, 2...)",
           "show every window N times as large, 1 to 4,\n"
           "whole or between (1.25, 1.5; to the nearest 1/8)\n"
           "(else GDK_SCALE, else the desktop's window scaling,\n"
           "else Xft.dpi / 96, on Wayland the compositor's;\n"
           "never more than the screen holds)"},
};

std::string Usage(const Option& o) {
  std::string usage(o.name);
  if (!o.value.empty()) usage.append(" ").append(o.value);
  return usage;
}

// "--help, --version, --print [active|passive] or --scale N"
std::string OptionList() {
  std::string list;
  for (std::size_t i = 0; i < kOptions.size(); ++i)
    list += (i == 0 ? "" : i + 1 == kOptions.size() ? " or " : ", ") + Usage(kOptions[i]);
  return list;
}

CommandLine Wrong(const std::string& what) {
  CommandLine wrong;
  wrong.action = CommandAction::WrongArgument;
  wrong.error = "j3-tense: " + what + " (see j3-tense --help)";
  return wrong;
}

CommandLine WrongArgument(std::string_view what, std::string_view argument) {
  return Wrong(std::string(what) + " '" + std::string(argument) + "': the options are " + OptionList());
}

// Joins the table's texts into one sentence: "--print both" gives "wrong value 'both' for --print:
// [active|passive] is active or passive".
CommandLine WrongValue(const Option& o, std::string_view value) {
  return Wrong("wrong value '" + std::string(value) + "' for " + std::string(o.name) + ": " + std::string(o.value) +
               " is " + std::string(o.accepted));
}

// --help, --version and --print end the command line: what follows them would be
// ignored, so it is refused.
CommandLine Ending(CommandLine command, std::string_view option, std::span<const std::string_view> rest) {
  if (rest.empty()) return command;
  return Wrong("unexpected argument '" + std::string(rest.front()) + "' after " + std::string(option));
}

// The voice that may follow --print.
CommandLine PrintCommand(const Option& print, std::span<const std::string_view> rest) {
  // A fresh record, so a --scale read before --print is not carried over; its scale stays 0.
  CommandLine command;
  command.action = CommandAction::Print;
  // Anything that starts with a dash cannot be a voice, so "--print --help" is reported as an
  // unexpected argument rather than as a wrong voice.
  if (rest.empty() || rest.front().starts_with('-')) return Ending(command, print.name, rest);
  if (rest.front() == "active")
    command.voices = SheetVoices::Active;
  else if (rest.front() == "passive")
    command.voices = SheetVoices::Passive;
  else
    return WrongValue(print, rest.front());
  // The voice is now part of the option's name in a message: "--print active passive" complains of
  // 'passive' after --print active.
  return Ending(command, std::string(print.name) + " " + std::string(rest.front()), rest.subspan(1));
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
  CommandLine run;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // An option's value follows it, or its name and "=" (--scale=2).
    const std::string_view name = argument.substr(0, argument.starts_with("--") ? argument.find('=') : argument.npos);
    const auto option = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) { return o.name == name; });
    // Only --scale may carry "=value". For the others a name shorter than the argument means an
    // "=" was attached, so "--print=active" is refused as an unknown option.
    if (option == kOptions.end() || (option->id != OptionId::Scale && name.size() != argument.size()))
      return WrongArgument(argument.starts_with('-') ? "unknown option" : "unexpected argument", argument);
    switch (option->id) {
      case OptionId::Help: {
        CommandLine help;
        help.action = CommandAction::ShowHelp;
        return Ending(help, option->name, arguments.subspan(i + 1));
      }
      case OptionId::Version: {
        CommandLine version;
        version.action = CommandAction::ShowVersion;
        return Ending(version, option->name, arguments.subspan(i + 1));
      }
      case OptionId::Print: return PrintCommand(*option, arguments.subspan(i + 1));
      case OptionId::Scale: {
        std::string_view value;
        if (name.size() != argument.size()) {
          value = argument.substr(name.size() + 1);
        } else if (i + 1 < arguments.size()) {
          // Stepping i takes the value out of the loop, which would otherwise read it as the next
          // option. Whatever follows is taken, even if it starts with a dash.
          value = arguments[++i];
        } else {
          return Wrong(std::string(option->name) + " needs a value: " + std::string(option->value) + " is " +
                       std::string(option->accepted));
        }
        run.scale = j3::ParseOptionScale(value);
        // Zero marks a value that was not accepted, and is also the field's "not given", so it
        // must not leave here as a valid scale. Parsing goes on after a good value, and a later
        // --scale replaces an earlier one.
        if (run.scale == 0) return WrongValue(*option, value);
        break;
      }
    }
  }
  return run;
}

std::string UsageText() {
  std::size_t column = 0;
  // The widest usage sets the column, here "--print [active|passive]" with 24 characters. Help
  // texts then begin at column + 4 = 28: two spaces of margin, 24 of usage and two of gap.
  for (const Option& o : kOptions) column = std::max(column, Usage(o).size());
  std::string text =
      "Usage: j3-tense [OPTION]...\n"
      "Opens the tutor of the English tenses of the verb WRITE for readers of Tamil.\n"
      "\n";
  // A help of several lines goes on under its first, in the same column.
  for (const Option& o : kOptions) {
    std::string help(o.help);
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
      help.insert(at + 1, column + 4, ' ');
    // Since column is the largest usage size, the unsigned subtraction cannot wrap, and at least
    // two spaces separate usage and help.
    text += "  " + Usage(o) + std::string(column - Usage(o).size() + 2, ' ') + help + "\n";
  }
  text +=
      "\n"
      "In a tense window, a click on a row or the keys 1 to 7 read a row aloud;\n"
      "Ctrl+C copies the rows.\n";
  return text;
}

std::string VersionText() { return "j3-tense " J3_VERSION; }

int WriteStandardOutput(const std::string& text) {
  // Cleared so that a code left by some earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // fwrite may only fill the buffer, so a full disk can first show in the flush; the flush
  // therefore runs even when the write already fell short.
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return 0;
  // Saved at once, because the fprintf below may change errno.
  const int error = errno;
  std::fprintf(stderr, "j3-tense: cannot write to standard output: %s\n",
               error != 0 ? std::strerror(error) : "write error");
  return 1;
}
