// The arithmetic of drawing a layout at a scale, the same on every platform: which
// scale a screen's dots per inch ask for, the largest scale at which a window fits a
// work area, where a layout coordinate lands in device pixels and back, and which art
// set a scale draws from. Our Win32 layer on Linux and the web and the Windows
// program's display scaling both use it, so that a window is the same size, and each
// picture on the same device pixels, whichever system draws it.
#pragma once

#include <algorithm>
#include <cmath>

namespace j3 {

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 4;
// A scale between whole numbers is a multiple of this: 120, 144 and 168 dots per inch
// are 1.25, 1.5 and 1.75, and a fit is taken down to the step below it.
inline constexpr double kScaleStep = 0.125;
// The art sets there are: the pictures and the dialog font drawn at 1x to 4x.
inline constexpr int kLargestSet = 4;

struct WindowSize {
  int w = 0;  // 0 x 0: not known
  int h = 0;
};

// A scale to the nearest step, from 1 to 4.
inline double NearestScale(double scale) {
  return std::clamp(std::round(scale / kScaleStep) * kScaleStep, static_cast<double>(kMinScale),
                    static_cast<double>(kMaxScale));
}

// The scale of a screen of `dpi` dots per inch: dpi / 96 to the nearest step, from 1 to
// 4; 1 for a value that is no number of dots.
inline double ScaleOfDotsPerInch(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return kMinScale;
  return NearestScale(dpi / 96.0);
}

// The largest scale, in steps, at which biggest fits inside workArea; kMaxScale when
// either is not known, kMinScale when even 1x does not fit (nothing smaller is there to show).
inline double LargestFittingScale(WindowSize workArea, WindowSize biggest) {
  if (workArea.w <= 0 || workArea.h <= 0 || biggest.w <= 0 || biggest.h <= 0) return kMaxScale;
  const double fits =
      std::min(static_cast<double>(workArea.w) / biggest.w, static_cast<double>(workArea.h) / biggest.h);
  // Down to a step, so a window at the fit still fits however its size rounds.
  const double stepped = std::floor(fits / kScaleStep + 1e-9) * kScaleStep;
  return std::clamp(stepped, static_cast<double>(kMinScale), static_cast<double>(kMaxScale));
}

// A scale within this of a whole number is that number: 1.9999 from a division is 2.
inline constexpr double kScaleTolerance = 1e-6;

// A layout coordinate in device pixels, rounded to nearest: the edges of rectangles
// map alike, so two that meet in the layout meet on the device.
inline int ToDevice(int value, double scale) { return static_cast<int>(std::floor(value * scale + 0.5)); }
// A device coordinate in layout pixels: the layout pixel whose device pixels hold it
// (the largest p with ToDevice(p) <= value).
inline int ToLayout(int value, double scale) {
  return static_cast<int>(std::ceil((value + 0.5) / scale - kScaleTolerance)) - 1;
}
// The art set drawn for a scale: the smallest of 1 to 4 at or above it (4 above 4).
inline int SetForScale(double scale) {
  for (int set = 1; set < kLargestSet; ++set)
    if (scale <= set + kScaleTolerance) return set;
  return kLargestSet;
}
// Whether a scale is its set's own, so the set's pixels are drawn one for one.
inline bool IsSetScale(double scale) { return std::abs(scale - SetForScale(scale)) <= kScaleTolerance; }

}  // namespace j3
