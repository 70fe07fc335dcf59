// The rectangles worth presenting: of those a paint pass changed, the ones no other
// covers whole.
#pragma once

#include <vector>

#include "display/display.h"

namespace j3 {

// The rectangles less those that another of them covers whole, in their order: a label
// painted twice in one pass (blanks, then its sentence) is shown once.
std::vector<DisplayRect> Uncovered(const DisplayRect* rects, int count);

}  // namespace j3
