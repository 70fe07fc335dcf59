#include "display/scale/scale_choice.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace j3 {

int ParseScale(std::string_view text) {
  int value = 0;
  const char* const last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc()) return 0;
  // GTK reads GDK_SCALE as a real; a whole number written so is still a whole scale.
  if (end != last && *end == '.') {
    ++end;
    if (end == last) return 0;
    while (end != last && *end == '0') ++end;
  }
  if (end != last || value < kMinScale || value > kMaxScale) return 0;
  return value;
}

int ScaleAskedFor(int option, const char* gdkScale) {
  if (option >= kMinScale && option <= kMaxScale) return option;
  return gdkScale != nullptr ? ParseScale(gdkScale) : 0;
}

double ScaleOfDpi(const char* xftDpi) {
  if (xftDpi == nullptr) return kMinScale;
  const std::string_view text = xftDpi;
  double dpi = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
  if (error != std::errc() || end != text.data() + text.size()) return kMinScale;
  return ScaleOfDotsPerInch(dpi);
}

ScaleChoice ChooseScale(const ScaleSources& sources, WindowSize workArea, WindowSize biggest) {
  double wanted = ScaleAskedFor(sources.option, sources.gdkScale);
  if (wanted == 0 && sources.windowScalingFactor >= kMinScale)
    wanted = std::min(sources.windowScalingFactor, kMaxScale);
  if (wanted == 0) wanted = ScaleOfDpi(sources.xftDpi);
  const double fits = LargestFittingScale(workArea, biggest);
  ScaleChoice choice;
  choice.scale = std::min(wanted, fits);
  choice.lowered = choice.scale < wanted && sources.option >= kMinScale && sources.option <= kMaxScale;
  return choice;
}

}  // namespace j3
