#include "tutor/tense_windows.h"

#include <string>

#include "content/active_voice.h"
#include "content/compose_text.h"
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
// blanks are what cover the end of a longer earlier sentence. The passive labels'
// blanks span the whole of the widest (408 px) at a blank of 3 px, the narrowest of
// any face they are drawn in, so they cover the longest sentence in every face.
constexpr char kActiveBlanks[] = "                                                                 ";  // 65
constexpr char kPassiveBlanks[] =
    "                                                                                      "
    "                                                  ";  // 136
static_assert(sizeof kActiveBlanks - 1 == 65 && sizeof kPassiveBlanks - 1 == 136);

enum class Voice { Active, Passive };

// The open tense window, for its key filter: the dialog box's own loop hands out the
// keys, so Ctrl+C and the digits are caught on their way by a message filter.
HWND TenseWindow = nullptr;
Voice TenseWindowVoice = Voice::Active;
HHOOK KeyFilter = nullptr;
// The row a press of the left button went down on, read if it comes up there too.
int PressedRow = -1;

// ---- filling ----------------------------------------------------------------------

TamilText RowTamilText(Voice voice, int r);

// A screen reader reads a control's window text as its name: the row's picture is
// named by the Tamil sentence it shows, so that with its label, named by the English,
// the row is read whole. Tamil needs the UTF-16 call; a window made by the A calls may
// be handed that text through its code page, which holds no Tamil, so the picture is
// made a Unicode window first: its procedure set again through the W call, after which
// USER32 hands it W messages untranslated.
void NameRowPicture(HWND picture, const TamilText& tamil) {
  WCHAR name[160] = {};  // as many UTF-16 units as the slot has bytes: always enough
  if (MultiByteToWideChar(CP_UTF8, 0, tamil.c_str(), -1, name, 160) == 0) return;
  SetWindowTextW(picture, name);
}

// A fill writes the same into each row whatever the voice: the blanks, the sentence,
// and what the row's picture is later drawn from.
void FillRows(Voice voice, TenseIndex tense) {
  const PassiveIndex passive = voice == Voice::Passive ? PassiveButtonMap(tense) : 0;
  for (int r = 0; r < kRowCount; ++r) {
    RowFilled[r] = 1;
    RowText text;
    if (voice == Voice::Active) {
      const ActiveRow row = BuildActiveRow(tense, r);
      text = row.text;
      FilledRowPictures[r] = row.pictures;
    } else {
      const PassiveRow row = BuildPassiveRow(passive, r);
      text = row.text;
      PassivePhrasePicture = row.phrasePicture;
    }
    SetWindowTextA(RowLabels[r], voice == Voice::Active ? kActiveBlanks : kPassiveBlanks);
    SetWindowTextA(RowLabels[r], text.chars);
    NameRowPicture(RowPictureButtons[r], RowTamilText(voice, r));
    InvalidateRect(RowPictureButtons[r], nullptr, TRUE);
  }
}

// ---- the rows' texts --------------------------------------------------------------

// The row's Tamil sentence, from the pictures its fill drew.
TamilText RowTamilText(Voice voice, int r) {
  return voice == Voice::Active ? BuildActiveTamilText(FilledRowPictures[r])
                                : BuildPassiveTamilText(r, PassivePhrasePicture);
}

std::string RowEnglishText(int r) {
  char text[sizeof(RowText::chars)] = {};
  GetWindowTextA(RowLabels[r], text, static_cast<int>(sizeof text));
  return text;
}

