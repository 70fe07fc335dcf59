#include "win32/device_scale.h"

#include <cmath>

#include "display/display.h"

namespace j3 {

namespace {

// A scale within this of a whole number is that number: 1.9999 from a division is 2.
constexpr double kTolerance = 1e-6;

}  // namespace

double DisplayScale() {
  Display* display = GetDisplay();
  const double scale = display != nullptr ? display->scale() : 1;
  return scale >= 1 ? scale : 1;
}

int ToDevice(int value, double scale) { return static_cast<int>(std::floor(value * scale + 0.5)); }

// The largest p with ToDevice(p) <= value.
int ToLayout(int value, double scale) { return static_cast<int>(std::ceil((value + 0.5) / scale - kTolerance)) - 1; }

int SetForScale(double scale) {
  for (int set = 1; set < kLargestSet; ++set)
    if (scale <= set + kTolerance) return set;
  return kLargestSet;
}

bool IsSetScale(double scale) { return std::abs(scale - SetForScale(scale)) <= kTolerance; }

}  // namespace j3
