#include "speech/linux/espeak_speech.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "speech/linux/speech_worker.h"

extern char** environ;

namespace j3 {

namespace {

// The tutor's side: each row is read by a worker of its own (speech_worker.h), so
// nothing of espeak-ng or of the sound libraries is ever loaded here, and a row after
// a failure of the sound server simply tries again.
class EspeakSpeech : public Speech {
 public:
  explicit EspeakSpeech(std::string program) : program_(std::move(program)) {}
  ~EspeakSpeech() override { stop(); }

  void speak(std::string_view english, std::string_view tamil) override {
    stop();
    // A socket rather than a pipe: a worker that is gone before it reads must not end
    // the tutor with SIGPIPE (send's MSG_NOSIGNAL).
    int input[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return Tell("cannot start the speech worker");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    // Nothing of the windows' (the display's connection, files) reaches the worker.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so that a stop ends espeak-ng's process with it; no signal
    // blocked or ignored because the tutor's threads have them so.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    std::string name(kSpeechWorkerName);
    char* argv[] = {name.data(), nullptr};
    const int error = posix_spawn(&worker_, program_.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    if (error != 0) {
      worker_ = 0;
      close(input[1]);
      return Tell(error == EAGAIN ? "the user's process limit is reached (ulimit -u): the speech worker cannot start"
                                  : std::string("cannot start the speech worker (") + std::strerror(error) + ")");
    }
    // A few hundred bytes: the socket takes them without waiting.
    const std::string request = SpeechRequest(english, tamil, !told_);
    const ssize_t sent = send(input[1], request.data(), request.size(), MSG_NOSIGNAL);
    (void)sent;
    close(input[1]);
  }

  // Ends the worker, if one is reading, and learns how the last one ended.
  void stop() override {
    if (worker_ == 0) return;
    int status = 0;
    pid_t ended = waitpid(worker_, &status, WNOHANG);
    const bool endedByItself = ended != 0;
    if (ended == 0) {
      // Asked first, so that it ends what the sound libraries started outside its
      // group; then its whole group, whatever it does.
      kill(-worker_, SIGTERM);
      ended = WaitAWhile(&status);
      if (ended == 0) kill(-worker_, SIGKILL);
    }
    while (ended == 0 && (ended = waitpid(worker_, &status, 0)) < 0 && errno == EINTR) ended = 0;
    worker_ = 0;
    if (ended < 0) return;
    if (WIFSIGNALED(status) && endedByItself) return Tell("the speech worker " + HowASignalEnded(WTERMSIG(status)));
    // A failure is told once; after a row that was read, the next failure is told again.
    if (WIFEXITED(status) && WEXITSTATUS(status) != kWorkerStopped) told_ = WEXITSTATUS(status) == kWorkerFailed;
  }

 private:
  // The worker ends a few milliseconds after it is asked to.
  pid_t WaitAWhile(int* status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    for (;;) {
      const pid_t ended = waitpid(worker_, status, WNOHANG);
      if (ended != 0 || std::chrono::steady_clock::now() > deadline) return ended;
      const timespec pause{0, 1000000};
      nanosleep(&pause, nullptr);
    }
  }

  void Tell(const std::string& why) {
    if (told_) return;
    told_ = true;
    std::fprintf(stderr, "j3-tense: cannot read aloud: %s\n", why.c_str());
  }

  std::string program_;
  pid_t worker_ = 0;
  bool told_ = false;
};

}  // namespace

std::unique_ptr<Speech> CreateEspeakSpeech(const std::string& program) {
  return std::make_unique<EspeakSpeech>(program);
}

}  // namespace j3
