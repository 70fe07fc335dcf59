// MENSSIDEDLG and PASSSIDEDLG: the tense windows on a screen wider than tall where the
// others would be shown below their size (a phone on its side). The same controls in
// the same order as MENSDLG and PASSDLG, closer together: the tenses down the left,
// each a touch-sized target, the seven rows beside them, Exit beneath the rows.
#include "resources/dialogs/dialogs.h"

using namespace j3;

namespace {

// Every row label in both tables is created with this text, so it says nothing about which row it
// stands in; a row is told apart by its id, IDC_FIRST_ROW_LABEL + p. A label is 8 dialog units
// high, which is one line of the dialog's font, and SS_LEFT breaks a line that is too wide at a
// space. Whatever is put in a label must therefore fit its width on one line, since a second line
// would fall below the control and not be seen.
constexpr const char* kLabelText = "THEY SHALL HAVE BEEN WRITING";
// The row pictures are owner-drawn, so Windows does not paint this text; it stays the button's
// window text, which is what a screen reader has to go by. All seven rows share it, so code that
// needs one particular row must use IDC_FIRST_ROW_PICTURE + p and not the text. The row buttons
// also start with WS_DISABLED and take neither focus nor presses until something enables them,
// although they carry WS_TABSTOP.
constexpr const char* kRowPictureText = "Tamil translation";
// The side edges' bitmap is taller than this window: fitted to it.
constexpr DWORD kShortEdge = kEdgeBitmap | SS_REALSIZECONTROL;

// clang-format off
const DialogItemTemplate kActiveItems[] = {
  // style            ex    x    y    w    h   id                              class     text                         ordinal
  {kPictureButton,    0,   6,  14,  97,  16, IDC_SIMPLE_PRESENT,             "BUTTON", "Simple Present",               0},  // Simple Present
  {kPictureButton,    0,   6,  30, 117,  16, IDC_PRESENT_CONTINUOUS,         "BUTTON", "Present continuous",           0},  // Present continuous
  {kPictureButton,    0,   6,  46, 102,  16, IDC_PRESENT_PERFECT,            "BUTTON", "Present perfect",              0},  // Present perfect
  {kPictureButton,    0,   6,  62, 162,  16, IDC_PRESENT_PERFECT_CONTINUOUS, "BUTTON", "Present perfect continuous",   0},  // Present perfect continuous
  {kPictureButton,    0,   6,  78,  72,  16, IDC_SIMPLE_PAST,                "BUTTON", "Simple Past",                  0},  // Simple Past
  {kPictureButton,    0,   6,  94,  92,  16, IDC_PAST_CONTINUOUS,            "BUTTON", "Past continuous",              0},  // Past continuous
  {kPictureButton,    0,   6, 110,  82,  16, IDC_PAST_PERFECT,               "BUTTON", "Past perfect",                 0},  // Past perfect
  {kPictureButton,    0,   6, 126, 142,  16, IDC_PAST_PERFECT_CONTINUOUS,    "BUTTON", "Past perfect continuous",      0},  // Past perfect continuous
  {kPictureButton,    0,   6, 142,  92,  16, IDC_SIMPLE_FUTURE,              "BUTTON", "Simple Future",                0},  // Simple Future
  {kPictureButton,    0,   6, 158, 102,  16, IDC_FUTURE_CONTINUOUS,          "BUTTON", "Future continuous",            0},  // Future continuous
  {kPictureButton,    0,   6, 174,  97,  16, IDC_FUTURE_PERFECT,             "BUTTON", "Future perfect",               0},  // Future perfect
  {kPictureButton,    0,   6, 190, 147,  16, IDC_FUTURE_PERFECT_CONTINUOUS,  "BUTTON", "Future perfect continuous",    0},  // Future perfect continuous
  {kPictureButton,    0, 359, 186,  25,  16, IDC_TENSE_EXIT,                 "BUTTON", "Exit",                         0},  // Exit, beneath the rows
  {kRowPictureButton, 0, 176,  25, 210,  11, IDC_FIRST_ROW_PICTURE,          "BUTTON", kRowPictureText,                0},  // row 0 picture
  {kRowLabel,         0, 180,  16, 192,   8, IDC_FIRST_ROW_LABEL,            "STATIC", kLabelText,                     0},  // row 0 text
  {kRowPictureButton, 0, 176,  48, 210,  11, IDC_FIRST_ROW_PICTURE + 1,      "BUTTON", kRowPictureText,                0},  // row 1
  {kRowLabel,         0, 180,  39, 192,   8, IDC_FIRST_ROW_LABEL + 1,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 176,  71, 210,  11, IDC_FIRST_ROW_PICTURE + 2,      "BUTTON", kRowPictureText,                0},  // row 2
  {kRowLabel,         0, 180,  62, 192,   8, IDC_FIRST_ROW_LABEL + 2,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 176,  94, 210,  11, IDC_FIRST_ROW_PICTURE + 3,      "BUTTON", kRowPictureText,                0},  // row 3
  {kRowLabel,         0, 180,  85, 192,   8, IDC_FIRST_ROW_LABEL + 3,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 176, 117, 210,  11, IDC_FIRST_ROW_PICTURE + 4,      "BUTTON", kRowPictureText,                0},  // row 4
  {kRowLabel,         0, 180, 108, 192,   8, IDC_FIRST_ROW_LABEL + 4,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 176, 140, 210,  11, IDC_FIRST_ROW_PICTURE + 5,      "BUTTON", kRowPictureText,                0},  // row 5
  {kRowLabel,         0, 180, 131, 192,   8, IDC_FIRST_ROW_LABEL + 5,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 176, 163, 210,  11, IDC_FIRST_ROW_PICTURE + 6,      "BUTTON", kRowPictureText,                0},  // row 6
  {kRowLabel,         0, 180, 154, 192,   8, IDC_FIRST_ROW_LABEL + 6,        "STATIC", kLabelText,                     0},
  {kGroupBox,         0, 172,  12, 216, 165, -1,                             "BUTTON", "",                             0},  // around the rows
  {kSeparator,        0, 173,  37, 214,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 173,  60, 214,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 173,  83, 214,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 173, 106, 214,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 173, 129, 214,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 173, 152, 214,   1, -1,                             "STATIC", "",                             0},
  {kEdgeBitmap,       0,   0, 206, 390,   1, -1,                             "STATIC", nullptr,                      214},  // bottom edge
  {kShortEdge,        0, 388,   0,   2, 206, -1,                             "STATIC", nullptr,                      215},  // right edge
  {kShortEdge,        0,   0,   0,   2, 206, -1,                             "STATIC", nullptr,                      215},  // left edge
  {kEdgeBitmap,       0,   0,   0, 390,   6, -1,                             "STATIC", nullptr,                      216},  // title strip
  {kPictureButton,    0, 376,   1,  10,   9, IDC_TENSE_CLOSE,                "BUTTON", "Close",                        0},  // close face
};

// Four tenses are left out, so the ids have gaps: 504, 508, 510 and 512 have no control here, and
// a walk from IDC_FIRST_TENSE to IDC_LAST_TENSE must expect to find none for them. The eight
// buttons close up at a step of 16 units, their own height, from 14 down to 142. Row p keeps the
// active window's heights: label at 16 + 23p, picture at 25 + 23p, separator below it at 37 + 23p,
// so row 3 has 85, 94 and 106. Move all three together, in both tables. The order of the entries
// is also the Tab order.
const DialogItemTemplate kPassiveItems[] = {
  // style            ex    x    y    w    h   id                              class     text                         ordinal
  {kPictureButton,    0,   6,  14,  97,  16, IDC_SIMPLE_PRESENT,             "BUTTON", "Simple Present",               0},  // Simple Present
  {kPictureButton,    0,   6,  30, 117,  16, IDC_PRESENT_CONTINUOUS,         "BUTTON", "Present continuous",           0},  // Present continuous
  {kPictureButton,    0,   6,  46, 102,  16, IDC_PRESENT_PERFECT,            "BUTTON", "Present perfect",              0},  // Present perfect
  {kPictureButton,    0,   6,  62,  72,  16, IDC_SIMPLE_PAST,                "BUTTON", "Simple Past",                  0},  // Simple Past
  {kPictureButton,    0,   6,  78,  92,  16, IDC_PAST_CONTINUOUS,            "BUTTON", "Past continuous",              0},  // Past continuous
  {kPictureButton,    0,   6,  94,  82,  16, IDC_PAST_PERFECT,               "BUTTON", "Past perfect",                 0},  // Past perfect
  {kPictureButton,    0,   6, 110,  92,  16, IDC_SIMPLE_FUTURE,              "BUTTON", "Simple Future",                0},  // Simple Future
  {kPictureButton,    0,   6, 126,  97,  16, IDC_FUTURE_PERFECT,             "BUTTON", "Future perfect",               0},  // Future perfect
  {kPictureButton,    0, 376, 186,  25,  16, IDC_TENSE_EXIT,                 "BUTTON", "Exit",                         0},  // Exit, beneath the rows
  {kRowPictureButton, 0, 131,  25, 272,  11, IDC_FIRST_ROW_PICTURE,          "BUTTON", kRowPictureText,                0},  // row 0 picture
  {kRowLabel,         0, 135,  16, 192,   8, IDC_FIRST_ROW_LABEL,            "STATIC", kLabelText,                     0},  // row 0 text
  {kRowPictureButton, 0, 131,  48, 272,  11, IDC_FIRST_ROW_PICTURE + 1,      "BUTTON", kRowPictureText,                0},  // row 1
  {kRowLabel,         0, 135,  39, 192,   8, IDC_FIRST_ROW_LABEL + 1,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 131,  71, 272,  11, IDC_FIRST_ROW_PICTURE + 2,      "BUTTON", kRowPictureText,                0},  // row 2
  {kRowLabel,         0, 135,  62, 192,   8, IDC_FIRST_ROW_LABEL + 2,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 131,  94, 272,  11, IDC_FIRST_ROW_PICTURE + 3,      "BUTTON", kRowPictureText,                0},  // row 3
  {kRowLabel,         0, 135,  85, 192,   8, IDC_FIRST_ROW_LABEL + 3,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 131, 117, 272,  11, IDC_FIRST_ROW_PICTURE + 4,      "BUTTON", kRowPictureText,                0},  // row 4
  {kRowLabel,         0, 135, 108, 192,   8, IDC_FIRST_ROW_LABEL + 4,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 131, 140, 272,  11, IDC_FIRST_ROW_PICTURE + 5,      "BUTTON", kRowPictureText,                0},  // row 5
  {kRowLabel,         0, 135, 131, 192,   8, IDC_FIRST_ROW_LABEL + 5,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0, 131, 163, 272,  11, IDC_FIRST_ROW_PICTURE + 6,      "BUTTON", kRowPictureText,                0},  // row 6
  {kRowLabel,         0, 135, 154, 192,   8, IDC_FIRST_ROW_LABEL + 6,        "STATIC", kLabelText,                     0},
  {kGroupBox,         0, 127,  12, 278, 165, -1,                             "BUTTON", "",                             0},  // around the rows
  {kSeparator,        0, 128,  37, 276,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 128,  60, 276,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 128,  83, 276,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 128, 106, 276,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 128, 129, 276,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0, 128, 152, 276,   1, -1,                             "STATIC", "",                             0},
  {kEdgeBitmap,       0,   0, 206, 407,   1, -1,                             "STATIC", nullptr,                      214},  // bottom edge
  {kShortEdge,        0, 405,   0,   2, 206, -1,                             "STATIC", nullptr,                      215},  // right edge
  {kShortEdge,        0,   0,   0,   2, 206, -1,                             "STATIC", nullptr,                      215},  // left edge
  {kEdgeBitmap,       0,   0,   0, 407,   6, -1,                             "STATIC", nullptr,                      216},  // title strip
  {kPictureButton,    0, 393,   1,  10,   9, IDC_TENSE_CLOSE,                "BUTTON", "Close",                        0},  // close face
};
// clang-format on

}  // namespace

