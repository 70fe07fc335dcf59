// The common controls' image lists: strips of equal pictures drawn with a mask
// colour left transparent, as this layer provides them on Linux.
#pragma once

#include <windows.h>

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILD_TRANSPARENT = 0x0001;

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
// Cuts the bitmap into pictures of the list's width and appends them; pixels of the
// mask colour become transparent. Returns the index of the first new picture, or -1.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
// The size of each picture of the list.
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
// Draws a picture at (x, y) of the device context, leaving its mask undrawn, clipped
// to the context's clip rectangle.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
