// Rules every row text keeps: upper-case words separated by exactly two blanks.
#pragma once

#include <string>
#include <string_view>

// Empty when text keeps the rules, otherwise what it breaks.
inline std::string BlankRuleViolation(std::string_view text) {
  if (text.empty()) return "empty text";
  if (text.front() == ' ') return "leading blank";
  if (text.back() == ' ') return "trailing blank";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c != ' ') {
      if (c < 'A' || c > 'Z') return "character '" + std::string(1, c) + "' is not an upper-case letter";
      ++i;
      continue;
    }
    std::size_t run = 0;
    while (i < text.size() && text[i] == ' ') ++run, ++i;
    if (run != 2) return "a run of " + std::to_string(run) + " blanks at " + std::to_string(i - run);
  }
  return {};
}
