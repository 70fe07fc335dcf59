// Dialog templates as C++ data: the header of a dialog and its controls, with
// positions and sizes in dialog units, as a resource compiler would lay them out.
#pragma once

#include <cstdint>
#include <span>

namespace j3 {

struct DialogItemTemplate {
  std::uint32_t style;
  std::uint32_t exStyle;
  int x, y, cx, cy;         // dialog units, relative to the client area
  int id;                   // -1 for controls that carry no command
  const char* windowClass;  // "BUTTON" or "STATIC"
  const char* text;         // the control's text; nullptr when textOrdinal is used
  int textOrdinal;          // resource id used as text (SS_BITMAP: the bitmap), else 0
};

struct DialogTemplate {
  const char* name;  // "MAINDLG"
  std::uint32_t style;
  std::uint32_t exStyle;
  int x, y, cx, cy;  // dialog units
  const char* fontName;
  int pointSize;
  std::span<const DialogItemTemplate> items;  // template order = z order = tab order
  // What the window is, as the window system is told ("active-voice"), so that window
  // rules and testers can tell windows of one title apart; no part of a Win32 template.
  const char* role = nullptr;
  // The same controls in the same order, arranged for a screen taller than wide and for
  // one wider than tall where this arrangement would be shown below its size (the
  // display says: Display::arrangementFor); nullptr where the dialog has no such
  // arrangement. No part of a Win32 template either.
  const DialogTemplate* upright = nullptr;
  const DialogTemplate* sideways = nullptr;
};

}  // namespace j3
