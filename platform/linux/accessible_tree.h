// What the Linux desktop's screen readers are shown of the windows, read from the
// window objects alone: each shown top-level window by its title; its buttons by their
// window texts, the names Windows gives them too; and each filled row of a tense
// window as one text, its English (the label's text) and its Tamil (the picture's).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace j3 {

struct AccessibleControl {
  enum class Kind { Button, Row };
  Kind kind = Kind::Button;
  HWND source = nullptr;  // the button, or the row's label
  std::string name;       // a button's text; a row's English, one blank between words
  std::string tamil;      // a row's Tamil sentence; empty for a button
  bool focused = false;   // the control with the keyboard focus, which a hover button shows lit
  bool enabled = false;
  RECT screen{};  // where it is on the screen, in the window's pixels
  bool operator==(const AccessibleControl&) const = default;
};

struct AccessibleWindow {
  HWND source = nullptr;
  std::string title;
  bool dialog = false;   // a modal window of the menu (it has an owner)
  bool enabled = false;  // not while a modal window of its own is open
  bool active = false;
  bool iconic = false;
  RECT screen{};
  std::vector<AccessibleControl> controls;  // in template order, a row where its picture stands
  bool operator==(const AccessibleWindow&) const = default;
};

// The shown top-level windows, oldest (the menu) first.
std::vector<AccessibleWindow> DescribeAccessibleWindows();

}  // namespace j3
