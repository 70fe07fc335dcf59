/*
 * Starts child processes for the tests, bounds the wait for them and collects their output and
 * exit codes. RunCommand and ChildProcess both go through Spawn, which builds the environment,
 * forks and executes the program in a process group of its own, and then wait in Reap with the
 * help of a pid descriptor. RunCommand reads two pipes until they close or time runs out, while
 * ChildProcess sends standard error to a nameless file that can be read at any moment. A child is
 * reaped once: after that its number may belong to another process and must not be signalled.
 */
#include "tests/support/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The folders of the test's private home, removed when the test program ends.
class PrivateHome {
 public:
  PrivateHome() {
    char name[] = "/tmp/j3-test-home-XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    path_ = name;
    std::error_code ignored;
    for (const char* folder : {"/.config", "/.cache", "/.local/share", "/runtime"})
      std::filesystem::create_directories(path_ + folder, ignored);
    chmod((path_ + "/runtime").c_str(), 0700);  // as a session's runtime folder is
  }
  ~PrivateHome() {
    std::error_code ignored;
    // The path is empty when no folder could be made, and then there is nothing to remove.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The test's environment with the given entries replaced or removed; no Wayland, so SDL
// takes X; and the home and XDG folders the private home's, unless the test names its own.
std::vector<std::string> ChildEnvironment(const Environment& overrides) {
  // An entry without '=' gives its whole text, so a bare "LANG" matches "LANG=C" as well.
  auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  const std::string& home = TestHome();
  std::vector<std::string> wanted = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                     "XDG_CACHE_HOME=" + home + "/.cache", "XDG_DATA_HOME=" + home + "/.local/share",
                                     "XDG_RUNTIME_DIR=" + home + "/runtime"};
  // Drops the defaults the test names itself, so that no name is passed on twice with different
  // values.
  std::erase_if(wanted, [&](const std::string& entry) {
    return std::any_of(overrides.begin(), overrides.end(),
                       [&](const std::string& o) { return name(o) == name(entry); });
  });
  wanted.insert(wanted.end(), overrides.begin(), overrides.end());
  std::vector<std::string> result;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // An inherited WAYLAND_DISPLAY is dropped, but one among the overrides still reaches the
    // child, as those are added below.
    bool replaced = name(entry) == "WAYLAND_DISPLAY";
    for (const std::string& o : wanted) replaced = replaced || name(o) == name(entry);
    if (!replaced) result.push_back(entry);
  }
  // Bare names have done their work by removing the inherited entry and are not passed on.
  for (const std::string& o : wanted)
    if (o.find('=') != std::string::npos) result.push_back(o);
  return result;
}

// The pointers lead into the given strings, which must outlive them unchanged. The closing null is
// how exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Exit codes stay as they are and signals turn negative: a child ended by SIGKILL gives -9.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1;
}

// Forks and execs; the child's stdout and stderr go to outFd and errFd (-1: /dev/null).
pid_t Spawn(const std::vector<std::string>& argv, const Environment& environment, int outFd, int errFd, int inheritFd) {
  // Everything that allocates is done before the fork: in the child, another thread's lock on the
  // heap could stay held for good.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = ChildEnvironment(environment);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: only async-signal-safe calls from here.
  const int devnull = open("/dev/null", O_RDWR);
  // The copies made by dup2 stay open across exec, while the pipe ends they come from are marked
  // close-on-exec and vanish.
  dup2(devnull, 0);
  dup2(outFd >= 0 ? outFd : devnull, 1);
  dup2(errFd >= 0 ? errFd : devnull, 2);
  if (inheritFd >= 0) fcntl(inheritFd, F_SETFD, 0);
  setpgid(0, 0);  // its own group, so that ending it reaches whatever it started
  execvpe(argp[0], argp.data(), envp.data());
  // Reached only when exec fails. A plain exit would run the test program's own cleanup in the
  // child and remove the private home while the parent still uses it.
  _exit(127);
}

// A descriptor that becomes readable when the child ends, so that a wait wakes at
// once rather than at the next poll; -1 where the kernel has none.
int OpenPidFd(pid_t pid) { return pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1; }

// Reaps pid if it ends before the deadline: its exit code, else nothing.
std::optional<int> Reap(pid_t pid, int pidFd, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    // Asked before the deadline is looked at, so even a timeout of 0 notices a child that has
    // already ended.
    if (waitpid(pid, &status, WNOHANG) == pid) return ExitCodeOf(status);
    // Rounded up, so that the last 0.4 ms count as 1 and not as time run out.
    const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    if (pidFd >= 0) {
      pollfd ended{pidFd, POLLIN, 0};
      // The result does not matter: whether the child ended, a signal came or the second passed,
      // the loop asks waitpid again.
      poll(&ended, 1, static_cast<int>(std::min<long long>(left, 1000)));
    } else {
      std::this_thread::sleep_for(Milliseconds(1));
    }
  }
}

