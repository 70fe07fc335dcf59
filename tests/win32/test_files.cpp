/*
 * Builds the module handle that the tests load their bitmaps, cursors and dialogs from. The files
 * are generated in memory on the first call, listed by id in tables, and joined with the dialog
 * templates in one Module. Everything is static because the tables hold pointers into the byte
 * buffers, and later calls return the same address.
 */
#include "tests/win32/test_files.h"

#include <array>

#include "win32/dialog_template.h"
#include "win32/module.h"

using namespace j3;

extern const DialogTemplate kTestDialog;
extern const DialogTemplate kChildDialog;
extern const DialogTemplate kLargeDialog;
extern const DialogTemplate kDemoDialog;
extern const DialogTemplate kOneGroupDialog;
extern const DialogTemplate kGroupedDialog;

HINSTANCE TestModule() {
  static const Bytes edge = MakeBmp(30, 12, 24, {}, [](int x, int) { return x < 15 ? kRed : kBlue; });
  // With a palette the function returns indices, not colours: 1 is red, 2 is green and 0 is white.
  // The 24-bit bitmap above returns colours directly.
  static const Bytes strip = MakeBmp(40, 10, 4, {kWhite, kRed, kGreen, kBlue}, [](int x, int) -> std::uint32_t {
    if (x < 20) return 1;   // picture 0: red
    return x < 30 ? 2 : 0;  // picture 1: green left half, white right half
  });
  static const Bytes broken = [] {
    Bytes b = MakeBmp(8, 8, 8, {kRed}, [](int, int) { return 0u; });
    // Cuts the end alone, so the headers still describe a full 8 x 8 picture.
    b.resize(b.size() - 5);
    return b;
  }();
  static const Bytes hand = MakeCur(
      32, 5, 7, [](int x, int) { return x < 16; }, [](int, int y) { return y >= 16; });
  static const Bytes brokenCursor = [] {
    // Copies the good cursor, so hand has to be initialised first.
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
  static const std::array<const DialogTemplate*, 6> dialogs{&kTestDialog, &kChildDialog,    &kLargeDialog,
                                                            &kDemoDialog, &kOneGroupDialog, &kGroupedDialog};
  static const Module module{dialogs, bitmaps, cursors, {}};
  return &module;
}
