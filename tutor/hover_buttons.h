// Picture buttons that light up under the pointer: the menu buttons, the tense and
// Exit buttons of the tense windows, and About's OK. Each keeps its lit state in a
// HoverFlag that follows the keyboard focus; the window's painter reads it.
#pragma once

#include <windows.h>

#include <cstdint>

struct HoverButton {
  std::int32_t HoverFlag = 0;         // 1 while lit, 0 while dark
  WNDPROC SavedButtonProc = nullptr;  // the procedure the button had before ours
};

// Tense group, shared by both tense windows: 501..512 are 0..11, Exit 500 is 12.
inline constexpr int kTenseGroupSize = 13;
inline constexpr int kExitHoverIndex = 12;
extern HoverButton TenseButtons[kTenseGroupSize];

// Menu group: buttons 101..104, found by their handles.
inline constexpr int kMenuGroupSize = 4;
extern HoverButton MenuButtons[kMenuGroupSize];
extern HWND MenuButtonHandles[kMenuGroupSize];

// About group: the OK button 800.
extern HoverButton AboutOkButton;

LRESULT CALLBACK TenseButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MenuButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK AboutOkProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// Saves the button's procedure and puts the replacement in its place. The caller
// resets the flag, in the order its window wants. A missing button saves none.
void InstallHoverButton(HoverButton& entry, HWND button, WNDPROC replacement);
