// The tutor's command line, read before any display is opened, so that --help and
// --version answer where there is no display. Each option is one row of the table in
// command_line.cpp, which the usage is printed from as well.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/linux/sentence_sheet.h"

enum class CommandAction { Run, ShowHelp, ShowVersion, Print, WrongArgument };

struct CommandLine {
  CommandAction action = CommandAction::Run;
  std::string error;                       // WrongArgument: the one line that names it, without a newline
  SheetVoices voices = SheetVoices::Both;  // Print: which voices
  double scale = 0;                        // Run: --scale N, 1 to 4 in eighths; 0 when not given
};

// The arguments after the program's name, read in order; the first that ends the run
// (help, version, print or a wrong one) decides. --print takes the voice after it;
// nothing may follow --help, --version or --print [VOICE].
CommandLine ReadCommandLine(std::span<const std::string_view> arguments);

// "Usage: ..." and then every option on a line of its own.
std::string UsageText();
// "j3-tense 1.0.0": the version of the CMake project.
std::string VersionText();

// Writes text to standard output and flushes it: 0, or 1 after one line on standard
// error when it could not be written (a full disk, a closed output).
int WriteStandardOutput(const std::string& text);
