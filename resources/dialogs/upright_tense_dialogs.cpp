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
  {kPictureButton,    0,   6,  14,  97,  15, IDC_SIMPLE_PRESENT,             "BUTTON", "Simple Present",               0},  // Simple Present
  {kPictureButton,    0,   6,  29, 117,  15, IDC_PRESENT_CONTINUOUS,         "BUTTON", "Present continuous",           0},  // Present continuous
  {kPictureButton,    0,   6,  44, 102,  15, IDC_PRESENT_PERFECT,            "BUTTON", "Present perfect",              0},  // Present perfect
  {kPictureButton,    0,   6,  59, 162,  15, IDC_PRESENT_PERFECT_CONTINUOUS, "BUTTON", "Present perfect continuous",   0},  // Present perfect continuous
  {kPictureButton,    0,   6,  74,  72,  15, IDC_SIMPLE_PAST,                "BUTTON", "Simple Past",                  0},  // Simple Past
  {kPictureButton,    0,   6,  89,  92,  15, IDC_PAST_CONTINUOUS,            "BUTTON", "Past continuous",              0},  // Past continuous
  {kPictureButton,    0,   6, 104,  82,  15, IDC_PAST_PERFECT,               "BUTTON", "Past perfect",                 0},  // Past perfect
  {kPictureButton,    0,   6, 119, 142,  15, IDC_PAST_PERFECT_CONTINUOUS,    "BUTTON", "Past perfect continuous",      0},  // Past perfect continuous
  {kPictureButton,    0,   6, 134,  92,  15, IDC_SIMPLE_FUTURE,              "BUTTON", "Simple Future",                0},  // Simple Future
  {kPictureButton,    0,   6, 149, 102,  15, IDC_FUTURE_CONTINUOUS,          "BUTTON", "Future continuous",            0},  // Future continuous
  {kPictureButton,    0,   6, 164,  97,  15, IDC_FUTURE_PERFECT,             "BUTTON", "Future perfect",               0},  // Future perfect
  {kPictureButton,    0,   6, 179, 147,  15, IDC_FUTURE_PERFECT_CONTINUOUS,  "BUTTON", "Future perfect continuous",    0},  // Future perfect continuous
  {kPictureButton,    0, 205,  14,  25,  15, IDC_TENSE_EXIT,                 "BUTTON", "Exit",                         0},  // Exit, beside the first tense
  {kRowPictureButton, 0,   4, 209, 228,  11, IDC_FIRST_ROW_PICTURE,          "BUTTON", kRowPictureText,                0},  // row 0 picture
  {kRowLabel,         0,   8, 200, 222,   8, IDC_FIRST_ROW_LABEL,            "STATIC", kLabelText,                     0},  // row 0 text
  {kRowPictureButton, 0,   4, 232, 228,  11, IDC_FIRST_ROW_PICTURE + 1,      "BUTTON", kRowPictureText,                0},  // row 1
  {kRowLabel,         0,   8, 223, 222,   8, IDC_FIRST_ROW_LABEL + 1,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 255, 228,  11, IDC_FIRST_ROW_PICTURE + 2,      "BUTTON", kRowPictureText,                0},  // row 2
  {kRowLabel,         0,   8, 246, 222,   8, IDC_FIRST_ROW_LABEL + 2,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 278, 228,  11, IDC_FIRST_ROW_PICTURE + 3,      "BUTTON", kRowPictureText,                0},  // row 3
  {kRowLabel,         0,   8, 269, 222,   8, IDC_FIRST_ROW_LABEL + 3,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 301, 228,  11, IDC_FIRST_ROW_PICTURE + 4,      "BUTTON", kRowPictureText,                0},  // row 4
  {kRowLabel,         0,   8, 292, 222,   8, IDC_FIRST_ROW_LABEL + 4,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 324, 228,  11, IDC_FIRST_ROW_PICTURE + 5,      "BUTTON", kRowPictureText,                0},  // row 5
  {kRowLabel,         0,   8, 315, 222,   8, IDC_FIRST_ROW_LABEL + 5,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 347, 228,  11, IDC_FIRST_ROW_PICTURE + 6,      "BUTTON", kRowPictureText,                0},  // row 6
  {kRowLabel,         0,   8, 338, 222,   8, IDC_FIRST_ROW_LABEL + 6,        "STATIC", kLabelText,                     0},
  {kGroupBox,         0,   2, 196, 232, 165, -1,                             "BUTTON", "",                             0},  // around the rows
  {kSeparator,        0,   3, 221, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 244, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 267, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 290, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 313, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 336, 230,   1, -1,                             "STATIC", "",                             0},
  {kEdgeBitmap,       0,   0, 362, 236,   1, -1,                             "STATIC", nullptr,                      214},  // bottom edge
  {kTallEdge,         0, 234,   0,   2, 362, -1,                             "STATIC", nullptr,                      215},  // right edge
  {kTallEdge,         0,   0,   0,   2, 362, -1,                             "STATIC", nullptr,                      215},  // left edge
  {kEdgeBitmap,       0,   0,   0, 236,   6, -1,                             "STATIC", nullptr,                      216},  // title strip
  {kPictureButton,    0, 222,   1,  10,   9, IDC_TENSE_CLOSE,                "BUTTON", "Close",                        0},  // close face
};

