// Windows' own dialog font, for checking what the Windows build draws: 8-point
// "MS Sans Serif" at 96 dots per inch, read from a Windows bitmap font file (.fon)
// into the shape of our dialog font, so the same code lays a label out in either.
// Under Wine that file is Wine's own, from Debian's fonts-wine.
#pragma once

#include <optional>
#include <string>

#include "win32/dialog_font.h"

inline constexpr const char* kWineDialogFontFile = "/usr/share/wine/fonts/sserife.fon";

// The face of the given point size at 96 dpi in a .fon file, or nothing when the file
// is missing, holds no such face or is malformed.
std::optional<j3::DialogFont> ReadWindowsBitmapFont(const std::string& path, int points);
