// What a screen reader finds on the page: each window's buttons by name, as buttons it
// can press, and the filled rows' English and Tamil text in a live region.
#pragma once

#include "display/display.h"

namespace j3 {

// The web display's presented hook: brings the page's description of the window up
// to date with what it now shows.
void DescribeForScreenReaders(DisplayWindow* window, int pageNumber, const char* role);

}  // namespace j3
