// Accessibility events (SetWinEventHook): what USER32 tells a screen reader as windows
// show, take the focus, change their names and go. Only in-context hooks of this one
// thread, called at once, oldest first, as the layer raises each event.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

struct HWINEVENTHOOK__ {
  DWORD eventMin;
  DWORD eventMax;
  WINEVENTPROC proc;
};

namespace {

std::vector<std::unique_ptr<HWINEVENTHOOK__>>& Hooks() {
  static std::vector<std::unique_ptr<HWINEVENTHOOK__>> hooks;
  return hooks;
}

}  // namespace

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE, WINEVENTPROC proc, DWORD, DWORD, DWORD) {
  if (proc == nullptr || eventMin > eventMax) return nullptr;
  Hooks().push_back(std::make_unique<HWINEVENTHOOK__>(HWINEVENTHOOK__{eventMin, eventMax, proc}));
  return Hooks().back().get();
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook) {
  auto& hooks = Hooks();
  const auto found = std::find_if(hooks.begin(), hooks.end(), [hook](const auto& h) { return h.get() == hook; });
  if (found == hooks.end()) return FALSE;
  hooks.erase(found);
  return TRUE;
}

void NotifyWinEvent(DWORD event, HWND window, LONG idObject, LONG idChild) {
  // A hook may unhook itself, or another, while it is called: go by a copy.
  std::vector<HWINEVENTHOOK__*> hooks;
  for (const auto& h : Hooks()) hooks.push_back(h.get());
  for (HWINEVENTHOOK__* h : hooks) {
    const bool live = std::any_of(Hooks().begin(), Hooks().end(), [h](const auto& x) { return x.get() == h; });
    if (live && event >= h->eventMin && event <= h->eventMax)
      h->proc(h, event, window, idObject, idChild, GetCurrentThreadId(), 0);
  }
}
