// The program's dialog templates: the main menu, the two tense windows and About.
#pragma once

#include <windows.h>

#include "resources/dialogs/resource.h"
#include "win32/dialog_template.h"

extern const j3::DialogTemplate MAINDLG;
extern const j3::DialogTemplate MENSDLG;
extern const j3::DialogTemplate PASSDLG;
extern const j3::DialogTemplate ABTDLG;
// The tense windows held upright and on their side, which MENSDLG and PASSDLG name as theirs.
extern const j3::DialogTemplate MENSUPDLG;
extern const j3::DialogTemplate PASSUPDLG;
extern const j3::DialogTemplate MENSSIDEDLG;
extern const j3::DialogTemplate PASSSIDEDLG;

// Every template of the program: the Linux module finds them here by name, and the
// .rc writer writes them for Windows.
inline constexpr const j3::DialogTemplate* kProgramDialogs[] = {&MAINDLG, &MENSDLG, &PASSDLG, &ABTDLG};

// Control styles shared by the templates.
inline constexpr DWORD kDialogStyle = WS_POPUP | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
inline constexpr DWORD kPictureButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
inline constexpr DWORD kRowPictureButton = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | BS_OWNERDRAW;
inline constexpr DWORD kRowLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
inline constexpr DWORD kGroupBox = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
inline constexpr DWORD kSeparator = WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ;
inline constexpr DWORD kEdgeBitmap = WS_CHILD | WS_VISIBLE | SS_BITMAP;
