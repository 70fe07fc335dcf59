// ABTDLG: who made the program, as pictures, and an OK button.
#include "resources/dialogs/dialogs.h"

using namespace j3;

namespace {

// clang-format off
const DialogItemTemplate kItems[] = {
  // style                              ex  x    y   w    h   id   class     text       ordinal
  {kPictureButton,                      0,  54, 15,  90, 25, IDC_ABOUT_NAME,        "BUTTON", "J3-Tense for Tamil readers", 0},  // name and city
  {kPictureButton,                      0,  19, 42,  87, 20, IDC_ABOUT_FIRST_LINE,  "BUTTON", "English tenses of", 0},  // first half of the line
  {kPictureButton,                      0,  80, 81,  26, 13, IDC_ABOUT_OK,          "BUTTON", "OK",      0},  // OK
  {kPictureButton,                      0, 106, 42,  75, 20, IDC_ABOUT_SECOND_LINE, "BUTTON", "the verb WRITE", 0},  // second half of the line
  {WS_CHILD | WS_VISIBLE | SS_GRAYFRAME, 0,  1,  1, 187, 100, -1,                    "STATIC", "",        0},  // frame inside the edge
};
// clang-format on

}  // namespace

const DialogTemplate ABTDLG = {"ABTDLG", kDialogStyle, 0, 0, 0, 190, 102, "MS Sans Serif", 8, kItems, "about"};
