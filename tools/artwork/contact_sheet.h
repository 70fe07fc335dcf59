// One PNG with every picture at four times its size and its id above it, for a
// person to look at the artwork in one place.
#pragma once

#include <string>
#include <vector>

#include "tools/artwork/files.h"
#include "tools/artwork/raster.h"
#include "tools/artwork/text.h"

namespace artwork {

struct SheetEntry {
  std::string label;
  const Picture* picture;
  bool new_line;  // starts a new line of the sheet (a new strip)
};

Bytes DrawContactSheet(const Font& label_font, const std::vector<SheetEntry>& entries);

}  // namespace artwork
