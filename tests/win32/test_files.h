// Small BMP and CUR files built byte by byte for the tests, and the test module
// that holds them with a few dialog templates of our own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <commctrl.h>
#include <windows.h>

using Bytes = std::vector<std::uint8_t>;

// An uncompressed BMP, bottom-up: value(x, y) is a palette index for 1, 4 and 8 bits,
// else 0x00RRGGBB. The palette is 0x00RRGGBB.
Bytes MakeBmp(int width, int height, int bitCount, const std::vector<std::uint32_t>& palette,
              const std::function<std::uint32_t(int x, int y)>& value);

// A 1-bit .cur: colour(x, y) true for white, transparent(x, y) for the AND mask.
Bytes MakeCur(int size, int hotX, int hotY, const std::function<bool(int x, int y)>& white,
              const std::function<bool(int x, int y)>& transparent);

// Pixels of the test bitmaps, 0x00RRGGBB.
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kFace = 0xF0F0F0;

// Bitmap ids of the test module.
inline constexpr int kEdgeBitmap = 300;      // 30 x 12, 24-bit: red left half, blue right half
inline constexpr int kStripBitmap = 301;     // 40 x 10, 4-bit: picture 0 red, picture 1 green left half on white
inline constexpr int kBrokenBitmap = 302;    // a BMP cut short
inline constexpr int kHandCursor = 1000;     // 32 x 32, hot spot (5, 7)
inline constexpr int kBrokenCursor = 1001;

HINSTANCE TestModule();
