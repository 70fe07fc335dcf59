// Writes 0x00RRGGBB pixels as an uncompressed PNG (stored deflate blocks), so a
// person can look at what a test saw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace j3 {

// The PNG file's bytes for w x h pixels, rows pitch pixels apart.
std::vector<unsigned char> EncodePng(const std::uint32_t* pixels, int w, int h, int pitch);
// Writes the file; false if it cannot be written or the size is empty.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int w, int h, int pitch);

std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const unsigned char* data, std::size_t size);

}  // namespace j3
