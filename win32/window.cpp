// Window objects: the registry of live windows, messages, window longs
// (subclassing), texts, geometry and the calls on a window's state.
#include "win32/window.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "base/check.h"

using namespace j3;

namespace {

// Owns the top-level windows, while controls are owned by their parent's children vector.
// gTopLevels lists the same windows as plain pointers for callers to walk, so both must gain and
// lose a window together.
std::vector<std::unique_ptr<Window>> gTopLevelOwners;
std::vector<Window*> gTopLevels;
// Addresses of registered windows, controls included. A handle is looked up here by value before
// it is dereferenced, so one whose window is gone can still be tested.
std::unordered_set<const Window*> gLive;

// Takes the whole subtree out of gLive but frees nothing; the objects last until their owner is
// erased.
void Unregister(Window* window) {
  for (auto& child : window->children) Unregister(child.get());
  gLive.erase(window);
}

}  // namespace

// ---- registry ----------------------------------------------------------------

bool j3::IsLiveWindow(const Window* window) { return window != nullptr && gLive.count(window) != 0; }

const std::vector<Window*>& j3::TopLevelWindows() { return gTopLevels; }

Window* j3::AddTopLevelWindow(std::unique_ptr<Window> window) {
  Window* raw = window.get();
  gTopLevelOwners.push_back(std::move(window));
  gTopLevels.push_back(raw);
  gLive.insert(raw);
  return raw;
}

// The new control goes last among its siblings, which is the order GetWindow steps through and
// GetDlgItem searches.
Window* j3::AddChildWindow(Window* parent, std::unique_ptr<Window> child) {
  J3_CHECK(IsLiveWindow(parent), "AddChildWindow: the parent is not a live window");
  child->parent = parent;
  Window* raw = child.get();
  parent->children.push_back(std::move(child));
  gLive.insert(raw);
  return raw;
}

void j3::RemoveTopLevelWindow(Window* window) {
  J3_CHECK(IsLiveWindow(window) && IsTopLevel(window), "RemoveTopLevelWindow: not a live top-level window");
  // Must come before the owner is erased, because it walks the children that the erase destroys.
  Unregister(window);
  gTopLevels.erase(std::find(gTopLevels.begin(), gTopLevels.end(), window));
  auto owned = std::find_if(gTopLevelOwners.begin(), gTopLevelOwners.end(),
                            [window](const auto& p) { return p.get() == window; });
  // Destroys the window together with its controls; the pointer passed in dangles from here on.
  gTopLevelOwners.erase(owned);
}

Window* j3::TopLevelOf(Window* window) {
  while (window != nullptr && window->parent != nullptr) window = window->parent;
  return window;
}

Window* j3::FindTopLevel(const DisplayWindow* display) {
  // A window with no display holds a null pointer there, so a null argument would otherwise match
  // it.
  if (display == nullptr) return nullptr;
  for (Window* w : gTopLevels)
    if (w->display == display) return w;
  return nullptr;
}

// ---- geometry ----------------------------------------------------------------

bool j3::IsTopLevel(const Window* window) { return window->parent == nullptr; }
bool j3::IsVisible(const Window* window) { return (window->style & WS_VISIBLE) != 0; }
bool j3::IsEnabled(const Window* window) { return (window->style & WS_DISABLED) == 0; }
int j3::ClientWidth(const Window* window) { return window->rect.right - window->rect.left; }
int j3::ClientHeight(const Window* window) { return window->rect.bottom - window->rect.top; }

// Adds up offsets from the control to its dialog, whose client area starts inside the frame. With
// a frame of 3, a control at (10, 20) in its dialog gives (13, 23).
POINT j3::FramebufferOrigin(const Window* window) {
  if (IsTopLevel(window)) return {kFrameWidth, kFrameWidth};
  POINT parent = FramebufferOrigin(window->parent);
  return {parent.x + window->rect.left, parent.y + window->rect.top};
}

