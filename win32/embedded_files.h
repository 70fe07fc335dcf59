// The files the build embeds into the program (cmake/Embed.cmake), declared once:
// j3-embed defines each list, sorted by id, in a source of the library that embeds it.
#pragma once

#include <cstddef>
#include <span>

#include "win32/module.h"

// resources/: the program's bitmaps, cursor and icon
extern const j3::EmbeddedFile kEmbeddedBitmaps[];
extern const std::size_t kEmbeddedBitmapsCount;
extern const j3::EmbeddedFile kEmbeddedCursors[];
extern const std::size_t kEmbeddedCursorsCount;
extern const j3::EmbeddedFile kEmbeddedIcons[];
extern const std::size_t kEmbeddedIconsCount;

// win32/: the dialog font, which is the platform's, not the program's
extern const j3::EmbeddedFile kDialogFontFiles[];
extern const std::size_t kDialogFontFilesCount;
