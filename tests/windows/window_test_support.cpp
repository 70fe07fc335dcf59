/*
 * Checks how a control looks on the screen against the bitmaps embedded in the program.
 * EmbeddedPicture decodes one bitmap, ExpectedControl composes such pictures into the face a
 * control should show, PresentedControl reads the face the session really shows, and Difference
 * reports the first pixel where two pictures part. Pictures are held row by row from the top.
 * RunProgram enters the program through WinMain inside the test's process.
 */
#include "tests/windows/window_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "resources/program_module.h"
#include "win32/module.h"
#include "windows/main_window.h"

using namespace j3;

namespace {

// Reads byte by byte, so the field needs no alignment. The top byte is widened to unsigned first,
// since shifting 0x80 or more by 24 would reach the sign bit of an int.
std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

int RunProgram() { return WinMain(ProgramInstance(), nullptr, nullptr, 0); }

// Expects an uncompressed 4-bit bitmap with its rows stored bottom-up. An unknown id records a
// test failure and returns an empty picture.
Picture EmbeddedPicture(int bitmapId) {
  Picture picture;
  for (const EmbeddedFile& file : ProgramInstance()->bitmaps) {
    if (file.id != bitmapId) continue;
    const unsigned char* p = file.data;
    const std::uint32_t offset = Le32(p + 10);
    const int width = static_cast<int>(Le32(p + 18));
    const int height = static_cast<int>(Le32(p + 22));
    // The palette follows the 14-byte file header and the info header, whose first field is its
    // own size: 14 + 40 = 54.
    const unsigned char* palette = p + 14 + Le32(p + 14);
    // Rows are padded to 4 bytes: a width of 89 takes 356 bits, hence 12 words or 48 bytes.
    const int stride = ((width * 4 + 31) / 32) * 4;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
      const unsigned char* row = p + offset + static_cast<std::size_t>((height - 1 - y) * stride);
      for (int x = 0; x < width; ++x) {
        // Two pixels share a byte, the left one in the high half.
        const int index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
        const unsigned char* c = palette + index * 4;  // blue, green, red, reserved
        picture.pixels[static_cast<std::size_t>(y * width + x)] =
            (static_cast<std::uint32_t>(c[2]) << 16) | (c[1] << 8) | c[0];
      }
    }
  }
  if (picture.pixels.empty()) ADD_FAILURE() << "bitmap " << bitmapId << " is not embedded";
  return picture;
}

// Later placements paint over earlier ones. Pixels of the mask colour leave what lies beneath, and
// whatever falls outside the control is cut off.
Picture ExpectedControl(int width, int height, int firstBitmapId, std::span<const PicturePlacement> placements,
                        std::uint32_t mask, std::uint32_t ground) {
  Picture control{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), ground)};
  for (const PicturePlacement& placement : placements) {
    const Picture picture = EmbeddedPicture(firstBitmapId + placement.picture);
    for (int y = 0; y < picture.height && y < height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const int cx = placement.x + x;
        if (cx < 0 || cx >= width || picture.at(x, y) == mask) continue;
        control.pixels[static_cast<std::size_t>(y * width + cx)] = picture.at(x, y);
      }
  }
  return control;
}

Picture PresentedControl(const UiSession& session, HWND control) {
  const SIZE size = ClientSize(control);
  Picture picture{size.cx, size.cy, {}};
  picture.pixels.reserve(static_cast<std::size_t>(size.cx * size.cy));
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) picture.pixels.push_back(session.pixel(control, x, y));
  return picture;
}

// An empty string means the pictures are equal. Sizes are compared first, so the loop can use one
// pair of bounds for both.
std::string Difference(const Picture& expected, const Picture& actual) {
  std::ostringstream out;
  if (expected.width != actual.width || expected.height != actual.height) {
    out << "expected " << expected.width << "x" << expected.height << ", got " << actual.width << "x"
        << actual.height;
    return out.str();
  }
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (expected.at(x, y) != actual.at(x, y)) {
        // The switch to hex comes after the coordinates, which stay decimal while the colours
        // print as hex.
        out << "at (" << x << ", " << y << ") expected " << std::hex << expected.at(x, y) << ", got "
            << actual.at(x, y);
        return out.str();
      }
  return {};
}

// Text beyond 255 characters is cut to leave room for the closing zero.
std::string WindowText(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

SIZE ClientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}
