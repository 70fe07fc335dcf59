// The Win32 user-interface and graphics calls the windows are written against
// (USER32 and GDI32: modal dialogs from templates, controls, focus, cursors,
// subclassing, painting), under their own names, as this layer provides them on
// Linux. Image lists are in <commctrl.h>.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Handles and scalar types ---------------------------------------------

// Opaque to the windows, as on Win32: each handle points at an object of the layer.
struct HWND__;
struct HDC__;
struct HBITMAP__;
struct HICON__;
struct HBRUSH__;
struct HINSTANCE__;

using HWND = HWND__*;
using HDC = HDC__*;
using HBITMAP = HBITMAP__*;
using HICON = HICON__*;
using HCURSOR = HICON;  // a cursor is an icon with a hot spot
using HBRUSH = HBRUSH__*;
using HGDIOBJ = void*;
using HINSTANCE = const HINSTANCE__*;

// Calling conventions: the platform's own on 32-bit Windows, nothing here.
#define CALLBACK
#define WINAPI

using BOOL = int;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;  // pointer-sized, as every value that may carry a pointer
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
using LPCSTR = const char*;

using LPSTR = char*;
using LONG = std::int32_t;
using HMENU = void*;
using SHORT = std::int16_t;
using WCHAR = char16_t;  // UTF-16, as on Windows
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using SIZE_T = std::size_t;
using HANDLE = void*;
using HGLOBAL = HANDLE;
struct HHOOK__;
using HHOOK = HHOOK__*;
struct HWINEVENTHOOK__;
using HWINEVENTHOOK = HWINEVENTHOOK__*;
using HMODULE = HINSTANCE;

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT(CALLBACK*)(int, WPARAM, LPARAM);
using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using WINEVENTPROC = void(CALLBACK*)(HWINEVENTHOOK, DWORD event, HWND, LONG idObject, LONG idChild, DWORD eventThread,
                                     DWORD eventTime);

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct RECT {
  int left, top, right, bottom;
};
struct POINT {
  int x, y;
};
struct SIZE {
  int cx, cy;
};

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr std::uint16_t LOWORD(std::uintptr_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
constexpr std::uint16_t HIWORD(std::uintptr_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return (lo & 0xFFFF) | ((hi & 0xFFFF) << 16); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>((static_cast<unsigned>(lo) & 0xFFFF) | ((static_cast<unsigned>(hi) & 0xFFFF) << 16));
}

// A resource named by number rather than by string.
inline LPCSTR MAKEINTRESOURCEA(int id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id & 0xFFFF)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

// ---- Styles ----------------------------------------------------------------

constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;

constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_CENTER = 0x0800;

constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_GRAYFRAME = 0x0008;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_ETCHEDHORZ = 0x0010;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_REALSIZECONTROL = 0x0040;  // SS_BITMAP: the bitmap stretched to the control's size

// ---- Messages --------------------------------------------------------------

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;

// Key messages: flags in the high word of lParam (the low word is the repeat count).
constexpr std::uint16_t KF_REPEAT = 0x4000;  // the key was down already: an auto-repeat, or a key-up
constexpr std::uint16_t KF_UP = 0x8000;      // the key is going up

// WM_NCHITTEST: where a point lies; HTTRANSPARENT lets it through to what is beneath.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;  // WM_NCLBUTTONDOWN on it: the window is dragged by the pointer

// WM_GETDLGCODE (wParam: the key, if any): what a control wants of the dialog manager.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;       // the arrow keys: it takes them itself
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;  // a push button: Space clicks it
constexpr LRESULT DLGC_STATIC = 0x0100;           // takes no focus
constexpr LRESULT DLGC_BUTTON = 0x2000;           // a button: Space presses and clicks it

// WM_CREATE's lParam: what the window is made from.
struct CREATESTRUCTA {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;  // the text, or MAKEINTRESOURCEA(id) of a resource (SS_BITMAP)
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// WM_ACTIVATE
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;

// Button notifications, in the high word of WM_COMMAND's wParam.
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;

// Dialog commands of the Enter and Escape keys.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Virtual keys; a letter's is its upper-case character ('C').
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_NUMPAD1 = 0x61;  // ... VK_NUMPAD7 0x67; the digits of the main keys are '0' to '9'
constexpr WPARAM VK_NUMPAD7 = 0x67;

// A message as a message loop holds it.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

// Message filters: WH_MSGFILTER hooks see the messages of the modal loops; code
// MSGF_DIALOGBOX, lParam the MSG.
constexpr int WH_MSGFILTER = -1;
constexpr int MSGF_DIALOGBOX = 0;

// Clipboard formats and memory.
constexpr UINT CF_UNICODETEXT = 13;  // UTF-16, ending in a 0, lines ending in CR LF
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT CP_UTF8 = 65001;

// ---- Owner drawing ---------------------------------------------------------

constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;      // origin at the item's top-left, clipped to the item
  RECT rcItem;  // {0, 0, width, height}
  ULONG_PTR itemData;
};

// ---- Indices and constants of the calls ------------------------------------

constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;

constexpr int SW_HIDE = 0;
constexpr int SW_MINIMIZE = 6;

constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;

constexpr int NULL_BRUSH = 5;

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);

// ---- Dialogs ---------------------------------------------------------------

