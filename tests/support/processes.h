// Child processes for the end-to-end tests: a command run to its end with a bound on
// the wait, and a long-running child that is always ended with its owner.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using Milliseconds = std::chrono::milliseconds;

// Entries "NAME=value" that replace those of the test's own environment, and "NAME"
// alone for one to leave out. Every child gets the test program's private home as HOME,
// and its folders as XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR,
// unless the entries name their own: nothing a test starts reads or writes the user's.
using Environment = std::vector<std::string>;

// The test program's private home, made on first use and removed when it ends.
const std::string& TestHome();

struct CommandResult {
  bool finished = false;  // false: it was still running at the deadline and was killed
  int exitCode = -1;      // -signal when a signal ended it
  std::string out;
  std::string err;
};

// Runs argv (looked up in PATH) with stdin from /dev/null and waits at most timeout.
CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& environment, Milliseconds timeout);

// True when name is an executable file in one of PATH's folders.
bool InPath(const std::string& name);

// While it lives, the one test of the machine that runs programs as the user nobody
// (sway refuses root; the no-bus test counts what that user leaves): tests that
// compare that user's processes never see another test's. A lock file in /tmp,
// held with flock, so that it holds across test programs run side by side.
class NobodysTurn {
 public:
  NobodysTurn();
  ~NobodysTurn();
  NobodysTurn(const NobodysTurn&) = delete;
  NobodysTurn& operator=(const NobodysTurn&) = delete;

 private:
  int fd_ = -1;
};

class ChildProcess {
 public:
  // Starts argv; inheritFd (if not -1) stays open in the child under its own number.
  // The child's standard error is kept in a file of its own and can be read back.
  ChildProcess(const std::vector<std::string>& argv, const Environment& environment, int inheritFd = -1);
  // Ends the child if it still runs: SIGTERM, then SIGKILL if it does not go.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit code (-signal for a signal) once the child has ended, waiting at most timeout.
  std::optional<int> waitExit(Milliseconds timeout);
  bool running();
  // Everything the child has written to standard error so far.
  std::string standardError() const;

 private:
  pid_t pid_ = -1;
  int pidFd_ = -1;
  int errFd_ = -1;
  std::optional<int> exitCode_;
};
