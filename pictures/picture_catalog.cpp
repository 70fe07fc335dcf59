#include "pictures/picture_catalog.h"

HIMAGELIST LogoStrip = nullptr;
HIMAGELIST AboutStrip = nullptr;
HIMAGELIST MenuStrip = nullptr;
HIMAGELIST PassiveWordStrip = nullptr;
HIMAGELIST TamilWordStrip = nullptr;
HIMAGELIST TenseLabelStrip = nullptr;
HIMAGELIST FrameButtonStrip = nullptr;
HCURSOR HandCursor = nullptr;
HCURSOR ArrowCursor = nullptr;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr int kHandCursorId = 1000;

// Adds bitmaps first..last, in ascending id order, so picture k is bitmap first + k.
void AddBitmaps(HINSTANCE module, HIMAGELIST strip, int first, int last, COLORREF mask) {
  for (int id = first; id <= last; ++id) ImageList_AddMasked(strip, LoadBitmapA(module, MAKEINTRESOURCEA(id)), mask);
}

}  // namespace

void LoadPictureCatalog(HINSTANCE module) {
  LogoStrip = ImageList_Create(180, 99, ILC_MASK, 1, 0);
  AddBitmaps(module, LogoStrip, 94, 94, kWhite);
  AboutStrip = ImageList_Create(132, 37, ILC_MASK, 5, 0);
  AddBitmaps(module, AboutStrip, 95, 99, kWhite);
  MenuStrip = ImageList_Create(121, 24, ILC_MASK, 8, 0);
  AddBitmaps(module, MenuStrip, 86, 93, kWhite);
  // Both word strips are made with room for 56 pictures, more than they hold.
  PassiveWordStrip = ImageList_Create(250, 16, ILC_MASK, 56, 0);
  AddBitmaps(module, PassiveWordStrip, 71, 85, kWhite);
  TamilWordStrip = ImageList_Create(122, 16, ILC_MASK, 56, 0);
  AddBitmaps(module, TamilWordStrip, 1, 53, kWhite);
  TenseLabelStrip = ImageList_Create(89, 18, ILC_MASK, 15, 0);
  AddBitmaps(module, TenseLabelStrip, 54, 68, kWhite);
  HandCursor = LoadCursorA(module, MAKEINTRESOURCEA(kHandCursorId));
  ArrowCursor = LoadCursorA(nullptr, IDC_ARROW);
  // The frame faces have no black, so masking black draws them whole, white border included.
  FrameButtonStrip = ImageList_Create(14, 14, ILC_MASK, 2, 0);
  AddBitmaps(module, FrameButtonStrip, 69, 70, kBlack);
}
