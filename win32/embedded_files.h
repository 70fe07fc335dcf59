// The files the build embeds into the program (cmake/Embed.cmake), declared once:
// j3-embed defines each list, sorted by id, in a source of the library that embeds it.
#pragma once

#include <cstddef>
#include <span>

#include "win32/module.h"

// resources/: the program's bitmaps, cursor and icon
extern const j3::EmbeddedFile kEmbeddedBitmaps[];
extern const j3::EmbeddedFile* const kEmbeddedBitmapsEnd;
extern const j3::EmbeddedFile kEmbeddedCursors[];
extern const j3::EmbeddedFile* const kEmbeddedCursorsEnd;
extern const j3::EmbeddedFile kEmbeddedIcons[];
extern const j3::EmbeddedFile* const kEmbeddedIconsEnd;

// resources/: the larger art sets, bitmaps and cursor at 2x, 3x and 4x
extern const j3::EmbeddedFile kEmbeddedBitmaps2x[];
extern const j3::EmbeddedFile* const kEmbeddedBitmaps2xEnd;
extern const j3::EmbeddedFile kEmbeddedBitmaps3x[];
extern const j3::EmbeddedFile* const kEmbeddedBitmaps3xEnd;
extern const j3::EmbeddedFile kEmbeddedBitmaps4x[];
extern const j3::EmbeddedFile* const kEmbeddedBitmaps4xEnd;
extern const j3::EmbeddedFile kEmbeddedCursors2x[];
extern const j3::EmbeddedFile* const kEmbeddedCursors2xEnd;
extern const j3::EmbeddedFile kEmbeddedCursors3x[];
extern const j3::EmbeddedFile* const kEmbeddedCursors3xEnd;
extern const j3::EmbeddedFile kEmbeddedCursors4x[];
extern const j3::EmbeddedFile* const kEmbeddedCursors4xEnd;

// win32/: the dialog font, which is the platform's, not the program's, at 1x to 4x
extern const j3::EmbeddedFile kDialogFontFiles[];
extern const j3::EmbeddedFile* const kDialogFontFilesEnd;
extern const j3::EmbeddedFile kDialogFontFiles2x[];
extern const j3::EmbeddedFile* const kDialogFontFiles2xEnd;
extern const j3::EmbeddedFile kDialogFontFiles3x[];
extern const j3::EmbeddedFile* const kDialogFontFiles3xEnd;
extern const j3::EmbeddedFile kDialogFontFiles4x[];
extern const j3::EmbeddedFile* const kDialogFontFiles4xEnd;
