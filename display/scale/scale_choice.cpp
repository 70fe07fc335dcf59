/*
 * Settles on one drawing scale from several sources. ChooseScale asks the option and GDK_SCALE
 * first, then the desktop's factor, then Xft.dpi, and caps the winner at what fits the work area.
 * In ScaleAskedFor and the two text parsers 0 means no usable scale, which lets the next source
 * decide; ScaleOfDpi ends the chain and falls back to 1.
 */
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
  // "2.5" leaves end at the 5 and is refused, while "2.00" runs to last and gives 2.
  if (end != last || value < kMinScale || value > kMaxScale) return 0;
  return value;
}

double ParseOptionScale(std::string_view text) {
  // Only the plain decimal form: from_chars alone would take "1.", ".5" and "inf".
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // Without a point the fraction counts as "0"; "1." has an empty one, which digits refuses.
  const std::string_view fraction = point == text.npos ? std::string_view("0") : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(whole) || !digits(fraction)) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || value < kMinScale || value > kMaxScale) return 0;
  return NearestScale(value);
}

double ScaleAskedFor(double option, const char* gdkScale) {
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
  // Wanted 3 with room for 2.5 gives 2.5, but lowered is set only when the option was in range,
  // not for a desktop source.
  choice.lowered = choice.scale < wanted && sources.option >= kMinScale && sources.option <= kMaxScale;
  return choice;
}

}  // namespace j3
