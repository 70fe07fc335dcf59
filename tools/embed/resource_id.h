// The number of a resource file, read from its name: resources/bitmaps/071.bmp is
// bitmap 71. A file of a larger art set, in a folder named for its scale
// (resources/bitmaps/2x/071.bmp), is that number plus the scale times kSetStride:
// bitmap 2071 is bitmap 71 drawn at 2x. The embedder and the .rc writer number the
// files alike with it.
#pragma once

#include <cstdlib>
#include <string>

inline constexpr long kSetStride = 1000;

inline long ResourceIdFromPath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  long id = std::strtol(name.c_str(), nullptr, 10);
  if (slash != std::string::npos && slash > 0) {
    const auto before = path.find_last_of('/', slash - 1);
    const std::string folder = path.substr(before == std::string::npos ? 0 : before + 1, slash - (before + 1));
    if (folder.size() == 2 && folder[0] >= '2' && folder[0] <= '9' && folder[1] == 'x')
      id += (folder[0] - '0') * kSetStride;
  }
  return id;
}