// Clips against the direct parent only. In a 100 x 50 parent, {90, 40, 120, 60} becomes {90, 40,
// 100, 50}; a control wholly outside gives all zeros.
RECT j3::RectInParentClient(const Window* window) {
  if (IsTopLevel(window)) return window->rect;
  const RECT client{0, 0, ClientWidth(window->parent), ClientHeight(window->parent)};
  RECT r{};
  Intersect(window->rect, client, &r);
  return r;
}

bool j3::IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool j3::Intersect(const RECT& a, const RECT& b, RECT* out) {
  *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet leave an inverted result: {0, 0, 10, 10} and {20, 0, 30, 10} give
  // {20, 0, 10, 10}. Zeroing it keeps negative sizes from callers.
  if (IsEmpty(*out)) *out = {0, 0, 0, 0};
  return !IsEmpty(*out);
}

// Right and bottom edges are excluded, so two rectangles sharing an edge never both claim a point.
bool j3::Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// ---- procedures and messages ------------------------------------------------

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The procedure runs at once, inside this call, and may destroy the window; a caller that goes
  // on using the handle has to check it again.
  if (!IsLiveWindow(window)) return 0;
  return window->proc != nullptr ? window->proc(window, message, wParam, lParam) : 0;
}

// Lets a subclass procedure pass a message to the one it replaced. SendMessageA would go through
// window->proc and land in the subclass again.
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr || !IsLiveWindow(window)) return 0;
  return proc(window, message, wParam, lParam);
}

// ---- window longs -----------------------------------------------------------

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  if (!IsLiveWindow(window)) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    default: return 0;
  }
}

// Returns the previous value, which a subclasser keeps for CallWindowProcA. An index not handled
// here stores nothing and gives 0, which can also be a genuine old value.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  if (!IsLiveWindow(window)) return 0;
  const LONG_PTR old = GetWindowLongPtrA(window, index);
  switch (index) {
    case GWLP_WNDPROC: window->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_ID: window->id = static_cast<int>(value); break;
    // Only stores the bits; unlike ShowWindow, it does not ask the parent to repaint when
    // WS_VISIBLE changes.
    case GWL_STYLE: window->style = static_cast<DWORD>(value); break;
    default: return 0;
  }
  return old;
}

// ---- texts ------------------------------------------------------------------

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsLiveWindow(window)) return FALSE;
  // Goes through the window's procedure rather than writing the text directly, so a subclass sees
  // the change. That procedure may end the window, hence the second check before the event, which
  // is raised whatever the answer was.
  const BOOL set = SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
  if (IsLiveWindow(window)) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_WINDOW, CHILDID_SELF);
  return set;
}

// Converts UTF-16 to UTF-8, the form in which the text is then handed on. A null text becomes an
// empty string.
BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (!IsLiveWindow(window)) return FALSE;
  std::string utf8;
  for (const WCHAR* c = text; c != nullptr && *c != 0; ++c) {
    char32_t code = *c;
    // Reading c[1] stays within the string: at worst it is the terminator, which fails the range
    // test. The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (code >= 0xD800 && code < 0xDC00 && c[1] >= 0xDC00 && c[1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (c[1] - 0xDC00);
      ++c;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;  // half of a pair: no character
    }
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      // Two bytes, with the top five bits in the first: 0xE9 becomes C3 A9.
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      // Four bytes, six bits in each after the first: 0x1F600 becomes F0 9F 98 80.
      utf8 += static_cast<char>(0xF0 | (code >> 18));
      utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return SetWindowTextA(window, utf8.c_str());
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) { return GetWindowLongPtrA(window, index); }
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) { return SetWindowLongPtrA(window, index, value); }

// Answers GW_CHILD and GW_HWNDNEXT only. Top-level windows have no next sibling here, and the last
// control gives null.
HWND GetWindow(HWND window, UINT command) {
  if (!IsLiveWindow(window)) return nullptr;
  if (command == GW_CHILD) return window->children.empty() ? nullptr : window->children.front().get();
  if (command != GW_HWNDNEXT || window->parent == nullptr) return nullptr;
  const auto& siblings = window->parent->children;
  // Written as i + 1 < size because size - 1 would wrap round on an empty list.
  for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
    if (siblings[i].get() == window) return siblings[i + 1].get();
  return nullptr;
}