// Makes a single read of at most 4096 bytes; the caller sees the end of the stream by the text not
// having grown.
void Drain(int fd, std::string* into) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) into->append(buffer, static_cast<std::size_t>(n));
}

}  // namespace

NobodysTurn::NobodysTurn() {
  // Close-on-exec matters here: a program started meanwhile would otherwise inherit the descriptor
  // and keep the lock after this object is gone.
  fd_ = open("/tmp/j3-tests-as-nobody.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  // Blocks until the other holder lets go, and starts again when a signal interrupts the wait.
  while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

NobodysTurn::~NobodysTurn() {
  if (fd_ >= 0) close(fd_);  // closing lets the lock go
}

const std::string& TestHome() {
  static const PrivateHome home;
  return home.path();
}

CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& environment, Milliseconds timeout) {
  CommandResult result;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  const pid_t pid = Spawn(argv, environment, out[1], err[1], -1);
  const int pidFd = OpenPidFd(pid);
  // The parent must give up its write ends, or the pipes would never report end of file.
  close(out[1]);
  close(err[1]);
  const auto deadline = Clock::now() + timeout;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int openPipes = pid > 0 ? 2 : 0;
  while (openPipes > 0) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const std::size_t before = (i == 0 ? result.out : result.err).size();
      Drain(fds[i].fd, i == 0 ? &result.out : &result.err);
      if ((i == 0 ? result.out : result.err).size() == before) {  // end of file
        // poll skips entries with a negative descriptor, so the closed pipe no longer wakes the
        // loop while the other one is read.
        fds[i].fd = -1;
        --openPipes;
      }
    }
  }
  close(out[0]);
  close(err[0]);
  if (pid <= 0) return result;
  // The loop above can last until the deadline when something the child started holds a pipe open;
  // Reap still checks once, so a child that has ended by then counts as finished.
  if (const std::optional<int> code = Reap(pid, pidFd, deadline)) {
    result.finished = true;
    result.exitCode = *code;
  } else {
    // The negative number reaches the whole group. The wait after it has no bound, as SIGKILL
    // cannot be ignored, and it leaves no zombie behind.
    kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  if (pidFd >= 0) close(pidFd);
  return result;
}

bool InPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string folders = path;
  std::size_t start = 0;
  while (start <= folders.size()) {
    // The last folder has no colon after it, so the end of the text stands in. For "/bin:/usr/bin"
    // the ends are 4 and 13, and start = 14 stops the loop.
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string file = folders.substr(start, end - start) + "/" + name;
    struct stat info {};
    // Folders can carry the execute permission too, hence the test for a regular file.
    if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& environment, int inheritFd) {
  char name[] = "/tmp/j3-e2e-stderr-XXXXXX";
  errFd_ = mkostemp(name, O_CLOEXEC);
  // With its name gone the file lives on through the open descriptors and disappears when the last
  // one closes.
  if (errFd_ >= 0) unlink(name);
  pid_ = Spawn(argv, environment, -1, errFd_, inheritFd);
  pidFd_ = OpenPidFd(pid_);
}

ChildProcess::~ChildProcess() {
  // A known exit code means the child is already reaped, so its number must not be signalled any
  // more.
  if (pid_ > 0 && !exitCode_) {
    kill(-pid_, SIGTERM);
    if (!waitExit(Milliseconds(2000))) {
      kill(-pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  if (errFd_ >= 0) close(errFd_);
  if (pidFd_ >= 0) close(pidFd_);
}

// Keeps the exit code once it is known, since a second waitpid could not fetch it again. After a
// timeout nothing is stored and the call can be repeated.
std::optional<int> ChildProcess::waitExit(Milliseconds timeout) {
  if (exitCode_ || pid_ <= 0) return exitCode_;
  exitCode_ = Reap(pid_, pidFd_, Clock::now() + timeout);
  return exitCode_;
}

// May reap the child in passing, in which case the exit code is kept for waitExit.
bool ChildProcess::running() { return pid_ > 0 && !waitExit(Milliseconds(0)); }

std::string ChildProcess::standardError() const {
  std::string text;
  if (errFd_ < 0) return text;
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    // The child shares this descriptor's file position, so a plain read would move the place where
    // it writes next; pread leaves that position alone.
    const ssize_t n = pread(errFd_, buffer, sizeof buffer, offset);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}
