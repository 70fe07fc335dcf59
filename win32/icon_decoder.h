// Decoding of .cur and .ico files into the objects behind HCURSOR and HICON. Every
// length is checked first: a malformed file yields nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "win32/icon.h"

namespace j3 {

// A .cur file: first image of a type-2 icon directory; nullptr if malformed.
std::unique_ptr<Cursor> DecodeCursor(const std::uint8_t* data, std::size_t size);
// A .ico file: the largest image of a type-1 icon directory; nullptr if malformed.
std::unique_ptr<Cursor> DecodeIcon(const std::uint8_t* data, std::size_t size);

}  // namespace j3
