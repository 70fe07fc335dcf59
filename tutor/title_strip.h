// The green title strip at the top of the menu and the tense windows stands for the
// caption they do not have: a press on it drags the window, as a title bar does. Its
// close and minimise faces are buttons of their own, which take their presses first.
#pragma once

#include <windows.h>

#include <initializer_list>

// For a dialog's WM_LBUTTONDOWN at point (client pixels): a press on the strip starts
// the drag, the Win32 way (WM_NCLBUTTONDOWN with HTCAPTION). True if it did.
bool DragByTitleStrip(HWND window, LPARAM point);

// For a dialog's WM_CTLCOLORBTN (control in lParam): the faces, by id, lie on the strip
// and keep its green ground (the hollow brush); any other button gets the default (0).
INT_PTR TitleStripFaceGround(LPARAM control, std::initializer_list<int> faces);

// For a dialog's WM_INITDIALOG: the strip and the edge lines are bitmap statics, whose
// window text is their bitmap's resource id, which a screen reader would read out as
// their name ("\xFF\xD8"); they show no more than the window's frame, so they are
// given no name, and the faces on the strip are the first things read by name.
void UnnameFramePictures(HWND window);
