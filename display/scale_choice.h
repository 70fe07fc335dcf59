// The integer scale the windows are shown at on a screen of many pixels per inch: each
// pixel of a window becomes N x N pixels of the screen. Chosen once, at the start, from
// the command line, the environment and the X resources, in that order.
#pragma once

#include <string_view>

namespace j3 {

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 4;

// "1" to "4" is that number; anything else (empty, "0", "x", "2.5", " 2") is 0.
int ParseScale(std::string_view text);
// The scale the user asked for: option if given (1 to 4; 0 when not), else GDK_SCALE's
// value if it holds an integer 1 to 4 (nullptr when unset); 0 when neither decides.
int ScaleAskedFor(int option, const char* gdkScale);
// The scale of the X resource Xft.dpi (nullptr when the server has none): dpi / 96,
// rounded, from 1 to 4; 1 for none, or for a value that is no number of dots.
int ScaleOfDpi(const char* xftDpi);
// The whole choice: what the user asked for, else what the resource says, else 1.
int ChooseScale(int option, const char* gdkScale, const char* xftDpi);

}  // namespace j3
