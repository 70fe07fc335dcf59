// How the tests that drive whole processes wait: on a condition, asked again a poll
// interval apart until it holds or the time is up; never for a fixed time.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>

#include "tests/support/processes.h"

inline constexpr Milliseconds kPollInterval{40};

// True as soon as condition holds (it is asked at once, then each interval); false if it
// still does not when timeout has passed.
bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout, Milliseconds interval = kPollInterval);

// The first value attempt gives within timeout, or nothing.
template <typename T>
std::optional<T> WaitFor(const std::function<std::optional<T>()>& attempt, Milliseconds timeout,
                         Milliseconds interval = kPollInterval) {
  std::optional<T> value;
  WaitUntil([&] { return (value = attempt()).has_value(); }, timeout, interval);
  return value;
}

// A value that has stopped changing: asked each interval until two answers running are
// equal (same), or the last answer when timeout has passed.
template <typename T>
T WaitUntilSteady(const std::function<T()>& ask, const std::function<bool(const T&, const T&)>& same,
                  Milliseconds timeout, Milliseconds interval = kPollInterval) {
  T last = ask();
  bool first = true;
  WaitUntil(
      [&] {
        if (first) return first = false;
        T now = ask();
        const bool steady = same(last, now);
        last = std::move(now);
        return steady;
      },
      timeout, interval);
  return last;
}

// The process has answered the input sent to it: it sleeps, and its CPU time has not
// grown over a few intervals running. For checks that nothing changes, where no
// condition of the screen can say that the program is done.
bool WaitUntilQuiet(pid_t pid, Milliseconds timeout);
