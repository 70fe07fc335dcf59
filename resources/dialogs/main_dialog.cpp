// MAINDLG: the main menu, four menu buttons and the logo under a green title strip.
#include "resources/dialogs/dialogs.h"

using namespace j3;

namespace {

constexpr DWORD kFrame = WS_CHILD | WS_VISIBLE;

// clang-format off
const DialogItemTemplate kItems[] = {
  // style                          ex  x    y   w    h   id   class     text       ordinal
  {kPictureButton,                  0,  15,  30,  65, 14, IDC_ACTIVE_VOICE,  "BUTTON", "Active Voice", 0},    // Active Voice
  {kPictureButton,                  0,  15,  45,  75, 14, IDC_PASSIVE_VOICE, "BUTTON", "Passive Voice", 0},    // Passive Voice
  {kPictureButton,                  0,  15,  75,  25, 14, IDC_MENU_EXIT,     "BUTTON", "Exit", 0},    // Exit
  {kPictureButton,                  0,  15,  60,  40, 14, IDC_ABOUT,         "BUTTON", "About", 0},    // About
  {kPictureButton,                  0, 100,  27, 125, 65, IDC_LOGO,          "BUTTON", "J3-Tense logo", 0},    // logo
  {kEdgeBitmap,                     0,   0,   0, 417, 12,  -1,                "STATIC", nullptr,   216},  // title strip
  {kPictureButton,                  0, 218,   1,  10,  9, IDC_MENU_CLOSE,    "BUTTON", "Close", 0},    // close face
  {kPictureButton,                  0, 206,   1,  10,  9, IDC_MENU_MINIMISE, "BUTTON", "Minimise", 0},    // minimise face
  {kFrame | SS_GRAYFRAME,           0, 100,  22, 118, 67,  -1,                "STATIC", "",        0},    // frame around the logo
  {kFrame | SS_ETCHEDFRAME,         0,   0,  15, 230, 85,  -1,                "STATIC", "",        0},    // frame around menu and logo
};
// clang-format on

}  // namespace

const DialogTemplate MAINDLG = {"MAINDLG", kDialogStyle, 0, 0, 0, 231, 100, "MS Sans Serif", 8, kItems, "main-menu"};