const DialogItemTemplate kPassiveItems[] = {
  // style            ex    x    y    w    h   id                              class     text                         ordinal
  {kPictureButton,    0,   6,  14,  97,  15, IDC_SIMPLE_PRESENT,             "BUTTON", "Simple Present",               0},  // Simple Present
  {kPictureButton,    0,   6,  29, 117,  15, IDC_PRESENT_CONTINUOUS,         "BUTTON", "Present continuous",           0},  // Present continuous
  {kPictureButton,    0,   6,  44, 102,  15, IDC_PRESENT_PERFECT,            "BUTTON", "Present perfect",              0},  // Present perfect
  {kPictureButton,    0,   6,  59,  72,  15, IDC_SIMPLE_PAST,                "BUTTON", "Simple Past",                  0},  // Simple Past
  {kPictureButton,    0,   6,  74,  92,  15, IDC_PAST_CONTINUOUS,            "BUTTON", "Past continuous",              0},  // Past continuous
  {kPictureButton,    0,   6,  89,  82,  15, IDC_PAST_PERFECT,               "BUTTON", "Past perfect",                 0},  // Past perfect
  {kPictureButton,    0,   6, 104,  92,  15, IDC_SIMPLE_FUTURE,              "BUTTON", "Simple Future",                0},  // Simple Future
  {kPictureButton,    0,   6, 119,  97,  15, IDC_FUTURE_PERFECT,             "BUTTON", "Future perfect",               0},  // Future perfect
  {kPictureButton,    0, 205,  14,  25,  15, IDC_TENSE_EXIT,                 "BUTTON", "Exit",                         0},  // Exit, beside the first tense
  {kRowPictureButton, 0,   4, 149, 228,  21, IDC_FIRST_ROW_PICTURE,          "BUTTON", kRowPictureText,                0},  // row 0 picture, two lines
  {kRowLabel,         0,   8, 140, 222,   8, IDC_FIRST_ROW_LABEL,            "STATIC", kLabelText,                     0},  // row 0 text
  {kRowPictureButton, 0,   4, 182, 228,  21, IDC_FIRST_ROW_PICTURE + 1,      "BUTTON", kRowPictureText,                0},  // row 1
  {kRowLabel,         0,   8, 173, 222,   8, IDC_FIRST_ROW_LABEL + 1,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 215, 228,  21, IDC_FIRST_ROW_PICTURE + 2,      "BUTTON", kRowPictureText,                0},  // row 2
  {kRowLabel,         0,   8, 206, 222,   8, IDC_FIRST_ROW_LABEL + 2,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 248, 228,  21, IDC_FIRST_ROW_PICTURE + 3,      "BUTTON", kRowPictureText,                0},  // row 3
  {kRowLabel,         0,   8, 239, 222,   8, IDC_FIRST_ROW_LABEL + 3,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 281, 228,  21, IDC_FIRST_ROW_PICTURE + 4,      "BUTTON", kRowPictureText,                0},  // row 4
  {kRowLabel,         0,   8, 272, 222,   8, IDC_FIRST_ROW_LABEL + 4,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 314, 228,  21, IDC_FIRST_ROW_PICTURE + 5,      "BUTTON", kRowPictureText,                0},  // row 5
  {kRowLabel,         0,   8, 305, 222,   8, IDC_FIRST_ROW_LABEL + 5,        "STATIC", kLabelText,                     0},
  {kRowPictureButton, 0,   4, 347, 228,  21, IDC_FIRST_ROW_PICTURE + 6,      "BUTTON", kRowPictureText,                0},  // row 6
  {kRowLabel,         0,   8, 338, 222,   8, IDC_FIRST_ROW_LABEL + 6,        "STATIC", kLabelText,                     0},
  {kGroupBox,         0,   2, 136, 232, 235, -1,                             "BUTTON", "",                             0},  // around the rows
  {kSeparator,        0,   3, 171, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 204, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 237, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 270, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 303, 230,   1, -1,                             "STATIC", "",                             0},
  {kSeparator,        0,   3, 336, 230,   1, -1,                             "STATIC", "",                             0},
  {kEdgeBitmap,       0,   0, 372, 236,   1, -1,                             "STATIC", nullptr,                      214},  // bottom edge
  {kTallEdge,         0, 234,   0,   2, 372, -1,                             "STATIC", nullptr,                      215},  // right edge
  {kTallEdge,         0,   0,   0,   2, 372, -1,                             "STATIC", nullptr,                      215},  // left edge
  {kEdgeBitmap,       0,   0,   0, 236,   6, -1,                             "STATIC", nullptr,                      216},  // title strip
  {kPictureButton,    0, 222,   1,  10,   9, IDC_TENSE_CLOSE,                "BUTTON", "Close",                        0},  // close face
};
// clang-format on

}  // namespace

const DialogTemplate MENSUPDLG = {"MENSUPDLG",  kDialogStyle,  0, 0, 0, 236, 364, "MS Sans Serif", 8,
                                  kActiveItems, "active-voice"};
const DialogTemplate PASSUPDLG = {"PASSUPDLG",   kDialogStyle,   0, 0, 0, 236, 374, "MS Sans Serif", 8,
                                  kPassiveItems, "passive-voice"};
