// The active-voice and passive-voice windows: a column of tense buttons and seven
// rows, each an English sentence over its Tamil translation in word pictures. Only one
// of them is open at a time, so they share the row state, which each takes over when it opens.
#pragma once

#include <windows.h>

#include <cstdint>

#include "content/content_types.h"

inline constexpr int kRowCount = 7;

// The row state of the open tense window.
extern HWND RowLabels[kRowCount];                 // labels 601..607
extern HWND RowPictureButtons[kRowCount];         // picture buttons 701..707
extern std::int32_t RowFilled[kRowCount];         // all 0 until a tense is chosen, then all 1
extern RowPictures FilledRowPictures[kRowCount];  // the active window's Tamil words of each row
extern int PassivePhrasePicture;                  // PassiveWordStrip index of the chosen passive tense

INT_PTR CALLBACK ActiveDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PassiveDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void FillActiveRows(TenseIndex tense);
void FillPassiveRows(TenseIndex tense);
void DrawTenseButton(int id, const DRAWITEMSTRUCT& item);
void DrawActiveRowPicture(int id, const DRAWITEMSTRUCT& item);
void DrawPassiveRowPicture(int id, const DRAWITEMSTRUCT& item);
