#include "tests/support/wait.h"

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuietPolls = 3;

struct ProcessTimes {
  char state = '?';
  unsigned long long cpu = 0;  // utime + stime, in clock ticks
};

// From /proc/PID/stat; nothing for a process that is gone.
std::optional<ProcessTimes> Times(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // the name, in parentheses, may hold blanks: the fields start after its last ')'
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  ProcessTimes times;
  std::string skip;
  fields >> times.state;
  for (int field = 4; field <= 13; ++field) fields >> skip;
  unsigned long long user = 0, system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  times.cpu = user + system;
  return times;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout, Milliseconds interval) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

bool WaitUntilQuiet(pid_t pid, Milliseconds timeout) {
  std::optional<ProcessTimes> last = Times(pid);
  int quiet = 0;
  return WaitUntil(
      [&] {
        const std::optional<ProcessTimes> now = Times(pid);
        if (!now) return true;  // gone: it answers nothing more
        quiet = now->state == 'S' && last && now->cpu == last->cpu ? quiet + 1 : 0;
        last = now;
        return quiet >= kQuietPolls;
      },
      timeout);
}
