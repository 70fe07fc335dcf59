// MENSDLG and PASSDLG: the active-voice and passive-voice windows. The passive
// window has the same controls without the four tenses that have no passive form.
#include "resources/dialogs/dialogs.h"

using namespace j3;

namespace {

// All seven row labels of both windows start with this one text, so it cannot tell the rows apart;
// only the ids do, IDC_FIRST_ROW_LABEL + p. The labels are created visible, so a label shows this
// text until another is set. The row pictures differ in that they start disabled:
// kRowPictureButton carries WS_DISABLED, and such a button takes neither clicks nor the focus
// until it is enabled.
constexpr const char* kLabelText = "THEY SHALL HAVE BEEN WRITING";
// What a screen reader names a row's picture by; the picture itself has no text.
constexpr const char* kRowPictureText = "Tamil translation";

// clang-format off
const DialogItemTemplate kActiveItems[] = {
  // style              ex   x    y    w    h    id   class     text         ordinal
  {kPictureButton,       0,  13,  16,  97,  12, IDC_SIMPLE_PRESENT,             "BUTTON", "Simple Present",        0},    // Simple Present
  {kPictureButton,       0,  13,  34, 117,  12, IDC_PRESENT_CONTINUOUS,         "BUTTON", "Present continuous",        0},    // Present continuous
  {kPictureButton,       0,  13,  54, 102,  12, IDC_PRESENT_PERFECT,            "BUTTON", "Present perfect",        0},    // Present perfect
  {kPictureButton,       0,  13,  73, 162,  12, IDC_PRESENT_PERFECT_CONTINUOUS, "BUTTON", "Present perfect continuous",        0},    // Present perfect continuous
  {kPictureButton,       0,  13,  92,  72,  12, IDC_SIMPLE_PAST,                "BUTTON", "Simple Past",        0},    // Simple Past
  {kPictureButton,       0,  13, 111,  92,  12, IDC_PAST_CONTINUOUS,            "BUTTON", "Past continuous",        0},    // Past continuous
  {kPictureButton,       0,  13, 131,  82,  12, IDC_PAST_PERFECT,               "BUTTON", "Past perfect",        0},    // Past perfect
  {kPictureButton,       0,  13, 150, 142,  12, IDC_PAST_PERFECT_CONTINUOUS,    "BUTTON", "Past perfect continuous",        0},    // Past perfect continuous
  {kPictureButton,       0,  13, 169,  92,  12, IDC_SIMPLE_FUTURE,              "BUTTON", "Simple Future",        0},    // Simple Future
  {kPictureButton,       0,  13, 188, 102,  12, IDC_FUTURE_CONTINUOUS,          "BUTTON", "Future continuous",       0},    // Future continuous
  {kPictureButton,       0,  13, 207,  97,  12, IDC_FUTURE_PERFECT,             "BUTTON", "Future perfect",       0},    // Future perfect
  {kPictureButton,       0,  13, 226, 147,  12, IDC_FUTURE_PERFECT_CONTINUOUS,  "BUTTON", "Future perfect continuous",       0},    // Future perfect continuous
  {kPictureButton,       0,  15, 246,  25,  12, IDC_TENSE_EXIT,                 "BUTTON", "Exit",       0},    // Exit
  {kRowPictureButton,    0, 193,  53, 210,  11, IDC_FIRST_ROW_PICTURE,          "BUTTON", kRowPictureText,   0},    // row 0 picture
  {kRowLabel,            0, 193,  43, 192,   8, IDC_FIRST_ROW_LABEL,            "STATIC", kLabelText,  0},    // row 0 text
  {kRowPictureButton,    0, 193,  83, 210,  11, IDC_FIRST_ROW_PICTURE + 1,      "BUTTON", kRowPictureText,   0},    // row 1
  {kRowLabel,            0, 193,  73, 182,   8, IDC_FIRST_ROW_LABEL + 1,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 193, 116, 210,  11, IDC_FIRST_ROW_PICTURE + 2,      "BUTTON", kRowPictureText,   0},    // row 2
  {kRowLabel,            0, 193, 108, 167,   8, IDC_FIRST_ROW_LABEL + 2,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 193, 146, 210,  11, IDC_FIRST_ROW_PICTURE + 3,      "BUTTON", kRowPictureText,   0},    // row 3
  {kRowLabel,            0, 193, 138, 177,   8, IDC_FIRST_ROW_LABEL + 3,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 193, 179, 210,  11, IDC_FIRST_ROW_PICTURE + 4,      "BUTTON", kRowPictureText,   0},    // row 4
  {kRowLabel,            0, 193, 168, 157,   8, IDC_FIRST_ROW_LABEL + 4,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 193, 213, 210,  11, IDC_FIRST_ROW_PICTURE + 5,      "BUTTON", kRowPictureText,   0},    // row 5
  {kRowLabel,            0, 195, 203, 157,   8, IDC_FIRST_ROW_LABEL + 5,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 193, 248, 210,  11, IDC_FIRST_ROW_PICTURE + 6,      "BUTTON", kRowPictureText,   0},    // row 6
  {kRowLabel,            0, 195, 238, 177,   8, IDC_FIRST_ROW_LABEL + 6,        "STATIC", kLabelText,  0},
  {kGroupBox,            0, 185,  28, 225, 240,  -1,                             "BUTTON", "",          0},    // around the rows
  {kSeparator,           0, 186,  68, 225,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 186, 103, 224,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 186, 133, 224,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 186, 163, 224,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 186, 198, 224,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 186, 233, 224,   1,  -1,                             "STATIC", "",          0},
  {kEdgeBitmap,          0,   0, 272, 417,   1,  -1,                             "STATIC", nullptr,     214},  // bottom edge
  {kEdgeBitmap,          0, 416,   0,   1, 272,  -1,                             "STATIC", nullptr,     215},  // right edge
  {kEdgeBitmap,          0,  -1,   0,   1, 272,  -1,                             "STATIC", nullptr,     215},  // left edge
  {kEdgeBitmap,          0,   0,   0, 417,   6,  -1,                             "STATIC", nullptr,     216},  // title strip
  {kPictureButton,       0, 403,   1,  10,   9, IDC_TENSE_CLOSE,                "BUTTON", "Close",   0},    // close face
};

// The passive rows' labels reach the right edge of their pictures (405), inside the
// group box: "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM" is 256 px in our font,
// 274 in Windows' 8-point face and 331 in its face for 120 DPI, which Windows draws in
// the 100 % label (the scale is 1 up to 143 DPI).
const DialogItemTemplate kPassiveItems[] = {
  // style              ex   x    y    w    h    id   class     text         ordinal
  {kPictureButton,       0,   5,  45,  97,  12, IDC_SIMPLE_PRESENT,             "BUTTON", "Simple Present",        0},    // Simple Present
  {kPictureButton,       0,   5,  63, 117,  12, IDC_PRESENT_CONTINUOUS,         "BUTTON", "Present continuous",        0},    // Present continuous
  {kPictureButton,       0,   5,  83, 102,  12, IDC_PRESENT_PERFECT,            "BUTTON", "Present perfect",        0},    // Present perfect
  {kPictureButton,       0,   5, 120,  72,  12, IDC_SIMPLE_PAST,                "BUTTON", "Simple Past",        0},    // Simple Past
  {kPictureButton,       0,   5, 138,  92,  12, IDC_PAST_CONTINUOUS,            "BUTTON", "Past continuous",        0},    // Past continuous
  {kPictureButton,       0,   5, 159,  82,  12, IDC_PAST_PERFECT,               "BUTTON", "Past perfect",        0},    // Past perfect
  {kPictureButton,       0,   5, 195,  92,  12, IDC_SIMPLE_FUTURE,              "BUTTON", "Simple Future",        0},    // Simple Future
  {kPictureButton,       0,   5, 215,  97,  12, IDC_FUTURE_PERFECT,             "BUTTON", "Future perfect",       0},    // Future perfect
  {kPictureButton,       0,  10, 245,  25,  12, IDC_TENSE_EXIT,                 "BUTTON", "Exit",       0},    // Exit
  {kRowPictureButton,    0, 133,  50, 272,  11, IDC_FIRST_ROW_PICTURE,          "BUTTON", kRowPictureText,   0},    // row 0 picture
  {kRowLabel,            0, 133,  40, 272,   8, IDC_FIRST_ROW_LABEL,            "STATIC", kLabelText,  0},    // row 0 text
  {kRowPictureButton,    0, 133,  80, 272,  11, IDC_FIRST_ROW_PICTURE + 1,      "BUTTON", kRowPictureText,   0},    // row 1
  {kRowLabel,            0, 133,  70, 272,   8, IDC_FIRST_ROW_LABEL + 1,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 133, 113, 272,  11, IDC_FIRST_ROW_PICTURE + 2,      "BUTTON", kRowPictureText,   0},    // row 2
  {kRowLabel,            0, 133, 105, 272,   8, IDC_FIRST_ROW_LABEL + 2,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 133, 143, 272,  11, IDC_FIRST_ROW_PICTURE + 3,      "BUTTON", kRowPictureText,   0},    // row 3
  {kRowLabel,            0, 133, 135, 272,   8, IDC_FIRST_ROW_LABEL + 3,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 133, 176, 272,  11, IDC_FIRST_ROW_PICTURE + 4,      "BUTTON", kRowPictureText,   0},    // row 4
  {kRowLabel,            0, 133, 165, 272,   8, IDC_FIRST_ROW_LABEL + 4,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 133, 210, 272,  11, IDC_FIRST_ROW_PICTURE + 5,      "BUTTON", kRowPictureText,   0},    // row 5
  {kRowLabel,            0, 135, 200, 270,   8, IDC_FIRST_ROW_LABEL + 5,        "STATIC", kLabelText,  0},
  {kRowPictureButton,    0, 133, 245, 272,  11, IDC_FIRST_ROW_PICTURE + 6,      "BUTTON", kRowPictureText,   0},    // row 6
  {kRowLabel,            0, 135, 235, 270,   8, IDC_FIRST_ROW_LABEL + 6,        "STATIC", kLabelText,  0},
  {kGroupBox,            0, 125,  25, 285, 240,  -1,                             "BUTTON", "",          0},    // around the rows
  {kSeparator,           0, 126,  65, 284,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 126, 100, 284,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 126, 130, 284,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 126, 160, 284,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 126, 195, 284,   1,  -1,                             "STATIC", "",          0},
  {kSeparator,           0, 126, 230, 284,   1,  -1,                             "STATIC", "",          0},
  {kEdgeBitmap,          0,   0, 272, 417,   1,  -1,                             "STATIC", nullptr,     214},  // bottom edge
  {kEdgeBitmap,          0, 416,   0,   1, 272,  -1,                             "STATIC", nullptr,     215},  // right edge
  {kEdgeBitmap,          0,  -1,   0,   1, 272,  -1,                             "STATIC", nullptr,     215},  // left edge
  {kEdgeBitmap,          0,   0,   0, 417,   6,  -1,                             "STATIC", nullptr,     216},  // title strip
  {kPictureButton,       0, 403,   1,  10,   9, IDC_TENSE_CLOSE,                "BUTTON", "Close",   0},    // close face
};
// clang-format on

}  // namespace

const DialogTemplate MENSDLG = {"MENSDLG",    kDialogStyle,   0,          0,           0, 417, 274, "MS Sans Serif", 8,
                                kActiveItems, "active-voice", &MENSUPDLG, &MENSSIDEDLG};
const DialogTemplate PASSDLG = {
    "PASSDLG",     kDialogStyle,    0,          0,           0, 417, 274, "MS Sans Serif", 8,
    kPassiveItems, "passive-voice", &PASSUPDLG, &PASSSIDEDLG};