// The size follows from the items. Twelve buttons of 16 units from 14 end at 206, just where the
// bottom edge begins, so a taller button or a thirteenth needs a taller window, with the side
// edges lengthened to match. Across, the widest button ends at 6 + 162 = 168, short of the group
// box at 172, and the row pictures end at 176 + 210 = 386, just before the right edge at 388. With
// this font's usual base units of 6 by 13 pixels, 390 by 208 units come to 585 by 338 pixels,
// against 445 high for MENSDLG's 274 units.
const DialogTemplate MENSSIDEDLG = {"MENSSIDEDLG", kDialogStyle,  0, 0, 0, 390, 208, "MS Sans Serif", 8,
                                    kActiveItems,  "active-voice"};
// It is 17 units wider than the active window: the longest button left here ends at 6 + 117 = 123,
// which lets the rows start 45 units further left, at 131 and not 176, but their pictures are 62
// units wider, 272 and not 210. The right edge, Exit and the close face are shifted by the same
// 17, so a change of width has to move them too. Neither sideways template is in kProgramDialogs;
// they are reached through the pointers in MENSDLG and PASSDLG. Those pointers link only because
// dialogs.h declares the templates extern, as a const at namespace scope is otherwise private to
// its source file.
const DialogTemplate PASSSIDEDLG = {"PASSSIDEDLG", kDialogStyle,   0, 0, 0, 407, 208, "MS Sans Serif", 8,
                                    kPassiveItems, "passive-voice"};
