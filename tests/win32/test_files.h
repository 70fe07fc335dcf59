// The test module: small BMP and CUR files built byte by byte with the tests' own
// writer, and a few dialog templates of our own.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "tests/support/bmp_file.h"

using test_bmp::Bytes;
using test_bmp::MakeBmp;
using test_bmp::MakeCur;

// Pixels of the test bitmaps, 0x00RRGGBB.
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kFace = 0xF0F0F0;

// Bitmap ids of the test module.
inline constexpr int kEdgeBitmap = 300;    // 30 x 12, 24-bit: red left half, blue right half
inline constexpr int kStripBitmap = 301;   // 40 x 10, 4-bit: picture 0 red, picture 1 green left half on white
inline constexpr int kBrokenBitmap = 302;  // a BMP cut short
inline constexpr int kHandCursor = 1000;   // 32 x 32, hot spot (5, 7)
inline constexpr int kBrokenCursor = 1001;

HINSTANCE TestModule();
