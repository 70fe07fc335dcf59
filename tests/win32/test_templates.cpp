// Dialog templates of the tests: a few owner-drawn buttons, a label, a bitmap lying
// under a later button, a group box; a child to open modally; a large one; two for
// the arrow keys; a demo.
#include "tests/win32/test_files.h"
#include "win32/dialog_template.h"

using namespace j3;

namespace {

// DS_SETFONT goes with the font name and size given in each template below. DS_CENTER centres the
// dialog, so the zero positions there don't place it.
constexpr DWORD kDialog = WS_POPUP | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
// BS_OWNERDRAW makes the dialog procedure paint the button on WM_DRAWITEM. Rows add or remove
// single bits, such as WS_DISABLED or WS_TABSTOP, to vary one property at a time.
constexpr DWORD kPicture = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
// No WS_TABSTOP, so Tab passes over a label unless its row adds the bit.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;

// clang-format off
const DialogItemTemplate kTestItems[] = {
  // style                                     ex   x    y   w    h   id   class     text      ordinal
  {kPicture,                                    0,  10, 10, 20,  10, 10, "BUTTON", "A",        0},
  {kPicture | WS_DISABLED,                      0,  40, 10, 20,  10, 11, "BUTTON", "B",        0},
  {kPicture,                                    0,  70, 10, 20,  10, 12, "BUTTON", "C",        0},
  {kLabel,                                      0,  10, 40, 100,  8, 13, "STATIC", "LABEL",    0},
  {WS_CHILD | WS_VISIBLE | SS_BITMAP,           0, 110, 40,  1,   1, 14, "STATIC", nullptr,    kEdgeBitmap},
  {kPicture,                                    0, 116, 42, 10,   6, 15, "BUTTON", "E",        0},
  {kPicture,                                    0, 140, 10, 10,   4, 16, "BUTTON", "D",        0},
  {WS_CHILD | WS_VISIBLE | BS_GROUPBOX,         0,   5,  5, 190, 30, -1, "BUTTON", "",         0},
};

// The ids differ from those of kTestItems. The probe's log, faces and saved procedures identify a
// control by id alone, so parent and child controls stay distinguishable when both dialogs are
// open.
const DialogItemTemplate kChildItems[] = {
  {kPicture,                                    0,  10, 10, 20,  10, 20, "BUTTON", "OK",       0},
  {kPicture,                                    0,  40, 10, 20,  10, 21, "BUTTON", "Other",    0},
};

// The bitmap starts one dialog unit left of the client area, so its left edge is cut off. The 1 x
// 1 size is nominal: an SS_BITMAP control takes the size of its picture.
const DialogItemTemplate kLargeItems[] = {
  {WS_CHILD | WS_VISIBLE | SS_BITMAP,           0,  -1,  0,  1,   1, 30, "STATIC", nullptr,    kEdgeBitmap},
};

// Controls a test may address have ids 40 to 44; the decorations share -1 and can't be told apart
// by id. The group box spans rows 4 to 74, and the etched frame spans 78 to 90, ending exactly at
// the template's height.
const DialogItemTemplate kDemoItems[] = {
  {kPicture,                                    0,  12, 16, 20,  10, 40, "BUTTON", "",         0},
  {kPicture,                                    0,  12, 30, 20,  10, 41, "BUTTON", "",         0},
  {kPicture,                                    0,  12, 44, 20,  10, 42, "BUTTON", "",         0},
  {kLabel,                                      0,  50, 18, 120,  8, 43, "STATIC", "THEY  SHALL  HAVE  BEEN  WRITING", 0},
  {kLabel,                                      0,  50, 34, 120,  8, 44, "STATIC", "IT  IS  WRITTEN", 0},
  {WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ,       0,  46, 29, 126,  1, -1, "STATIC", "",         0},
  {WS_CHILD | WS_VISIBLE | SS_GRAYFRAME,        0,  48, 48, 40,  20, -1, "STATIC", "",         0},
  {WS_CHILD | WS_VISIBLE | SS_BITMAP,           0, 100, 52,  1,   1, -1, "STATIC", nullptr,    kEdgeBitmap},
  {WS_CHILD | WS_VISIBLE | BS_GROUPBOX,         0,   4,  4, 172, 70, -1, "BUTTON", "Tenses",   0},
  {WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME,      0,   0, 78, 180, 12, -1, "STATIC", "",         0},
};

// The two dialogs the arrow keys were watched on under Wine's USER32: one without
// WS_GROUP, and one grouped as the tense windows are (each row label starts a group).
const DialogItemTemplate kOneGroupItems[] = {
  {kPicture,                                    0,   5,  5, 40,  12, 501, "BUTTON", "a",        0},
  {kPicture,                                    0,   5, 20, 40,  12, 502, "BUTTON", "b",        0},
  {kPicture | WS_DISABLED,                      0,   5, 35, 40,  12, 503, "BUTTON", "c",        0},
  {kPicture & ~WS_VISIBLE,                      0,   5, 50, 40,  12, 504, "BUTTON", "d",        0},
  {kPicture & ~WS_TABSTOP,                      0,   5, 65, 40,  12, 505, "BUTTON", "e",        0},
  {kLabel,                                      0,  60,  5, 40,   8, 601, "STATIC", "lab",      0},
  {kLabel | WS_TABSTOP,                         0,  60, 12, 40,   8, 602, "STATIC", "lab2",     0},
  {kPicture & ~WS_TABSTOP,                      0,  60, 20, 40,  12, 701, "BUTTON", "f",        0},
  {kPicture,                                    0,  60, 30, 40,  12, 702, "BUTTON", "h",        0},
  {WS_CHILD | WS_VISIBLE | BS_GROUPBOX,         0,  60, 40, 80,  40, 900, "BUTTON", "",         0},
  {WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ,       0,  60, 90, 80,   1, 901, "STATIC", "",         0},
  {kPicture & ~WS_TABSTOP,                      0, 150,  5, 20,  10, 802, "BUTTON", "g",        0},
};

// A group runs from a control with WS_GROUP up to the next one in array order. That gives 501,
// 502, 503, 500 and 701; then 601 and 702; then 602, 900, 901 and 802. Button 701 falls in the
// first group because it is listed before label 601, although it is drawn below it. Reordering the
// rows would therefore change the groups even with the same positions and ids.
const DialogItemTemplate kGroupedItems[] = {
  {kPicture,                                    0,   5,  5, 40,  12, 501, "BUTTON", "a",        0},
  {kPicture,                                    0,   5, 20, 40,  12, 502, "BUTTON", "b",        0},
  {kPicture | WS_DISABLED,                      0,   5, 35, 40,  12, 503, "BUTTON", "c",        0},
  {kPicture,                                    0,   5, 50, 40,  12, 500, "BUTTON", "x",        0},
  {kPicture | WS_DISABLED,                      0,  60, 20, 40,  12, 701, "BUTTON", "p1",       0},
  {kLabel | WS_GROUP,                           0,  60,  5, 40,   8, 601, "STATIC", "l1",       0},
  {kPicture | WS_DISABLED,                      0,  60, 40, 40,  12, 702, "BUTTON", "p2",       0},
  {kLabel | WS_GROUP,                           0,  60, 30, 40,   8, 602, "STATIC", "l2",       0},
  {WS_CHILD | WS_VISIBLE | BS_GROUPBOX,         0,  60, 60, 80,  40, 900, "BUTTON", "",         0},
  {WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ,       0,  60,110, 80,   1, 901, "STATIC", "",         0},
  {kPicture,                                    0, 150,  5, 20,  10, 802, "BUTTON", "g",        0},
};
// clang-format on

}  // namespace

