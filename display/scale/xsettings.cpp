/*
 * Looks up one integer setting by name in the raw bytes of an XSETTINGS property. Reader steps
 * through them and turns ok false for good at the first read past the end; from then on it yields
 * 0 or empty text, so the walk need not check after each field.
 */
#include "display/scale/xsettings.h"

#include <cstdint>

namespace j3 {

namespace {

// The property in the byte order its first byte names; every read checks the length.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  void bigEndian(bool big) { big_ = big; }
  std::uint32_t number(int bytes) {
    if (!take(bytes)) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      const std::uint32_t byte = data_[at_ - bytes + i];
      // Bytes 00 02 give 2 when big_ is set and 512 otherwise.
      value |= big_ ? byte << (8 * (bytes - 1 - i)) : byte << (8 * i);
    }
    return value;
  }
  std::string_view text(std::size_t length) {
    if (!take(length)) return {};
    return {reinterpret_cast<const char*>(data_ + at_ - length), length};
  }
  // Length 5 skips 3 bytes, length 8 none.
  void padTo4(std::size_t length) { take((4 - length % 4) % 4); }
  bool take(std::size_t bytes) {
    // at_ never exceeds size_, so the subtraction cannot wrap, whereas at_ + bytes could overflow.
    if (!ok_ || size_ - at_ < bytes) return ok_ = false;
    at_ += bytes;
    return true;
  }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool big_ = false;
  bool ok_ = true;
};

enum SettingType { kInteger = 0, kString = 1, kColor = 2 };

}  // namespace

std::optional<int> XSettingsInteger(const unsigned char* data, std::size_t size, std::string_view name) {
  if (data == nullptr || size < 12) return std::nullopt;
  Reader in(data, size);
  in.bigEndian(data[0] == 1);  // 0 LSBFirst, 1 MSBFirst
  in.take(4);                  // the byte order and three unused bytes
  in.number(4);                // the serial
  const std::uint32_t count = in.number(4);
  // Testing ok ends the loop early when count claims more settings than the data holds.
  for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
    const std::uint32_t type = in.number(1);
    in.take(1);
    const std::uint32_t nameLength = in.number(2);
    const std::string_view settingName = in.text(nameLength);
    in.padTo4(nameLength);
    in.number(4);  // the serial it last changed at
    switch (type) {
      case kInteger: {
        const auto value = static_cast<std::int32_t>(in.number(4));
        // A failed read also yields 0, so ok is checked before the value is believed.
        if (in.ok() && settingName == name) return value;
        break;
      }
      case kString: {
        const std::uint32_t length = in.number(4);
        in.take(length);
        in.padTo4(length);
        if (settingName == name) return std::nullopt;
        break;
      }
      case kColor:
        in.take(8);
        if (settingName == name) return std::nullopt;
        break;
      default: return std::nullopt;  // a type we cannot step over
    }
  }
  return std::nullopt;
}

}  // namespace j3
