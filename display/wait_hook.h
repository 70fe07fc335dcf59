// Work the program waits on beside the display: another connection (the accessibility
// bus) whose descriptors a driver's blocking wait polls together with its own, so that
// an idle program still answers it and still uses no CPU.
#pragma once

#include <poll.h>

namespace j3 {

class WaitHook {
 public:
  virtual ~WaitHook() = default;
  // Before a wait: up to capacity descriptors to poll, and the longest the wait may
  // last in milliseconds (-1: no limit). Returns how many descriptors it filled in.
  virtual int prepare(pollfd* fds, int capacity, int* timeoutMs) = 0;
  // After the wait, whatever ended it: the descriptors of prepare with their revents.
  virtual void dispatch(const pollfd* fds, int count) = 0;
};

// The one hook the drivers serve; nullptr (the default) for none.
void SetWaitHook(WaitHook* hook);
WaitHook* GetWaitHook();

// For a driver's wait: polls the display's own descriptors and the hook's together,
// at most timeoutMs (-1: until one is ready), then lets the hook do its work. Returns
// what poll returns for the display's descriptors alone (their revents are set):
// more than 0 when one of them is ready, 0 when only the hook's were or time ran out.
int PollDisplayAndHook(pollfd* displayFds, int count, int timeoutMs);

}  // namespace j3
