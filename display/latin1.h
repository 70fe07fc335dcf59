// Text for the X selections' STRING target and WM_NAME, which are ISO 8859-1.
#pragma once

#include <string>

namespace j3 {

// ISO 8859-1 of UTF-8 text; false when a character has none.
bool Latin1Of(const std::string& utf8, std::string* latin1);

}  // namespace j3