// The extern is needed on these definitions: a const object at namespace scope is otherwise local
// to its file, and TestModule couldn't link to it. Array order is also the Tab order, so Tab goes
// 10, 12, 15, 16 and back to 10, passing over the disabled 11. Button 15 starts six units right of
// and two below the corner of bitmap 14, so the two overlap.
extern const DialogTemplate kTestDialog = {"TESTDLG", kDialog, 0, 0, 0, 200, 100, "MS Sans Serif", 8, kTestItems};
// The string is the name passed to DialogBoxParamA to open the dialog, so it must be unique within
// the module.
extern const DialogTemplate kChildDialog = {"CHILDDLG", kDialog, 0, 0, 0, 100, 50, "MS Sans Serif", 8, kChildItems};
// Sizes are in dialog units, which scale with the font, so 417 x 274 is not the size in pixels.
extern const DialogTemplate kLargeDialog = {"LARGEDLG", kDialog, 0, 0, 0, 417, 274, "MS Sans Serif", 8, kLargeItems};
// Without WS_GROUP, all twelve controls form one group. Among the buttons, 503 is disabled, 504 is
// hidden, and 505, 701 and 802 aren't tab stops, while label 602 is one, so each property can be
// observed separately.
extern const DialogTemplate kOneGroupDialog = {"ONEGROUPDLG", kDialog, 0, 0, 0, 300, 200, "MS Sans Serif", 8,
                                               kOneGroupItems};
// Same size and font as the ungrouped dialog, so differences in arrow key movement come from the
// items.
extern const DialogTemplate kGroupedDialog = {"GROUPEDDLG", kDialog, 0, 0, 0, 300, 200, "MS Sans Serif", 8,
                                              kGroupedItems};
// Its height of 90 has to hold the lowest item, the etched frame at 78 with height 12.
extern const DialogTemplate kDemoDialog = {"DEMODLG", kDialog, 0, 0, 0, 180, 90, "MS Sans Serif", 8, kDemoItems};
