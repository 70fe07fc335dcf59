/*
 * Turns UTF-8 into one byte per character and gives up with false at the first sequence that is
 * not a character up to U+00FF.
 */
#include "display/latin1.h"

namespace j3 {

bool Latin1Of(const std::string& utf8, std::string* latin1) {
  latin1->clear();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      latin1->push_back(static_cast<char>(c));
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      // C3 A9 becomes 3 << 6 | 0x29, which is E9.
      latin1->push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace j3
