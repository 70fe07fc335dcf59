/*
 * Splits one buffer into bitmap, cursor and font lists whose entries point into it; each record is
 * an id, a kind, a size, then that many bytes.
 */
#include "win32/art_set.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace j3 {

namespace {

constexpr char kMagic[] = "J3ARTSET";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;

bool Get32(const std::vector<unsigned char>& bytes, std::size_t* at, std::uint32_t* v) {
  if (bytes.size() - *at < 4) return false;
  *v = 0;
  for (int b = 0; b < 4; ++b) *v |= static_cast<std::uint32_t>(bytes[*at + b]) << (8 * b);
  *at += 4;
  return true;
}

}  // namespace

bool ReadArtSet(std::vector<unsigned char> bytes, ArtSetFiles* out) {
  *out = {};
  // Moved in before any entry is made, since entries hold addresses inside out->bytes.
  out->bytes = std::move(bytes);
  const std::vector<unsigned char>& b = out->bytes;
  std::size_t at = kMagicSize;
  std::uint32_t count = 0;
  bool ok = b.size() >= kMagicSize && std::memcmp(b.data(), kMagic, kMagicSize) == 0 && Get32(b, &at, &count);
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    std::uint32_t id = 0, kind = 0, size = 0;
    // Size is compared with what remains after the three fields, so at never passes the end and
    // the unsigned subtractions cannot wrap.
    ok = Get32(b, &at, &id) && Get32(b, &at, &kind) && Get32(b, &at, &size) && size <= b.size() - at && kind <= 2;
    if (!ok) break;
    const EmbeddedFile file{static_cast<long>(id), b.data() + at, size};
    (kind == 0 ? out->bitmaps : kind == 1 ? out->cursors : out->fonts).push_back(file);
    at += size;
  }
  // Exactly one font is required; bytes after the last record are ignored.
  if (!ok || out->fonts.size() != 1) {
    *out = {};
    return false;
  }
  return true;
}

}  // namespace j3
