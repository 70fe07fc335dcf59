#include "tutor/tense_windows.h"

#include <string>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tamil_text.h"
#include "content/tense_labels.h"
#include "pictures/picture_catalog.h"
#include "resources/dialogs/resource.h"
#include "speech/speech.h"
#include "tutor/hover_buttons.h"
#include "tutor/title_strip.h"

HWND RowLabels[kRowCount];
HWND RowPictureButtons[kRowCount];
std::int32_t RowFilled[kRowCount];
RowPictures FilledRowPictures[kRowCount];
int PassivePhrasePicture = 0;

namespace {

constexpr int kTenseCount = IDC_LAST_TENSE - IDC_FIRST_TENSE + 1;
constexpr COLORREF kDarkRed = RGB(128, 0, 0);

// Strings of blanks painted before each sentence: the labels erase nothing, so the
// blanks are what cover the end of a longer earlier sentence.
constexpr char kActiveBlanks[] = "                                                                 ";  // 65
constexpr char kPassiveBlanks[] =
    "                                                                                      ";  // 86
static_assert(sizeof kActiveBlanks - 1 == 65 && sizeof kPassiveBlanks - 1 == 86);

enum class Voice { Active, Passive };

// The open tense window, for its key filter: the dialog box's own loop hands out the
// keys, so Ctrl+C is caught on its way by a message filter.
HWND TenseWindow = nullptr;
Voice TenseWindowVoice = Voice::Active;
HHOOK CopyKeyFilter = nullptr;

// The row's Tamil sentence, from the pictures its fill drew.
TamilText RowTamilText(Voice voice, int r) {
  return voice == Voice::Active ? BuildActiveTamilText(FilledRowPictures[r])
                                : BuildPassiveTamilText(r, PassivePhrasePicture);
}

std::string RowEnglishText(int r) {
  char text[64] = {};
  GetWindowTextA(RowLabels[r], text, static_cast<int>(sizeof text));
  return text;
}

// The filled rows as UTF-8 lines: English, a tab, Tamil; nothing before a tense is chosen.
std::string FilledRowsText(Voice voice) {
  std::string text;
  for (int r = 0; r < kRowCount; ++r) {
    if (!RowFilled[r]) return {};
    text += RowEnglishText(r) + "\t" + RowTamilText(voice, r).c_str() + "\r\n";
  }
  return text;
}

void CopyRows(HWND window, Voice voice) {
  const std::string rows = FilledRowsText(voice);
  if (rows.empty()) return;
  const int units = MultiByteToWideChar(CP_UTF8, 0, rows.c_str(), -1, nullptr, 0);
  if (units <= 0) return;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(units) * sizeof(WCHAR));
  if (memory == nullptr) return;
  auto* wide = static_cast<LPWSTR>(GlobalLock(memory));
  const bool converted = wide != nullptr && MultiByteToWideChar(CP_UTF8, 0, rows.c_str(), -1, wide, units) == units;
  GlobalUnlock(memory);
  if (!converted || !OpenClipboard(window)) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
}

LRESULT CALLBACK CopyKeyFilterProc(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
      IsWindowEnabled(TenseWindow)) {
    CopyRows(TenseWindow, TenseWindowVoice);
    return 1;
  }
  return CallNextHookEx(CopyKeyFilter, code, wParam, lParam);
}

// A click on a filled row's picture, or Space on it, reads the row aloud.
void SpeakRow(Voice voice, int r) {
  if (!RowFilled[r]) return;
  if (j3::Speech* speech = j3::GetSpeech()) speech->speak(RowEnglishText(r), RowTamilText(voice, r).view());
}

void InitialiseTenseWindow(HWND window, Voice voice) {
  TenseWindow = window;
  TenseWindowVoice = voice;
  CopyKeyFilter = SetWindowsHookExA(WH_MSGFILTER, CopyKeyFilterProc, nullptr, GetCurrentThreadId());
  SetWindowTextA(window, "J3-TENSE");
  for (int k = 0; k < kTenseCount; ++k) {
    TenseButtons[k].HoverFlag = 0;
    InstallHoverButton(TenseButtons[k], GetDlgItem(window, IDC_FIRST_TENSE + k), TenseButtonProc);
  }
  TenseButtons[kExitHoverIndex].HoverFlag = 0;
  InstallHoverButton(TenseButtons[kExitHoverIndex], GetDlgItem(window, IDC_TENSE_EXIT), TenseButtonProc);
  for (int r = 0; r < kRowCount; ++r) {
    RowLabels[r] = GetDlgItem(window, IDC_FIRST_ROW_LABEL + r);
    SetWindowTextA(RowLabels[r], " ");
    RowPictureButtons[r] = GetDlgItem(window, IDC_FIRST_ROW_PICTURE + r);
    RowFilled[r] = 0;
  }
}

void DrawPlacement(HIMAGELIST strip, const PicturePlacement& placement, HDC dc) {
  ImageList_Draw(strip, placement.picture, dc, placement.x, 0, ILD_TRANSPARENT);
}

