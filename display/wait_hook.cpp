/*
 * Waits on a driver's descriptors and the registered hook's in one poll, over a joint copy with
 * the display's entries first, between the hook's prepare and dispatch.
 */
#include "display/wait_hook.h"

#include <cerrno>
#include <vector>

namespace j3 {

namespace {
WaitHook* gHook = nullptr;
constexpr int kMostHookDescriptors = 16;
}  // namespace

void SetWaitHook(WaitHook* hook) { gHook = hook; }
WaitHook* GetWaitHook() { return gHook; }

int PollDisplayAndHook(pollfd* displayFds, int count, int timeoutMs) {
  std::vector<pollfd> all(displayFds, displayFds + count);
  int hookCount = 0;
  // Read once, so prepare and dispatch reach the same hook even if prepare sets another.
  WaitHook* hook = gHook;
  if (hook != nullptr) {
    all.resize(count + kMostHookDescriptors);
    int hookTimeout = -1;
    hookCount = hook->prepare(all.data() + count, kMostHookDescriptors, &hookTimeout);
    if (hookCount < 0) hookCount = 0;
    if (hookCount > kMostHookDescriptors) hookCount = kMostHookDescriptors;
    all.resize(count + hookCount);
    // The shorter limit wins, negative meaning none: -1 and a hook's 200 give 200; 50 and 200 stay
    // 50.
    if (hookTimeout >= 0 && (timeoutMs < 0 || hookTimeout < timeoutMs)) timeoutMs = hookTimeout;
  }
  int ready = poll(all.data(), all.size(), timeoutMs);
  if (ready < 0) {
    // Interrupted: nothing is ready; the hook still finishes the round it prepared.
    for (pollfd& fd : all) fd.revents = 0;
  }
  int displayReady = 0;
  for (int i = 0; i < count; ++i) {
    displayFds[i].revents = all[i].revents;
    if (all[i].revents != 0) ++displayReady;
  }
  // Runs even with no descriptors, so a hook can act on its timeout alone.
  if (hook != nullptr) hook->dispatch(all.data() + count, hookCount);
  return displayReady;
}

}  // namespace j3
