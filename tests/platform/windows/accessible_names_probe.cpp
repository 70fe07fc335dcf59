// What a Windows screen reader is told of the tutor's windows: for each control of the
// visible top-level window with the given title, one line of UTF-8 on standard output,
// "id<TAB>role<TAB>name", the name and role as oleacc's standard objects give them
// (AccessibleObjectFromWindow, IAccessible::get_accName and get_accRole, as MSAA and
// UI Automation's MSAA proxy read a control), and "window<TAB>role<TAB>title" first.
// Usage: accessible_names_probe.exe TITLE. Exit code 1 when there is no such window.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length) {
  if (text == nullptr || length <= 0) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::vector<char> out(static_cast<std::size_t>(bytes));
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
  return std::string(out.begin(), out.end());
}

// The accessible object's name and role; "-" for what it does not give.
void Describe(HWND window, std::string* name, long* role) {
  name->assign(1, '-');  // one character: GCC 12 warns wrongly of an overlap for a literal
  *role = -1;
  IAccessible* accessible = nullptr;
  const HRESULT made = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&accessible));
  if (FAILED(made) || accessible == nullptr) {
    std::fprintf(stderr, "AccessibleObjectFromWindow: 0x%08lx\n", static_cast<unsigned long>(made));
    return;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (accessible->get_accName(self, &text) == S_OK && text != nullptr) *name = Utf8(text, SysStringLen(text));
  SysFreeString(text);
  VARIANT value;
  VariantInit(&value);
  if (accessible->get_accRole(self, &value) == S_OK && value.vt == VT_I4) *role = value.lVal;
  VariantClear(&value);
  accessible->Release();
}

BOOL CALLBACK Collect(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK FindTop(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<Search*>(search);
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  if (IsWindowVisible(window) && s->title == title) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: accessible_names_probe.exe TITLE\n");
    return 2;
  }
  CoInitialize(nullptr);
  Search search;
  wchar_t title[256] = {};
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 255);
  search.title = title;
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) {
    std::fprintf(stderr, "no visible window titled %s\n", argv[1]);
    return 1;
  }
  std::string name;
  long role = 0;
  Describe(search.found, &name, &role);
  std::printf("window\t%ld\t%s\n", role, name.c_str());
  std::vector<HWND> children;
  EnumChildWindows(search.found, Collect, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    Describe(child, &name, &role);
    std::printf("%d\t%ld\t%s\n", GetDlgCtrlID(child), role, name.c_str());
  }
  std::fflush(stdout);
  CoUninitialize();
  return 0;
}