// The passive window has buttons only for the tenses that have a passive form.
bool IsPassiveTenseButton(int id) {
  return id >= IDC_FIRST_TENSE && id <= IDC_LAST_TENSE &&
         PassiveTenseTable[static_cast<std::size_t>(id - IDC_FIRST_TENSE)] >= 0;
}

void OnTenseCommand(HWND window, Voice voice, int id) {
  if (id == IDC_TENSE_EXIT || id == IDC_TENSE_CLOSE) {
    EndDialog(window, 1);
  } else if (voice == Voice::Active && id >= IDC_FIRST_TENSE && id <= IDC_LAST_TENSE) {
    FillActiveRows(id - IDC_FIRST_TENSE);
  } else if (voice == Voice::Passive && IsPassiveTenseButton(id)) {
    FillPassiveRows(id - IDC_FIRST_TENSE);
  } else if (id >= IDC_FIRST_ROW_PICTURE && id <= IDC_LAST_ROW_PICTURE) {
    SpeakRow(voice, id - IDC_FIRST_ROW_PICTURE);
  }
}

// However the window ends, its sound and its key filter end with it.
void OnDestroy() {
  if (j3::Speech* speech = j3::GetSpeech()) speech->stop();
  UnhookWindowsHookEx(CopyKeyFilter);
  CopyKeyFilter = nullptr;
  TenseWindow = nullptr;
}

void OnDrawItem(Voice voice, int id, const DRAWITEMSTRUCT& item) {
  if (id >= IDC_TENSE_EXIT && id <= IDC_LAST_TENSE) {
    DrawTenseButton(id, item);
  } else if (id >= IDC_FIRST_ROW_PICTURE && id <= IDC_LAST_ROW_PICTURE) {
    if (voice == Voice::Active)
      DrawActiveRowPicture(id, item);
    else
      DrawPassiveRowPicture(id, item);
  } else if (id == IDC_TENSE_CLOSE) {
    ImageList_Draw(FrameButtonStrip, 0, item.hDC, 0, 0, ILD_TRANSPARENT);
  }
}

INT_PTR CALLBACK TenseDialogProc(Voice voice, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitialiseTenseWindow(window, voice); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_DRAWITEM:
      OnDrawItem(voice, static_cast<int>(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 0;
    case WM_COMMAND: OnTenseCommand(window, voice, LOWORD(wParam)); return 0;
    case WM_CTLCOLORSTATIC: {
      auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, kDarkRed);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    case WM_CLOSE: EndDialog(window, 1); return 1;
    case WM_SETFOCUS: return 1;  // kept: the platform would pass it on to Simple Present and light it
    case WM_CTLCOLORBTN: return TitleStripFaceGround(lParam, {IDC_TENSE_CLOSE});
    case WM_LBUTTONDOWN: DragByTitleStrip(window, lParam); return 0;
    default: return 0;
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
    SetWindowTextA(RowLabels[r], kActiveBlanks);
    SetWindowTextA(RowLabels[r], row.text.c_str());
    FilledRowPictures[r] = row.pictures;
    InvalidateRect(RowPictureButtons[r], nullptr, TRUE);
    EnableWindow(RowPictureButtons[r], TRUE);  // a row with a sentence can be read aloud
  }
}

void FillPassiveRows(TenseIndex tense) {
  const PassiveIndex passive = PassiveButtonMap(tense);
  PassivePhrasePicture = passive + 7;
  for (int r = 0; r < kRowCount; ++r) {
    RowFilled[r] = 1;
    const PassiveRow row = BuildPassiveRow(passive, r);
    SetWindowTextA(RowLabels[r], kPassiveBlanks);
    SetWindowTextA(RowLabels[r], row.text.c_str());
    InvalidateRect(RowPictureButtons[r], nullptr, TRUE);
    EnableWindow(RowPictureButtons[r], TRUE);
  }
}

void DrawTenseButton(int id, const DRAWITEMSTRUCT& item) {
  if (id == IDC_TENSE_EXIT) {
    DrawPlacement(TenseLabelStrip, LayoutExitLabel(TenseButtons[kExitHoverIndex].HoverFlag), item.hDC);
    return;
  }
  const TenseIndex tense = id - IDC_FIRST_TENSE;
  for (const PicturePlacement& placement : LayoutTenseLabel(tense, TenseButtons[tense].HoverFlag))
    DrawPlacement(TenseLabelStrip, placement, item.hDC);
}

void DrawActiveRowPicture(int id, const DRAWITEMSTRUCT& item) {
  const int r = id - IDC_FIRST_ROW_PICTURE;
  if (!RowFilled[r]) return;
  for (const PicturePlacement& placement : LayoutActiveRowPicture(FilledRowPictures[r]))
    DrawPlacement(TamilWordStrip, placement, item.hDC);
}

void DrawPassiveRowPicture(int id, const DRAWITEMSTRUCT& item) {
  const int r = id - IDC_FIRST_ROW_PICTURE;
  if (!RowFilled[r]) return;
  for (const PicturePlacement& placement : LayoutPassiveRowPicture(r, PassivePhrasePicture))
    DrawPlacement(PassiveWordStrip, placement, item.hDC);
}
