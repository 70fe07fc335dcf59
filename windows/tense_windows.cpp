/*
 * Runs the active and the passive tense window through one dialog procedure, told apart by a
 * Voice. WM_INITDIALOG must come first, since it stores the control handles and marks every row
 * unfilled. A tense button's WM_COMMAND then writes the sentences into the labels, records what
 * the row pictures need and invalidates the picture buttons. The WM_DRAWITEM messages that follow
 * read this record back. Both voices share these globals, so they describe the window that was
 * initialised or filled last.
 */
#include "windows/tense_windows.h"

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"
#include "pictures/picture_catalog.h"
#include "windows/hover_buttons.h"
#include "windows/title_strip.h"

HWND RowLabels[kRowCount];
HWND RowPictureButtons[kRowCount];
// Zero until a tense is chosen; the row drawing tests it before it uses any recorded picture.
std::int32_t RowFilled[kRowCount];
RowPictures FilledRowPictures[kRowCount];
// One value serves all rows of the passive window; FillPassiveRows sets it.
int PassivePhrasePicture = 0;

namespace {

constexpr int kExitButton = 500;
constexpr int kFirstTenseButton = 501;
constexpr int kLastTenseButton = 512;
// Both ends count: 512 - 501 + 1 = 12 tenses.
constexpr int kTenseCount = kLastTenseButton - kFirstTenseButton + 1;
constexpr int kFirstLabel = 601;
constexpr int kFirstRowPicture = 701;
constexpr int kLastRowPicture = 707;
constexpr int kCloseFace = 802;
constexpr COLORREF kDarkRed = RGB(128, 0, 0);

// Strings of blanks painted before each sentence: the labels erase nothing, so the
// blanks are what cover the end of a longer earlier sentence.
constexpr char kActiveBlanks[] =
    "                                                                 ";  // 65
constexpr char kPassiveBlanks[] =
    "                                                                                      ";  // 86
// Runs of blanks are hard to count by eye, so the compiler does it; sizeof includes the closing
// zero byte, hence the - 1.
static_assert(sizeof kActiveBlanks - 1 == 65 && sizeof kPassiveBlanks - 1 == 86);

enum class Voice { Active, Passive };

void InitialiseTenseWindow(HWND window) {
  SetWindowTextA(window, "J3-TENSE");
  // Entry k of TenseButtons belongs to control 501 + k, and DrawTenseButton relies on the same
  // order. The flag is cleared because the table outlives the window, and a value left from an
  // earlier one would draw the button as hovered.
  for (int k = 0; k < kTenseCount; ++k) {
    TenseButtons[k].HoverFlag = 0;
    InstallHoverButton(TenseButtons[k], GetDlgItem(window, kFirstTenseButton + k), TenseButtonProc);
  }
  TenseButtons[kExitHoverIndex].HoverFlag = 0;
  InstallHoverButton(TenseButtons[kExitHoverIndex], GetDlgItem(window, kExitButton), TenseButtonProc);
  for (int r = 0; r < kRowCount; ++r) {
    RowLabels[r] = GetDlgItem(window, kFirstLabel + r);
    SetWindowTextA(RowLabels[r], " ");
    RowPictureButtons[r] = GetDlgItem(window, kFirstRowPicture + r);
    RowFilled[r] = 0;
  }
}

void DrawPlacement(HIMAGELIST strip, const PicturePlacement& placement, HDC dc) {
  ImageList_Draw(strip, placement.picture, dc, placement.x, 0, ILD_TRANSPARENT);
}

// The passive window has buttons only for the tenses that have a passive form.
bool IsPassiveTenseButton(int id) {
  // The range test must stand first: it keeps the table index between 0 and 11. A negative entry
  // marks a tense without a passive form.
  return id >= kFirstTenseButton && id <= kLastTenseButton &&
         PassiveTenseTable[static_cast<std::size_t>(id - kFirstTenseButton)] >= 0;
}

void OnTenseCommand(HWND window, Voice voice, int id) {
  if (id == kExitButton || id == kCloseFace) {
    EndDialog(window, 1);
  } else if (voice == Voice::Active && id >= kFirstTenseButton && id <= kLastTenseButton) {
    FillActiveRows(id - kFirstTenseButton);
  } else if (voice == Voice::Passive && IsPassiveTenseButton(id)) {
    FillPassiveRows(id - kFirstTenseButton);
  }
}

void OnDrawItem(Voice voice, int id, const DRAWITEMSTRUCT& item) {
  // The exit button's 500 lies directly before the tense buttons' 501 to 512, so one range covers
  // them all.
  if (id >= kExitButton && id <= kLastTenseButton) {
    DrawTenseButton(id, item);
  } else if (id >= kFirstRowPicture && id <= kLastRowPicture) {
    if (voice == Voice::Active) DrawActiveRowPicture(id, item);
    else DrawPassiveRowPicture(id, item);
  } else if (id == kCloseFace) {
    ImageList_Draw(FrameButtonStrip, 0, item.hDC, 0, 0, ILD_TRANSPARENT);
  }
}

INT_PTR CALLBACK TenseDialogProc(Voice voice, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitialiseTenseWindow(window);
      // Returning 0 keeps the platform from giving a control the default focus.
      return 0;
    case WM_DRAWITEM:
      OnDrawItem(voice, static_cast<int>(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 0;
    case WM_COMMAND:
      OnTenseCommand(window, voice, LOWORD(wParam));
      return 0;
    // The answer is the brush for the label's background. The null brush paints nothing, while the
    // background colour still fills the cells behind the characters; that is why written blanks
    // can cover an old sentence.
    case WM_CTLCOLORSTATIC: {
      auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, kDarkRed);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    case WM_CLOSE:
      EndDialog(window, 1);
      return 1;
    case WM_LBUTTONDOWN:
      DragByTitleStrip(window, lParam);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

INT_PTR CALLBACK ActiveDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return TenseDialogProc(Voice::Active, window, message, wParam, lParam);
}

INT_PTR CALLBACK PassiveDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return TenseDialogProc(Voice::Passive, window, message, wParam, lParam);
}

void FillActiveRows(TenseIndex tense) {
  for (int r = 0; r < kRowCount; ++r) {
    RowFilled[r] = 1;
    const ActiveRow row = BuildActiveRow(tense, r);
    // The order matters: the blanks cover the old sentence, then the new one is written and
    // remains as the label's text. Swapped, the label would end up blank.
    SetWindowTextA(RowLabels[r], kActiveBlanks);
    SetWindowTextA(RowLabels[r], row.text.c_str());
    // Kept because the picture is not drawn here but on WM_DRAWITEM, which may also come again
    // later for the same row.
    FilledRowPictures[r] = row.pictures;
    InvalidateRect(RowPictureButtons[r], nullptr, TRUE);
  }
}

void FillPassiveRows(TenseIndex tense) {
  // The tense counts from 0 like the buttons, while the passive tables use their own index.
  // OnTenseCommand lets through only tenses that have a passive form.
  const PassiveIndex passive = PassiveButtonMap(tense);
  // Passive index 0 selects picture 7, index 2 picture 9.
  PassivePhrasePicture = passive + 7;
  for (int r = 0; r < kRowCount; ++r) {
    RowFilled[r] = 1;
    const PassiveRow row = BuildPassiveRow(passive, r);
    SetWindowTextA(RowLabels[r], kPassiveBlanks);
    SetWindowTextA(RowLabels[r], row.text.c_str());
    InvalidateRect(RowPictureButtons[r], nullptr, TRUE);
  }
}

void DrawTenseButton(int id, const DRAWITEMSTRUCT& item) {
  // Exit must be handled first: its id would give the tense index -1 below.
  if (id == kExitButton) {
    DrawPlacement(TenseLabelStrip, LayoutExitLabel(TenseButtons[kExitHoverIndex].HoverFlag), item.hDC);
    return;
  }
  const TenseIndex tense = id - kFirstTenseButton;
  // A label may consist of several pictures; each is drawn transparently at its own x, so a later
  // one lies over an earlier one where they meet.
  for (const PicturePlacement& placement : LayoutTenseLabel(tense, TenseButtons[tense].HoverFlag))
    DrawPlacement(TenseLabelStrip, placement, item.hDC);
}

void DrawActiveRowPicture(int id, const DRAWITEMSTRUCT& item) {
  // Picture button 701 is row 0, 707 is row 6.
  const int r = id - kFirstRowPicture;
  if (!RowFilled[r]) return;
  for (const PicturePlacement& placement : LayoutActiveRowPicture(FilledRowPictures[r]))
    DrawPlacement(TamilWordStrip, placement, item.hDC);
}

// Unlike the active rows, these need no pictures stored per row: the row number and the shared
// phrase picture determine the layout.
void DrawPassiveRowPicture(int id, const DRAWITEMSTRUCT& item) {
  const int r = id - kFirstRowPicture;
  if (!RowFilled[r]) return;
  for (const PicturePlacement& placement : LayoutPassiveRowPicture(r, PassivePhrasePicture))
    DrawPlacement(PassiveWordStrip, placement, item.hDC);
}
