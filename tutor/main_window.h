// The program's start and end, and the main menu window: four menu buttons that
// open the tense windows and About or end the program, the logo, and the title strip
// with its minimise and close faces.
#pragma once

#include <windows.h>

extern HWND MainWindow;
extern HINSTANCE ModuleInstance;  // the program's module, kept by WinMain

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void DrawMenuButton(int id, const DRAWITEMSTRUCT& item);
