// An art set fetched at run time (the hosted page's art-Nx.bin, written by
// j3-embed --set): its bitmaps, cursors and dialog font, as the module's larger sets.
#pragma once

#include <vector>

#include "win32/module.h"

namespace j3 {

struct ArtSetFiles {
  std::vector<unsigned char> bytes;  // what the lists point into
  std::vector<EmbeddedFile> bitmaps;
  std::vector<EmbeddedFile> cursors;
  std::vector<EmbeddedFile> fonts;
};

// Reads a set's file into out, keeping its bytes; false, and out empty, where it is
// not one (another magic, a file cut short, a count or size past its end, no font).
bool ReadArtSet(std::vector<unsigned char> bytes, ArtSetFiles* out);

}  // namespace j3
