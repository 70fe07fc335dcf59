/*
 * Assembles PNG files in memory, from raw pixel bytes to a finished byte vector. Both public
 * encoders first put the pixels through Scanlines, then turn the rows into a zlib stream, and Png
 * wraps that stream in the signature and chunks. They differ in channel count, colour type and how
 * the stream is made: StoredZlib frames the bytes uncompressed, while the RGB path calls zlib's
 * compressor.
 */
#include "tools/artwork/png.h"

#include <zlib.h>

#include <algorithm>

namespace artwork {
namespace {

// Most significant byte first, the order PNG uses for lengths, sizes and CRCs and zlib for its
// closing checksum.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so those two are joined before it is
  // taken.
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Filter byte 0 before every row.
std::vector<std::uint8_t> Scanlines(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> raw;
  const auto stride = static_cast<std::size_t>(width * channels);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    // No size check is made: pixels must hold at least width * channels * height bytes.
    const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
  }
  return raw;
}

std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> out = {0x78, 0x01};
  std::size_t at = 0;
  // A stored block's length field has 16 bits, hence the 65535 limit: 70000 bytes become blocks of
  // 65535 and 4465, and only the second carries the final flag 1. Testing at the end gives empty
  // input its one final block too.
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    out.push_back(at + n == raw.size() ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    // The length is repeated with its bits inverted, as the stored block format requires.
    out.push_back(static_cast<std::uint8_t>(~n));
    out.push_back(static_cast<std::uint8_t>(~n >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  Put32(out, static_cast<std::uint32_t>(adler32(1, raw.data(), static_cast<uInt>(raw.size()))));
  return out;
}

std::vector<std::uint8_t> Png(int width, int height, std::uint8_t colour_type, const std::vector<std::uint8_t>& idat) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  // Eight bits a channel, then the colour type; the zeros select deflate, the standard filter set
  // and no interlacing.
  header.insert(header.end(), {8, colour_type, 0, 0, 0});
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", idat);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
  return Png(width, height, 6, StoredZlib(Scanlines(width, height, 4, rgba)));
}

std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb) {
  const std::vector<std::uint8_t> raw = Scanlines(width, height, 3, rgb);
  // The worst-case size, so the buffer can't be too small; compress2 replaces it with the length
  // really written, and the resize cuts off the rest.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(size);
  return Png(width, height, 2, packed);
}

}  // namespace artwork
