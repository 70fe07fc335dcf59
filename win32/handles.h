// The layer's names for the objects behind the Win32 handles. Each object is defined
// at global scope under the handle's own tag (struct HWND__ behind HWND), as Win32
// names them, in the header of its concern; the layer calls them by these names.
// (The module behind HINSTANCE is in win32/module.h, which the resources use alone.)
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace j3 {

using Window = HWND__;         // win32/window.h
using DeviceContext = HDC__;   // win32/drawing.h
using Brush = HBRUSH__;        // win32/drawing.h
using Bitmap = HBITMAP__;      // win32/bitmap.h
using Cursor = HICON__;        // win32/icon.h: cursors and icons
using ImageList = _IMAGELIST;  // win32/image_list.h

}  // namespace j3
