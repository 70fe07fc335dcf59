// The one factor the windows are drawn at: device pixels for one pixel of their
// layout, as the display reports it. Every window, picture, font and event maps
// between the two by the functions here (base/device_pixels.h: ToDevice, ToLayout,
// SetForScale, IsSetScale), so that what meets at 1x meets at every scale.
#pragma once

#include "base/device_pixels.h"

namespace j3 {

// The current display's scale; 1 without a display.
double DisplayScale();

}  // namespace j3
