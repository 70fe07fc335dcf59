// Message filters (WH_MSGFILTER): what a program installs to see the messages of a
// modal loop it does not own, such as a dialog box's keys. One thread, so the
// filters are one list, newest last.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

struct HHOOK__ {
  HOOKPROC proc;
};

namespace {

std::vector<std::unique_ptr<HHOOK__>>& Filters() {
  static std::vector<std::unique_ptr<HHOOK__>> filters;
  return filters;
}

// The filter before index i in the chain (older), asked with the message.
LRESULT CallFrom(std::size_t i, int code, WPARAM wParam, LPARAM lParam) {
  while (i > 0) {
    --i;
    if (Filters()[i]->proc != nullptr) return Filters()[i]->proc(code, wParam, lParam);
  }
  return 0;
}

}  // namespace

DWORD GetCurrentThreadId() { return 1; }

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (idHook != WH_MSGFILTER || proc == nullptr || threadId != GetCurrentThreadId()) return nullptr;
  Filters().push_back(std::make_unique<HHOOK__>(HHOOK__{proc}));
  return Filters().back().get();
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& filters = Filters();
  const auto it = std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f.get() == hook; });
  if (it == filters.end()) return FALSE;
  filters.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const auto& filters = Filters();
  const auto it = std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f.get() == hook; });
  if (it == filters.end()) return 0;
  return CallFrom(static_cast<std::size_t>(it - filters.begin()), code, wParam, lParam);
}

BOOL CallMsgFilterA(LPMSG message, int code) {
  return CallFrom(Filters().size(), code, 0, reinterpret_cast<LPARAM>(message)) != 0 ? TRUE : FALSE;
}
