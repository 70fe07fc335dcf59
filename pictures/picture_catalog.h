// The picture catalog: the seven picture strips and two cursors that every window
// draws from, loaded once while the main menu initialises and kept for the whole run.
#pragma once

#include <windows.h>
#include <commctrl.h>  // after <windows.h>, whose types it uses

extern HIMAGELIST LogoStrip;
extern HIMAGELIST AboutStrip;
extern HIMAGELIST MenuStrip;
extern HIMAGELIST PassiveWordStrip;
extern HIMAGELIST TamilWordStrip;
extern HIMAGELIST TenseLabelStrip;
extern HIMAGELIST FrameButtonStrip;
extern HCURSOR HandCursor;
extern HCURSOR ArrowCursor;

// Builds every strip and cursor from the module's resources in one pass. Called
// once, from the main menu's initialisation.
void LoadPictureCatalog(HINSTANCE module);