int GetWindowTextA(HWND window, char* buffer, int size) {
  if (!IsLiveWindow(window) || buffer == nullptr || size <= 0) return 0;
  // One byte is kept for the terminator: "Hello" with size 4 copies "Hel" and returns 3.
  const std::size_t n = std::min(window->text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, window->text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// Searches direct children only; where ids repeat, the first in template order wins.
HWND GetDlgItem(HWND dialog, int id) {
  if (!IsLiveWindow(dialog)) return nullptr;
  for (auto& child : dialog->children)
    if (child->id == id) return child.get();
  return nullptr;
}

HWND GetParent(HWND window) {
  if (!IsLiveWindow(window)) return nullptr;
  // For a dialog this is its owner, which may be null.
  return window->parent != nullptr ? window->parent : window->owner;
}

// ---- state ------------------------------------------------------------------

BOOL IsIconic(HWND window) { return IsLiveWindow(window) && window->iconic ? TRUE : FALSE; }

// Returns non-zero if the window was visible before.
BOOL ShowWindow(HWND window, int command) {
  if (!IsLiveWindow(window)) return FALSE;
  const BOOL wasVisible = IsVisible(window) ? TRUE : FALSE;
  Display* display = GetDisplay();
  if (IsTopLevel(window)) {
    // Minimising is the only command that acts on a top-level window. WS_VISIBLE stays as it was,
    // so a minimised window still counts as visible.
    if (command == SW_MINIMIZE && display != nullptr && window->display != nullptr) {
      display->minimize(window->display);
      window->iconic = true;
      NotifyWinEvent(EVENT_SYSTEM_MINIMIZESTART, window, OBJID_WINDOW, CHILDID_SELF);
    }
    return wasVisible;
  }
  // For a control, every command but SW_HIDE means show.
  const DWORD style = command == SW_HIDE ? window->style & ~WS_VISIBLE : window->style | WS_VISIBLE;
  if (style != window->style) {
    window->style = style;
    // what lay beneath a hidden control is another window's pixels: paint them all
    window->parent->fullPaint = true;
  }
  return wasVisible;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (!IsLiveWindow(window) || rect == nullptr) return FALSE;
  *rect = {0, 0, ClientWidth(window), ClientHeight(window)};
  return TRUE;
}

// Adds the display window's position and the client origin to the point. With the display at (100,
// 200) and a control at (10, 20), point (1, 2) becomes (114, 225). On failure the point is left
// untouched.
BOOL ClientToScreen(HWND window, POINT* point) {
  Display* display = GetDisplay();
  if (!IsLiveWindow(window) || point == nullptr || display == nullptr) return FALSE;
  Window* top = TopLevelOf(window);
  if (top->display == nullptr) return FALSE;
  int x = 0, y = 0;
  display->position(top->display, &x, &y);
  const POINT origin = FramebufferOrigin(window);
  point->x += x + origin.x;
  point->y += y + origin.y;
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!IsLiveWindow(window) || rect == nullptr) return FALSE;
  POINT corner{0, 0};
  if (ClientToScreen(window, &corner) == FALSE) return FALSE;
  // The corner found is that of the client area, so a dialog is widened by the frame on each side:
  // corner (103, 203) and a 50 x 40 client give {100, 200, 156, 246}. Controls have no such frame.
  if (IsTopLevel(window)) {
    *rect = {corner.x - kFrameWidth, corner.y - kFrameWidth, corner.x + ClientWidth(window) + kFrameWidth,
             corner.y + ClientHeight(window) + kFrameWidth};
  } else {
    *rect = {corner.x, corner.y, corner.x + ClientWidth(window), corner.y + ClientHeight(window)};
  }
  return TRUE;
}
