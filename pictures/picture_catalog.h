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

// Draws picture k of a strip into an owner-drawn control's device context with its top
// left at (x, y), its mask colour transparent: ImageList_Draw, the one way every
// window draws a picture. A platform that shows the windows larger than they are laid
// out (Windows' display scaling) draws the same picture from the art set of its scale
// instead, through a drawer it sets for as long as it paints.
void DrawPicture(HIMAGELIST strip, int k, HDC dc, int x, int y);
using PictureDrawer = void (*)(HIMAGELIST strip, int k, HDC dc, int x, int y);
void SetPictureDrawer(PictureDrawer drawer);  // nullptr: ImageList_Draw again
// The strip made the same way from the art set of scale `set` (2 to 4): pictures set
// times the size, from the bitmaps of that set (id + set * 1000), made on first use;
// the strip itself for 1 or a strip the catalog did not make.
HIMAGELIST StripAtSet(HIMAGELIST strip, int set);
