// The scale the windows are drawn at on a screen of many pixels per inch: device pixels
// for one pixel of their layout, 1 to 4, whole or between (1.25, 1.5). Chosen once, at
// the start, as GTK programs choose theirs: the command line, then GDK_SCALE, then the
// desktop's XSETTINGS, then the X resource Xft.dpi; and never so large that a window
// leaves the screen: then the largest factor that fits. (On Wayland the compositor's
// preferred scale takes the place of the last three, and may change while the
// program runs.)
#pragma once

#include <string_view>

namespace j3 {

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 4;
// A scale between whole numbers is a multiple of this: Xft.dpi 120, 144 and 168 are
// 1.25, 1.5 and 1.75, and a fit is taken down to the step below it.
inline constexpr double kScaleStep = 0.125;

// "1" to "4", also written as a real ("2.0", "3.00"); anything else ("", "0", "x",
// "2.5", " 2") is 0. GDK_SCALE's reading: GTK takes only whole scales from it.
int ParseScale(std::string_view text);
// A scale as --scale takes it: digits, a point and digits if any ("1.25", "2"), from 1
// to 4, to the nearest step as Xft.dpi's; anything else ("", "0.5", "4.5", "1.", ".5",
// "1e0", "+2", " 2") is 0.
double ParseOptionScale(std::string_view text);
// The scale the user asked for: option if given (1 to 4; 0 when not), else GDK_SCALE's
// value if it holds a scale (nullptr when unset); 0 when neither decides.
double ScaleAskedFor(double option, const char* gdkScale);
// The scale of the X resource Xft.dpi (nullptr when the server has none): dpi / 96 to
// the nearest step, from 1 to 4; 1 for none, or for a value that is no number of dots.
double ScaleOfDpi(const char* xftDpi);

struct WindowSize {
  int w = 0;  // 0 x 0: not known
  int h = 0;
};

// Everything the choice reads, in its order.
struct ScaleSources {
  double option = 0;               // --scale; 0 when not given
  const char* gdkScale = nullptr;  // GDK_SCALE; nullptr when unset
  int windowScalingFactor = 0;     // XSETTINGS Gdk/WindowScalingFactor; 0 when the desktop has none
  const char* xftDpi = nullptr;    // the X resource Xft.dpi; nullptr when the server has none
};

struct ScaleChoice {
  double scale = kMinScale;
  bool lowered = false;  // the scale --scale asked for did not fit and was lowered
};

// The largest scale, in steps, at which biggest fits inside workArea; kMaxScale when
// either is not known, kMinScale when even 1x does not fit (nothing smaller is there to show).
double LargestFittingScale(WindowSize workArea, WindowSize biggest);
// The whole choice: the first source that gives a scale, else 1; then no more than fits.
ScaleChoice ChooseScale(const ScaleSources& sources, WindowSize workArea, WindowSize biggest);

}  // namespace j3
