// The desktop's XSETTINGS property, as settings managers write it: the integer named
// is found among settings of every type, in either byte order; short or strange bytes
// give nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/scale/xsettings.h"

using namespace j3;

namespace {

// An _XSETTINGS_SETTINGS property, built setting by setting.
class Property {
 public:
  explicit Property(bool bigEndian) : big_(bigEndian) {
    bytes_ = {static_cast<unsigned char>(big_ ? 1 : 0), 0, 0, 0};
    number(7, 4);  // serial
    number(0, 4);  // count, filled in as settings are added
  }
  Property& integer(const std::string& name, std::int32_t value) {
    head(0, name);
    number(static_cast<std::uint32_t>(value), 4);
    return counted();
  }
  Property& text(const std::string& name, const std::string& value) {
    head(1, name);
    number(static_cast<std::uint32_t>(value.size()), 4);
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    pad(value.size());
    return counted();
  }
  Property& color(const std::string& name) {
    head(2, name);
    for (int i = 0; i < 4; ++i) number(0xFFFF, 2);
    return counted();
  }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  void number(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      const int shift = big_ ? 8 * (size - 1 - i) : 8 * i;
      bytes_.push_back(static_cast<unsigned char>(value >> shift));
    }
  }
  void pad(std::size_t length) { bytes_.insert(bytes_.end(), (4 - length % 4) % 4, 0); }
  void head(int type, const std::string& name) {
    bytes_.push_back(static_cast<unsigned char>(type));
    bytes_.push_back(0);
    number(static_cast<std::uint32_t>(name.size()), 2);
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    pad(name.size());
    number(1, 4);  // last-change serial
  }
  Property& counted() {
    ++count_;
    const std::size_t at = 8;
    for (int i = 0; i < 4; ++i) {
      const int shift = big_ ? 8 * (3 - i) : 8 * i;
      bytes_[at + i] = static_cast<unsigned char>(count_ >> shift);
    }
    return *this;
  }
  bool big_;
  std::uint32_t count_ = 0;
  std::vector<unsigned char> bytes_;
};

constexpr const char* kFactor = "Gdk/WindowScalingFactor";

std::optional<int> Factor(const std::vector<unsigned char>& bytes) {
  return XSettingsInteger(bytes.data(), bytes.size(), kFactor);
}

class XSettingsByteOrder : public ::testing::TestWithParam<bool> {};

TEST_P(XSettingsByteOrder, FindsTheIntegerAmongSettingsOfEveryType) {
  Property p(GetParam());
  p.text("Net/ThemeName", "Adwaita")
      .color("Gtk/Color")
      .integer("Xft/DPI", 98304)
      .integer(kFactor, 2)
      .integer("Gdk/UnscaledDPI", 98304);
  EXPECT_EQ(Factor(p.bytes()), 2);
  EXPECT_EQ(XSettingsInteger(p.bytes().data(), p.bytes().size(), "Xft/DPI"), 98304);
  EXPECT_EQ(XSettingsInteger(p.bytes().data(), p.bytes().size(), "Net/ThemeName"), std::nullopt) << "not an integer";
  EXPECT_EQ(XSettingsInteger(p.bytes().data(), p.bytes().size(), "Gdk/Window"), std::nullopt) << "a prefix is no name";
}

INSTANTIATE_TEST_SUITE_P(Orders, XSettingsByteOrder, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "BigEndian" : "LittleEndian"; });

TEST(XSettings, AMissingSettingOrCutBytesGiveNothing) {
  Property p(false);
  p.text("Net/ThemeName", "Adwaita").integer(kFactor, 3);
  EXPECT_EQ(Factor(p.bytes()), 3);
  std::vector<unsigned char> cut = p.bytes();
  cut.resize(cut.size() - 1);  // the value's last byte gone
  EXPECT_EQ(Factor(cut), std::nullopt);
  Property none(false);
  none.integer("Xft/DPI", 98304);
  EXPECT_EQ(Factor(none.bytes()), std::nullopt);
  EXPECT_EQ(XSettingsInteger(nullptr, 0, kFactor), std::nullopt);
  // A string whose length runs past the end must not be read past it.
  Property lying(false);
  lying.text("Net/ThemeName", "x").integer(kFactor, 2);
  std::vector<unsigned char> bytes = lying.bytes();
  bytes[12 + 4 + 16 + 4] = 0xFF;  // the string's length, after its header, name and serial
  EXPECT_EQ(Factor(bytes), std::nullopt);
}

}  // namespace
