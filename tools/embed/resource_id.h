// The number of a resource file, read from its name: resources/bitmaps/071.bmp is
// bitmap 71. The embedder and the .rc writer number the files alike with it.
#pragma once

#include <cstdlib>
#include <string>

inline long ResourceIdFromPath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return std::strtol(name.c_str(), nullptr, 10);
}
