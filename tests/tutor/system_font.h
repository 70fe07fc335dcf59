// Windows' own dialog font, for checking what the Windows build draws: "MS Sans Serif",
// 8-point at 96 dots per inch and its faces for other DPIs, read from a Windows bitmap
// font file (.fon) into the shape of our dialog font, so the same code lays a label
// out in either.
// Under Wine that file is Wine's own, from Debian's fonts-wine.
#pragma once

#include <optional>
#include <string>

#include "win32/dialog_font.h"

inline constexpr const char* kWineDialogFontFile = "/usr/share/wine/fonts/sserife.fon";
// Wine's MS Sans Serif for 120 dots per inch, the faces it draws from 120 DPI on.
inline constexpr const char* kWineDialogFont120File = "/usr/share/wine/fonts/sseriff.fon";

// The face of the given point size made for `dpi` dots per inch in a .fon file, or
// nothing when the file is missing, holds no such face or is malformed.
std::optional<j3::DialogFont> ReadWindowsBitmapFont(const std::string& path, int points, int dpi = 96);