// Builds the window of the named template, hidden; sends WM_INITDIALOG; shows and
// activates it; runs it modally, with the owner disabled, until EndDialog; then
// re-enables and re-activates the owner, destroys the window and returns the result.
// Returns -1 at once if the template or the display is missing.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init);
// Ends the modal run of a dialog after the current message; its DialogBoxParamA returns result.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The control with this id, or nullptr. Every call here does nothing on nullptr.
HWND GetDlgItem(HWND dialog, int id);
// number * numerator / denominator, rounded half away from zero; -1 if denominator is 0.
int MulDiv(int number, int numerator, int denominator);

// ---- Windows ---------------------------------------------------------------

// Sends the message to the window's current procedure and returns its result.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The built-in handling behind every window procedure.
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Pointer-sized, as GWLP_WNDPROC holds a procedure.
LONG_PTR GetWindowLongPtrA(HWND window, int index);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);  // returns the old value

// Title of a top-level window (the display window's title) or a control's text;
// a static repaints with the new text, without erasing.
BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextA(HWND window, char* buffer, int size);
// The same from UTF-16. The layer keeps every text as UTF-8, and its windows take the
// A and the W calls alike; the W calls are there for what on Windows must reach a
// Unicode window whole (a Tamil name).
BOOL SetWindowTextW(HWND window, LPCWSTR text);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
// The first child of a window (GW_CHILD), or the next window of its parent after it
// (GW_HWNDNEXT), in z order; nullptr after the last.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND window, UINT command);

HWND GetParent(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsIconic(HWND window);
BOOL ShowWindow(HWND window, int command);
// Client rectangle {0, 0, w, h}; window rectangle in screen pixels (frame included).
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);

// Focus moves within the active top-level window: the loser gets WM_KILLFOCUS
// (wParam: the gainer), then the gainer WM_SETFOCUS (wParam: the loser).
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
// Pointer input goes to the capturing window until it is released.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// ---- Keyboard and message filters -----------------------------------------

// Negative while the key is down, as the message being handled found it (VK_CONTROL, VK_SHIFT).
SHORT GetKeyState(int virtualKey);
DWORD GetCurrentThreadId();
// Only WH_MSGFILTER, on this thread: the newest filter is asked first. The dialog
// manager asks the filters with MSGF_DIALOGBOX before it handles a key message, and
// leaves a message alone that a filter answers with nonzero.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// The older filters, from the one after hook.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Asks the filters; TRUE when one of them took the message.
BOOL CallMsgFilterA(LPMSG message, int code);

// ---- Accessibility events --------------------------------------------------

// What the layer raises, as USER32 does: a top-level window shown and about to be
// destroyed, activated (FOREGROUND), iconified and back; a window given the focus; a
// window's state changed (it lost the focus or activation, or was enabled or
// disabled); its text changed (NAMECHANGE, SetWindowTextA/W).
constexpr DWORD EVENT_SYSTEM_FOREGROUND = 0x0003;
constexpr DWORD EVENT_SYSTEM_MINIMIZESTART = 0x0016;
constexpr DWORD EVENT_SYSTEM_MINIMIZEEND = 0x0017;
constexpr DWORD EVENT_OBJECT_DESTROY = 0x8001;
constexpr DWORD EVENT_OBJECT_SHOW = 0x8002;
constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;
constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
constexpr LONG OBJID_WINDOW = 0;
constexpr LONG CHILDID_SELF = 0;
constexpr DWORD WINEVENT_INCONTEXT = 0x0004;
// In-context hooks of this thread only (module, process and thread are not read): the
// hook is called at once, inside the call that raised the event.
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE module, WINEVENTPROC proc, DWORD processId,
                              DWORD threadId, DWORD flags);
BOOL UnhookWinEvent(HWINEVENTHOOK hook);
void NotifyWinEvent(DWORD event, HWND window, LONG idObject, LONG idChild);

// ---- Clipboard -------------------------------------------------------------

// One owner at a time. SetClipboardData takes over the memory of a GlobalAlloc;
// CF_UNICODETEXT reaches the display as UTF-8, its lines ending in LF.
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
BOOL CloseClipboard();

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);  // nullptr when freed
// UTF-8 (CP_UTF8) to UTF-16; with length -1 the text ends at its 0, which is converted
// too. With size 0, the count of characters needed; else the count written, 0 if they
// do not fit or the text is not UTF-8.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int size);

// ---- Cursors ---------------------------------------------------------------

// Cursor resource of the module, or, with no instance, a standard cursor (IDC_ARROW).
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Shown until the next pointer move, which first resets the arrow.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// The largest image of the module's icon with this id; nullptr if there is none.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);

// ---- Painting --------------------------------------------------------------

// Marks the window (whole area; rect is ignored) for repainting once the queue is
// empty, cleared to the face colour first when erase is TRUE.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
COLORREF GetSysColor(int index);
COLORREF SetTextColor(HDC dc, COLORREF color);  // returns the old colour
COLORREF SetBkColor(HDC dc, COLORREF color);
HGDIOBJ GetStockObject(int object);
HBRUSH CreateSolidBrush(COLORREF color);

// ---- Bitmaps ---------------------------------------------------------------

// The module's bitmap with this id, decoded; nullptr if there is none or it is malformed.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
