// A module's resources: the dialog templates and the embedded files (bitmaps,
// cursors, icons) that the windowing layer load by name or id.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace j3 {

struct DialogTemplate;

// One embedded file, keyed by the number of its resource.
struct EmbeddedFile {
  long id;
  const unsigned char* data;
  std::size_t size;
};

}  // namespace j3

// What an instance handle points at.
struct HINSTANCE__ {
  std::span<const j3::DialogTemplate* const> dialogs;  // found by name
  std::span<const j3::EmbeddedFile> bitmaps;           // BMP files, by id
  std::span<const j3::EmbeddedFile> cursors;           // CUR files, by id
  std::span<const j3::EmbeddedFile> icons;             // ICO files, by id
  // The same bitmaps and cursors drawn at 2x, 3x and 4x, each as its 1x id plus the
  // scale times kArtSetStride (bitmap 2071 is bitmap 71 at 2x), as on Windows; a module
  // without them draws its 1x set at every scale.
  std::array<std::span<const j3::EmbeddedFile>, 3> largerBitmaps{};
  std::array<std::span<const j3::EmbeddedFile>, 3> largerCursors{};
};

namespace j3 {
using Module = HINSTANCE__;
// Resource ids of the larger art sets: id + set * kArtSetStride (tools/embed/resource_id.h).
inline constexpr long kArtSetStride = 1000;
}  // namespace j3
