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

// resources/: the larger art sets, bitmaps and cursor at 2x, 3x and 4x
extern const j3::EmbeddedFile kEmbeddedBitmaps2x[];
extern const std::size_t kEmbeddedBitmaps2xCount;
extern const j3::EmbeddedFile kEmbeddedBitmaps3x[];
extern const std::size_t kEmbeddedBitmaps3xCount;
extern const j3::EmbeddedFile kEmbeddedBitmaps4x[];
extern const std::size_t kEmbeddedBitmaps4xCount;
extern const j3::EmbeddedFile kEmbeddedCursors2x[];
extern const std::size_t kEmbeddedCursors2xCount;
extern const j3::EmbeddedFile kEmbeddedCursors3x[];
extern const std::size_t kEmbeddedCursors3xCount;
extern const j3::EmbeddedFile kEmbeddedCursors4x[];
extern const std::size_t kEmbeddedCursors4xCount;

// win32/: the dialog font, which is the platform's, not the program's, at 1x to 4x
extern const j3::EmbeddedFile kDialogFontFiles[];
extern const std::size_t kDialogFontFilesCount;
extern const j3::EmbeddedFile kDialogFontFiles2x[];
extern const std::size_t kDialogFontFiles2xCount;
extern const j3::EmbeddedFile kDialogFontFiles3x[];
extern const std::size_t kDialogFontFiles3xCount;
extern const j3::EmbeddedFile kDialogFontFiles4x[];
extern const std::size_t kDialogFontFiles4xCount;
