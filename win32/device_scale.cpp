/*
 * Reads the scale afresh on each call and raises anything below 1 to 1.
 */
#include "win32/device_scale.h"

#include "display/display.h"

namespace j3 {

double DisplayScale() {
  Display* display = GetDisplay();
  const double scale = display != nullptr ? display->scale() : 1;
  return scale >= 1 ? scale : 1;
}

}  // namespace j3
