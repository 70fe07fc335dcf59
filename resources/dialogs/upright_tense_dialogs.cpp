// MENSUPDLG and PASSUPDLG: the tense windows held upright, for a screen taller than
// wide where the others would be shown below their size (a phone). The same controls
// in the same order as MENSDLG and PASSDLG, so they behave the same, and so an open
// window can turn from one to the other: the tenses above, one under another, each a
// touch-sized target, and the seven rows beneath them across the whole width. The
// passive rows' pictures are two lines tall: the phrase goes beneath the agent.
#include "resources/dialogs/dialogs.h"

using namespace j3;

namespace {

constexpr const char* kLabelText = "THEY SHALL HAVE BEEN WRITING";
constexpr const char* kRowPictureText = "Tamil translation";
// The side edges' bitmap is as tall as the landscape window: stretched to this one.
constexpr DWORD kTallEdge = kEdgeBitmap | SS_REALSIZECONTROL;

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
  {kPictureButton,    0, 205,  14,  25,  16, IDC_TENSE_EXIT,                 "BUTTON", "Exit",                         0},  // Exit, beside the first tense
  {kRowPictureButton, 0,   4, 221, 228,  11, IDC_FIRST_ROW_PICTURE,          "BUTTON", kRowPictureText,                0},  // row 0 picture
  {kRowLabel,         0,   8, 212, 222,   8, IDC_FIRST_ROW_LABEL,            "STATIC", kLabelText,                     0},  // row 0 text
  {kRowPictureButton, 0,   4, 244, 228,  11, IDC_FIRST_ROW_PICTURE + 1,      "BUTTON", kRowPictureText,                0},  // row 1
  {kRowLabel,         0,   8, 235, 222,   8, IDC_FIRST_ROW_LABEL + 1,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 267, 228,  11, IDC_FIRST_ROW_PICTURE + 2,      "BUTTON", kRowPictureText,                0},  // row 2
  {kRowLabel,         0,   8, 258, 222,   8, IDC_FIRST_ROW_LABEL + 2,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 290, 228,  11, IDC_FIRST_ROW_PICTURE + 3,      "BUTTON", kRowPictureText,                0},  // row 3
  {kRowLabel,         0,   8, 281, 222,   8, IDC_FIRST_ROW_LABEL + 3,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 313, 228,  11, IDC_FIRST_ROW_PICTURE + 4,      "BUTTON", kRowPictureText,                0},  // row 4
  {kRowLabel,         0,   8, 304, 222,   8, IDC_FIRST_ROW_LABEL + 4,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 336, 228,  11, IDC_FIRST_ROW_PICTURE + 5,      "BUTTON", kRowPictureText,                0},  // row 5
  {kRowLabel,         0,   8, 327, 222,   8, IDC_FIRST_ROW_LABEL + 5,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 359, 228,  11, IDC_FIRST_ROW_PICTURE + 6,      "BUTTON", kRowPictureText,                0},  // row 6
  {kRowLabel,         0,   8, 350, 222,   8, IDC_FIRST_ROW_LABEL + 6,        "STATIC", kLabelText,                     0},
  {kGroupBox,         0,   2, 208, 232, 165, -1,                             "BUTTON", "",                             0},  // around the rows
  {kSeparator,        0,   3, 233, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 256, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 279, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 302, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 325, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 348, 230,   1, -1,                             "STATIC", "",                             0},
  {kEdgeBitmap,       0,   0, 374, 236,   1, -1,                             "STATIC", nullptr,                      214},  // bottom edge
  {kTallEdge,         0, 234,   0,   2, 374, -1,                             "STATIC", nullptr,                      215},  // right edge
  {kTallEdge,         0,   0,   0,   2, 374, -1,                             "STATIC", nullptr,                      215},  // left edge
  {kEdgeBitmap,       0,   0,   0, 236,   6, -1,                             "STATIC", nullptr,                      216},  // title strip
  {kPictureButton,    0, 222,   1,  10,   9, IDC_TENSE_CLOSE,                "BUTTON", "Close",                        0},  // close face
};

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
  {kPictureButton,    0, 205,  14,  25,  16, IDC_TENSE_EXIT,                 "BUTTON", "Exit",                         0},  // Exit, beside the first tense
  {kRowPictureButton, 0,   4, 157, 228,  21, IDC_FIRST_ROW_PICTURE,          "BUTTON", kRowPictureText,                0},  // row 0 picture, two lines
  {kRowLabel,         0,   8, 148, 222,   8, IDC_FIRST_ROW_LABEL,            "STATIC", kLabelText,                     0},  // row 0 text
  {kRowPictureButton, 0,   4, 190, 228,  21, IDC_FIRST_ROW_PICTURE + 1,      "BUTTON", kRowPictureText,                0},  // row 1
  {kRowLabel,         0,   8, 181, 222,   8, IDC_FIRST_ROW_LABEL + 1,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 223, 228,  21, IDC_FIRST_ROW_PICTURE + 2,      "BUTTON", kRowPictureText,                0},  // row 2
  {kRowLabel,         0,   8, 214, 222,   8, IDC_FIRST_ROW_LABEL + 2,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 256, 228,  21, IDC_FIRST_ROW_PICTURE + 3,      "BUTTON", kRowPictureText,                0},  // row 3
  {kRowLabel,         0,   8, 247, 222,   8, IDC_FIRST_ROW_LABEL + 3,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 289, 228,  21, IDC_FIRST_ROW_PICTURE + 4,      "BUTTON", kRowPictureText,                0},  // row 4
  {kRowLabel,         0,   8, 280, 222,   8, IDC_FIRST_ROW_LABEL + 4,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 322, 228,  21, IDC_FIRST_ROW_PICTURE + 5,      "BUTTON", kRowPictureText,                0},  // row 5
  {kRowLabel,         0,   8, 313, 222,   8, IDC_FIRST_ROW_LABEL + 5,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 355, 228,  21, IDC_FIRST_ROW_PICTURE + 6,      "BUTTON", kRowPictureText,                0},  // row 6
  {kRowLabel,         0,   8, 346, 222,   8, IDC_FIRST_ROW_LABEL + 6,        "STATIC", kLabelText,                     0},
  {kGroupBox,         0,   2, 144, 232, 235, -1,                             "BUTTON", "",                             0},  // around the rows
  {kSeparator,        0,   3, 179, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 212, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 245, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 278, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 311, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 344, 230,   1, -1,                             "STATIC", "",                             0},
  {kEdgeBitmap,       0,   0, 380, 236,   1, -1,                             "STATIC", nullptr,                      214},  // bottom edge
  {kTallEdge,         0, 234,   0,   2, 380, -1,                             "STATIC", nullptr,                      215},  // right edge
  {kTallEdge,         0,   0,   0,   2, 380, -1,                             "STATIC", nullptr,                      215},  // left edge
  {kEdgeBitmap,       0,   0,   0, 236,   6, -1,                             "STATIC", nullptr,                      216},  // title strip
  {kPictureButton,    0, 222,   1,  10,   9, IDC_TENSE_CLOSE,                "BUTTON", "Close",                        0},  // close face
};
// clang-format on

}  // namespace

const DialogTemplate MENSUPDLG = {"MENSUPDLG",  kDialogStyle,  0, 0, 0, 236, 376, "MS Sans Serif", 8,
                                  kActiveItems, "active-voice"};
const DialogTemplate PASSUPDLG = {"PASSUPDLG",   kDialogStyle,   0, 0, 0, 236, 382, "MS Sans Serif", 8,
                                  kPassiveItems, "passive-voice"};
