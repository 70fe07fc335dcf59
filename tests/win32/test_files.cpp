#include "tests/win32/test_files.h"

#include "win32/module.h"

#include <array>

#include "win32/dialog_template.h"

using namespace j3;

namespace {

void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::size_t Stride(int width, int bitCount) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

// BITMAPINFOHEADER, palette and rows; rows is called for each stored row.
Bytes InfoAndPalette(int width, int height, int bitCount, const std::vector<std::uint32_t>& palette) {
  Bytes b(40 + 4 * palette.size(), 0);
  Put32(b, 0, 40);
  Put32(b, 4, static_cast<std::uint32_t>(width));
  Put32(b, 8, static_cast<std::uint32_t>(height));
  Put16(b, 12, 1);
  Put16(b, 14, static_cast<std::uint32_t>(bitCount));
  Put32(b, 32, static_cast<std::uint32_t>(palette.size()));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    b[40 + 4 * i] = static_cast<std::uint8_t>(palette[i]);
    b[41 + 4 * i] = static_cast<std::uint8_t>(palette[i] >> 8);
    b[42 + 4 * i] = static_cast<std::uint8_t>(palette[i] >> 16);
  }
  return b;
}

void PutPixel(Bytes& row, int x, int bitCount, std::uint32_t v) {
  const auto ux = static_cast<std::size_t>(x);
  switch (bitCount) {
    case 1: row[ux / 8] = static_cast<std::uint8_t>(row[ux / 8] | (v & 1) << (7 - ux % 8)); break;
    case 4: row[ux / 2] = static_cast<std::uint8_t>(row[ux / 2] | (v & 0xF) << (ux % 2 == 0 ? 4 : 0)); break;
    case 8: row[ux] = static_cast<std::uint8_t>(v); break;
    default:
      row[ux * static_cast<std::size_t>(bitCount / 8)] = static_cast<std::uint8_t>(v);
      row[ux * static_cast<std::size_t>(bitCount / 8) + 1] = static_cast<std::uint8_t>(v >> 8);
      row[ux * static_cast<std::size_t>(bitCount / 8) + 2] = static_cast<std::uint8_t>(v >> 16);
      break;
  }
}

void AppendRows(Bytes& out, int width, int height, int bitCount,
                const std::function<std::uint32_t(int, int)>& value) {
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(Stride(width, bitCount), 0);
    for (int x = 0; x < width; ++x) PutPixel(row, x, bitCount, value(x, y));
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

Bytes MakeBmp(int width, int height, int bitCount, const std::vector<std::uint32_t>& palette,
              const std::function<std::uint32_t(int, int)>& value) {
  Bytes out(14, 0);
  out[0] = 'B';
  out[1] = 'M';
  const Bytes info = InfoAndPalette(width, height, bitCount, palette);
  out.insert(out.end(), info.begin(), info.end());
  Put32(out, 10, static_cast<std::uint32_t>(out.size()));
  AppendRows(out, width, height, bitCount, value);
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  return out;
}

Bytes MakeCur(int size, int hotX, int hotY, const std::function<bool(int, int)>& white,
              const std::function<bool(int, int)>& transparent) {
  Bytes image = InfoAndPalette(size, 2 * size, 1, {0x000000, 0xFFFFFF});
  AppendRows(image, size, size, 1, [&](int x, int y) { return white(x, y) ? 1u : 0u; });
  AppendRows(image, size, size, 1, [&](int x, int y) { return transparent(x, y) ? 1u : 0u; });
  Bytes out(6 + 16, 0);
  Put16(out, 2, 2);
  Put16(out, 4, 1);
  out[6] = static_cast<std::uint8_t>(size);
  out[7] = static_cast<std::uint8_t>(size);
  Put16(out, 10, static_cast<std::uint32_t>(hotX));
  Put16(out, 12, static_cast<std::uint32_t>(hotY));
  Put32(out, 14, static_cast<std::uint32_t>(image.size()));
  Put32(out, 18, static_cast<std::uint32_t>(out.size()));
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

extern const DialogTemplate kTestDialog;
extern const DialogTemplate kChildDialog;
extern const DialogTemplate kLargeDialog;
extern const DialogTemplate kDemoDialog;

HINSTANCE TestModule() {
  static const Bytes edge = MakeBmp(30, 12, 24, {}, [](int x, int) { return x < 15 ? kRed : kBlue; });
  static const Bytes strip = MakeBmp(40, 10, 4, {kWhite, kRed, kGreen, kBlue}, [](int x, int) -> std::uint32_t {
    if (x < 20) return 1;         // picture 0: red
    return x < 30 ? 2 : 0;        // picture 1: green left half, white right half
  });
  static const Bytes broken = [] {
    Bytes b = MakeBmp(8, 8, 8, {kRed}, [](int, int) { return 0u; });
    b.resize(b.size() - 5);
    return b;
  }();
  static const Bytes hand = MakeCur(
      32, 5, 7, [](int x, int) { return x < 16; }, [](int, int y) { return y >= 16; });
  static const Bytes brokenCursor = [] {
    Bytes b = hand;
    b[2] = 1;  // an icon, not a cursor
    return b;
  }();
  static const std::array<EmbeddedFile, 3> bitmaps{{
      {kEdgeBitmap, edge.data(), edge.size()},
      {kStripBitmap, strip.data(), strip.size()},
      {kBrokenBitmap, broken.data(), broken.size()},
  }};
  static const std::array<EmbeddedFile, 2> cursors{{
      {kHandCursor, hand.data(), hand.size()},
      {kBrokenCursor, brokenCursor.data(), brokenCursor.size()},
  }};
  static const std::array<const DialogTemplate*, 4> dialogs{&kTestDialog, &kChildDialog, &kLargeDialog, &kDemoDialog};
  static const Module module{dialogs, bitmaps, cursors, {}};
  return &module;
}