// The filled rows as UTF-8 lines: English with one blank between words, a tab,
// Tamil; nothing before a tense is chosen.
std::string FilledRowsText(Voice voice) {
  std::string text;
  for (int r = 0; r < kRowCount; ++r) {
    if (!RowFilled[r]) return {};
    text += std::string(SingleSpacedText(RowEnglishText(r)).view()) + "\t" + RowTamilText(voice, r).c_str() + "\r\n";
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

// ---- reading a row aloud ------------------------------------------------------------

void SpeakRow(Voice voice, int r) {
  if (r < 0 || r >= kRowCount || !RowFilled[r]) return;
  if (j3::Speech* speech = j3::GetSpeech()) speech->speak(RowEnglishText(r), RowTamilText(voice, r).view());
}

// The row under a point of the window's client area, label and picture together; -1
// over anything else and while the rows are empty. Neither half takes the pointer
// itself (a label lets it through, and the picture button stays disabled, as the
// template has it), so the pointer over a row reaches the window: a click there takes
// no focus, and no Tab or arrow key ever stops on a row.
int RowAt(HWND window, LPARAM point) {
  POINT p{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  if (!ClientToScreen(window, &p)) return -1;
  for (int r = 0; r < kRowCount; ++r) {
    if (!RowFilled[r]) continue;
    RECT label{}, picture{};
    if (!GetWindowRect(RowLabels[r], &label) || !GetWindowRect(RowPictureButtons[r], &picture)) continue;
    const RECT row{label.left < picture.left ? label.left : picture.left, label.top,
                   label.right > picture.right ? label.right : picture.right, picture.bottom};
    if (p.x >= row.left && p.x < row.right && p.y >= row.top && p.y < row.bottom) return r;
  }
  return -1;
}

// The digit keys of the row and of the keypad, 1 to 7; -1 for any other key.
int RowOfKey(WPARAM key) {
  if (key >= '1' && key <= '7') return static_cast<int>(key - '1');
  if (key >= VK_NUMPAD1 && key <= VK_NUMPAD7) return static_cast<int>(key - VK_NUMPAD1);
  return -1;
}

LRESULT CALLBACK KeyFilterProc(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && IsWindowEnabled(TenseWindow)) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (msg->wParam == 'C' && control) {
      CopyRows(TenseWindow, TenseWindowVoice);
      return 1;
    }
    if (const int row = RowOfKey(msg->wParam); row >= 0 && !control) {
      // A held key reads its row once, not again with every repeat.
      if ((HIWORD(static_cast<DWORD>(msg->lParam)) & KF_REPEAT) == 0) SpeakRow(TenseWindowVoice, row);
      return 1;
    }
  }
  return CallNextHookEx(KeyFilter, code, wParam, lParam);
}

// ---- the window -------------------------------------------------------------------

void InitialiseTenseWindow(HWND window, Voice voice) {
  TenseWindow = window;
  TenseWindowVoice = voice;
  PressedRow = -1;
  KeyFilter = SetWindowsHookExA(WH_MSGFILTER, KeyFilterProc, nullptr, GetCurrentThreadId());
  SetWindowTextA(window, "J3-TENSE");
  UnnameFramePictures(window);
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
    SetWindowLongPtrW(RowPictureButtons[r], GWLP_WNDPROC, GetWindowLongPtrW(RowPictureButtons[r], GWLP_WNDPROC));
    RowFilled[r] = 0;
  }
}

void DrawPlacement(HIMAGELIST strip, const PicturePlacement& placement, HDC dc) {
  DrawPicture(strip, placement.picture, dc, placement.x, 0);
}

void OnTenseCommand(HWND window, Voice voice, int id) {
  if (id == IDC_TENSE_EXIT || id == IDC_TENSE_CLOSE) {
    EndDialog(window, 1);
  } else if (id >= IDC_FIRST_TENSE && id <= IDC_LAST_TENSE) {
    const TenseIndex tense = id - IDC_FIRST_TENSE;
    if (voice == Voice::Active)
      FillActiveRows(tense);
    else if (HasPassiveForm(tense))
      FillPassiveRows(tense);
  }
}

// However the window ends, its sound and its key filter end with it.
void OnDestroy() {
  if (j3::Speech* speech = j3::GetSpeech()) speech->stop();
  UnhookWindowsHookEx(KeyFilter);
  KeyFilter = nullptr;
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
    DrawPicture(FrameButtonStrip, 0, item.hDC, 0, 0);
  }
}

// Over a filled row the pointer is the hand, as over every other thing that answers a
// click; a press and a release on the same row read it.
void OnPointer(HWND window, UINT message, LPARAM point, Voice voice) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (RowAt(window, point) >= 0) SetCursor(HandCursor);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: PressedRow = DragByTitleStrip(window, point) ? -1 : RowAt(window, point); break;
    case WM_LBUTTONUP:
      if (PressedRow >= 0 && RowAt(window, point) == PressedRow) SpeakRow(voice, PressedRow);
      PressedRow = -1;
      break;
    default: break;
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
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: OnPointer(window, message, lParam, voice); return 0;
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

void FillActiveRows(TenseIndex tense) { FillRows(Voice::Active, tense); }
void FillPassiveRows(TenseIndex tense) { FillRows(Voice::Passive, tense); }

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

// A row picture two pictures tall (the upright window's, narrower than the whole row)
// carries the phrase on a second line, beneath the agent.
void DrawPassiveRowPicture(int id, const DRAWITEMSTRUCT& item) {
  const int r = id - IDC_FIRST_ROW_PICTURE;
  if (!RowFilled[r]) return;
  int pictureWidth = 0, pictureHeight = 0;
  ImageList_GetIconSize(PassiveWordStrip, &pictureWidth, &pictureHeight);
  const bool twoLines = pictureHeight > 0 && item.rcItem.bottom - item.rcItem.top >= 2 * pictureHeight;
  const auto placements = LayoutPassiveRowPicture(r, PassivePhrasePicture);
  DrawPlacement(PassiveWordStrip, placements[0], item.hDC);
  if (twoLines)
    DrawPicture(PassiveWordStrip, placements[1].picture, item.hDC, 0, pictureHeight);
  else
    DrawPlacement(PassiveWordStrip, placements[1], item.hDC);
}
