// What a screen reader finds on the page: each window's buttons by name, as buttons it
// can press standing over them, its pictures by what they show, its filled rows (English,
// and Tamil marked as Tamil) to read aloud, the tutor's focus as the page's, and the
// rows once more in a live region when a tense is chosen.
#pragma once

#include "display/display.h"

namespace j3 {

// The web display's presented hook: brings the page's description of the window up
// to date with what it now shows.
void DescribeForScreenReaders(DisplayWindow* window, int pageNumber, const char* role);

}  // namespace j3
