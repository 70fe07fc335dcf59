// Compiled by the structure tests with one library's headers only: the content
// tables must not reach the display, so this include must fail with j3_content's.
#include "display/display.h"
