// A module's resources: the dialog templates and the embedded files (bitmaps,
// cursors, icons) that the windowing services load by name or id.
#pragma once

#include <cstddef>
#include <span>

struct DialogTemplate;

// One embedded file, keyed by the number of its resource.
struct EmbeddedFile {
  long id;
  const unsigned char* data;
  std::size_t size;
};

// What an instance handle points at.
struct Module {
  std::span<const DialogTemplate* const> dialogs;  // found by name
  std::span<const EmbeddedFile> bitmaps;           // BMP files, by id
  std::span<const EmbeddedFile> cursors;           // CUR files, by id
  std::span<const EmbeddedFile> icons;             // ICO files, by id
};
