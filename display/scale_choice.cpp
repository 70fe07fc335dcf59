/*
 * Settles the window scale in steps, with 0 passed between them as "undecided", which works
 * because kMinScale is 1.
 */
#include "display/scale_choice.h"

#include <charconv>
#include <cmath>

namespace j3 {

int ParseScale(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For "2.5" from_chars reads 2 and stops at the point, so only the end check rejects it.
  if (error != std::errc() || end != text.data() + text.size() || value < kMinScale || value > kMaxScale) return 0;
  return value;
}

int ScaleAskedFor(int option, const char* gdkScale) {
  if (option >= kMinScale && option <= kMaxScale) return option;
  return gdkScale != nullptr ? ParseScale(gdkScale) : 0;
}

int ScaleOfDpi(const char* xftDpi) {
  if (xftDpi == nullptr) return kMinScale;
  const std::string_view text = xftDpi;
  double dpi = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
  // from_chars also accepts "inf" and "nan" as doubles.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(dpi) || dpi <= 0) return kMinScale;
  // Halves round up: 144 gives 1.5 and so 2, while 143 gives 1.
  const double scale = std::round(dpi / 96.0);
  // Clamped while still a double, since casting one too large for int is undefined.
  if (scale < kMinScale) return kMinScale;
  if (scale > kMaxScale) return kMaxScale;  // a scale the option could not ask for either
  return static_cast<int>(scale);
}

int ChooseScale(int option, const char* gdkScale, const char* xftDpi) {
  const int asked = ScaleAskedFor(option, gdkScale);
  return asked != 0 ? asked : ScaleOfDpi(xftDpi);
}

}  // namespace j3
