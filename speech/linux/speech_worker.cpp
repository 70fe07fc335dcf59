#include "speech/linux/speech_worker.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "speech/espeak/espeak_calls.h"
#include "speech/linux/sound_output.h"

// AddressSanitizer reserves terabytes of address space for its shadow memory, so a
// build with it bounds espeak-ng's child by its resident memory instead.
#if defined(__SANITIZE_ADDRESS__)
#define J3_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define J3_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef J3_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace j3 {

namespace {

// espeak-ng is loaded, not linked: only the worker's child ever needs it.
constexpr const char* kLibrary = "libespeak-ng.so.1";
constexpr const char* kEnglishVoices[] = {"en-gb", "en-us", "en"};
constexpr const char* kTamilVoice = "ta";

// Two short sentences take espeak-ng a few tens of milliseconds; data that makes it
// take seconds is damaged (a dictionary the size of a disk, a FIFO in its place).
constexpr int kSynthesisSeconds = 4;
constexpr std::size_t kSynthesisMemory = std::size_t{768} << 20;
// espeak-ng's voices are made at 22050 Hz; a rate far from any sound card's is damage
// (at 50 Hz two sentences would keep the device busy for over a minute).
constexpr std::int32_t kLowestRate = 8000;
constexpr std::int32_t kHighestRate = 48000;
// The whole row, whatever the voice data or the device does: espeak-ng's time, the
// longest sound, and a device's slack.
constexpr int kRowSeconds = kSynthesisSeconds + kMostSoundSeconds + 4;
constexpr int kPollMilliseconds = 10;

#ifdef J3_ADDRESS_SANITIZER
constexpr bool kMemoryByResidentSize = true;
#else
constexpr bool kMemoryByResidentSize = false;
#endif

// The child's exit codes, each a reason the worker tells.
enum SynthesisExit : int {
  kSynthesised = 0,
  kNoLibrary = 10,
  kLibraryIncomplete,
  kNoVoiceData,
  kNoEnglishVoice,
  kNoTamilVoice,
  kSynthesisFailed,
  kPipeBroken,
  kDamagedDictionary,
  kProcessLimit,
  kOutOfMemory,
};

const std::string kProcessLimitReached = "the user's process limit is reached (ulimit -u): espeak-ng cannot start";

std::string SynthesisFailure(int code) {
  switch (code) {
    case kNoLibrary: return "espeak-ng is not installed (libespeak-ng.so.1 not found)";
    case kLibraryIncomplete: return "libespeak-ng.so.1 lacks the calls it should have";
    case kNoVoiceData: return "espeak-ng finds no voice data (is espeak-ng-data installed, or ESPEAK_DATA_PATH right?)";
    case kNoEnglishVoice: return "espeak-ng has no English voice";
    case kNoTamilVoice: return "espeak-ng has no Tamil voice";
    case kDamagedDictionary: return "espeak-ng's dictionary en_dict or ta_dict is missing or damaged";
    case kProcessLimit: return kProcessLimitReached;
    case kOutOfMemory: return "espeak-ng ran out of memory (" + std::to_string(kSynthesisMemory >> 20) + " MiB)";
    default: return "espeak-ng could not speak the row";
  }
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The worker's one line, and whether it is to be said: read by its signal handlers too.
int gReport = -1;
bool gTell = false;

// ---- the child: espeak-ng ------------------------------------------------------

int gSampleFd = -1;
bool gPipeBroken = false;
std::size_t gSamplesPassed = 0;

// Each buffer goes to the worker as soon as espeak-ng has made it, so the row is heard
// while its Tamil is still being made.
int PassSamples(short* samples, int count, espeak_EVENT*) {
  if (samples == nullptr || count <= 0 || gPipeBroken) return 0;
  if (!WriteAll(gSampleFd, samples, static_cast<std::size_t>(count) * sizeof(short))) gPipeBroken = true;
  gSamplesPassed += static_cast<std::size_t>(count);
  return gPipeBroken ? 1 : 0;
}

// A voice whose dictionary failed to load still says yes, and then says nothing.
bool Synthesise(const EspeakCalls& espeak, const std::string& text) {
  const std::size_t before = gSamplesPassed;
  return espeak.Say(text) && gSamplesPassed > before;
}

// espeak-ng reads a whole dictionary into memory when a voice is chosen; one that is
// not a file of a dictionary's size (a FIFO, a disk's worth) would stall it, and one
// it cannot load leaves the voice speaking by its spelling rules alone.
constexpr off_t kMostDictionaryBytes = off_t{16} << 20;

bool DictionariesSound(const EspeakCalls& espeak) {
  const char* path = nullptr;
  espeak.info(&path);
  if (path == nullptr) return false;
  for (const char* name : {"en_dict", "ta_dict"}) {
    struct stat file {};
    if (stat((std::string(path) + "/" + name).c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
        file.st_size > kMostDictionaryBytes)
      return false;
  }
  return true;
}

// espeak-ng starts a thread of its own as it starts, and aborts where it cannot: the
// user's process limit, which counts threads, is told as such.
bool CanStartAThread() {
  pthread_t thread;
  if (pthread_create(
          &thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
    return false;
  pthread_join(thread, nullptr);
  return true;
}

// Writes the sample rate and then the samples of both sentences to fd, as they are made.
int SynthesiseRow(int fd, const std::string& english, const std::string& tamil) {
  gSampleFd = fd;
  if (!CanStartAThread()) return kProcessLimit;
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return kNoLibrary;
  EspeakCalls espeak;
  if (!espeak.Bind([library](const char* name) { return dlsym(library, name); })) return kLibraryIncomplete;
  espeak.initializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  const espeak_ng_STATUS status = espeak.initialize(&context);
  espeak.clearErrorContext(&context);
  if (status == static_cast<espeak_ng_STATUS>(ENOMEM)) return kOutOfMemory;
  if (status != ENS_OK || espeak.initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) return kNoVoiceData;
  const std::int32_t rate = espeak.sampleRate();
  if (rate <= 0) return kNoVoiceData;
  if (!DictionariesSound(espeak)) return kDamagedDictionary;
  espeak.setSynthCallback(PassSamples);
  const char* englishVoice = nullptr;
  for (const char* voice : kEnglishVoices)
    if (espeak.SelectVoice(voice)) {
      englishVoice = voice;
      break;
    }
  if (englishVoice == nullptr) return kNoEnglishVoice;
  if (!espeak.SelectVoice(kTamilVoice)) return kNoTamilVoice;
  if (!WriteAll(fd, &rate, sizeof rate)) return kPipeBroken;
  if (!espeak.SelectVoice(englishVoice) || !Synthesise(espeak, SpokenEnglish(english))) return kSynthesisFailed;
  if (!espeak.SelectVoice(kTamilVoice) || !Synthesise(espeak, tamil)) return kSynthesisFailed;
  return gPipeBroken ? kPipeBroken : kSynthesised;
}

// The child's setting: nothing of espeak-ng's reaches the terminal, a crash leaves no
// core file, and it ends with the worker or at the time limit.
void EnterSynthesisChild(pid_t worker, int report) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != worker) _exit(kPipeBroken);  // the worker ended before the line above
  // The worker's line and its handlers are the worker's own.
  if (report >= 0) close(report);
  signal(SIGTERM, SIG_DFL);
  signal(SIGALRM, SIG_DFL);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (!kMemoryByResidentSize) {
    const rlimit memory{kSynthesisMemory, kSynthesisMemory};
    setrlimit(RLIMIT_AS, &memory);
  }
  const int null = open("/dev/null", O_RDWR);
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  if (null > 2) close(null);
#ifdef J3_ADDRESS_SANITIZER
  // A crash in espeak-ng on damaged data is the child's to have: told by the worker,
  // not reported by the sanitizer into a file of its own.
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(2)));
#endif
  // espeak-ng 1.51 tries a PulseAudio stream as it starts even where it only hands its
  // samples back (through pcaudiolib): with no server named, libpulse would make a
  // folder in the runtime folder, or start a server that outlives the row. The
  // worker plays the row; here there is no sound server to find.
  setenv("PULSE_SERVER", "unix:/dev/null", 1);
  alarm(kSynthesisSeconds + 1);
}

// ---- how a process ended -------------------------------------------------------

std::string SignalName(int signal) {
  const char* name = strsignal(signal);
  return name != nullptr ? name : "signal " + std::to_string(signal);
}

bool IsCrash(int signal) {
  switch (signal) {
    case SIGSEGV:
    case SIGBUS:
    case SIGILL:
    case SIGFPE:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS: return true;
    default: return false;
  }
}

std::string SynthesisTimedOut() {
  return "espeak-ng did not finish within " + std::to_string(kSynthesisSeconds) + " s";
}

// The child's end, where the worker did not end it itself.
std::string DescribeSynthesisEnd(int status) {
  if (WIFEXITED(status)) return SynthesisFailure(WEXITSTATUS(status));
  const int signal = WTERMSIG(status);
  if (signal == SIGALRM || signal == SIGXCPU) return SynthesisTimedOut();
  return IsCrash(signal) ? "espeak-ng crashed on its voice data (" + SignalName(signal) + ")"
                         : "espeak-ng " + HowASignalEnded(signal);
}

// ---- the worker's own end --------------------------------------------------------

void Say(const std::string& why) {
  if (!gTell || gReport < 0) return;
  const std::string line = "j3-tense: cannot read aloud: " + why + "\n";
  (void)WriteAll(gReport, line.data(), line.size());  // a standard error nobody reads is no matter
}

// The worker is a subreaper: whatever the sound libraries started and left (a server
// that daemonised, a helper in a session of its own) is reparented to it, and ended
// here with everything else it started. Only system calls, as a signal handler needs.
int ChildrenOf(pid_t* found, int most) {
  int count = 0;
  const int tasks = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (tasks < 0) return 0;
  char entries[4096];
  for (long n; count < most && (n = syscall(SYS_getdents64, tasks, entries, sizeof entries)) > 0;) {
    for (long at = 0; at < n && count < most;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
      char path[32] = {};
      std::size_t length = 0;
      for (const char* c = entry->d_name; *c != '\0' && length < 20; ++c) path[length++] = *c;
      for (const char* c = "/children"; *c != '\0'; ++c) path[length++] = *c;
      const int file = openat(tasks, path, O_RDONLY | O_CLOEXEC);
      if (file < 0) continue;
      char text[1024];
      const ssize_t size = read(file, text, sizeof text);
      close(file);
      pid_t pid = 0;
      for (ssize_t i = 0; i < size && count < most; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
          pid = pid * 10 + (text[i] - '0');
        } else if (pid > 0) {
          found[count++] = pid;
          pid = 0;
        }
      }
    }
  }
  close(tasks);
  return count;
}

void EndDescendants() {
  for (int round = 0; round < 32; ++round) {
    pid_t children[64];
    const int count = ChildrenOf(children, 64);
    if (count == 0) return;
    for (int i = 0; i < count; ++i) kill(children[i], SIGKILL);
    // Their own children come to us as they end, for the next round.
    for (int i = 0; i < count; ++i)
      while (waitpid(children[i], nullptr, 0) < 0 && errno == EINTR) {
      }
  }
}

// Stopped by the tutor (a new row, a closed window): the device is let go as the
// process ends, and nothing it started stays.
void OnStop(int) {
  EndDescendants();
  _exit(kWorkerStopped);
}

// The last bound on the row, for a call that never returns (a sound server that takes
// the connection and then says nothing).
void OnRowDeadline(int) {
  static const char line[] = "j3-tense: cannot read aloud: the row was not read within its time limit\n";
  if (gTell && gReport >= 0) (void)!write(gReport, line, sizeof line - 1);
  EndDescendants();
  _exit(kWorkerFailed);
}

void CloseInheritedDescriptors() {
  if (close_range(3, ~0U, 0) == 0) return;
  for (int fd = 3; fd < 65536; ++fd) close(fd);  // a kernel older than close_range
}

// ---- reading one row -----------------------------------------------------------

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::size_t ResidentBytes(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return 0;
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(file, "%lu %lu", &size, &resident);
  std::fclose(file);
  return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// espeak-ng in its child, its samples on a pipe, played as they come.
class Row {
 public:
  explicit Row(SoundDevice& device) : stream_(device) {}
  ~Row() { EndChild(); }

  // The row read to its end; false, with why, where it was not.
  bool Read(const std::string& english, const std::string& tamil, std::string* why) {
    if (!Start(english, tamil, why)) return false;
    const Clock::time_point start = Clock::now();
    for (;;) {
      const long long now = MillisecondsSince(start);
      if (now > kRowSeconds * 1000LL)
        return Fail(why, "the row was not read within " + std::to_string(kRowSeconds) + " s");
      if (child_ > 0) Watch(now);
      pollfd wait{pipe_, POLLIN, 0};
      const int ready = poll(&wait, pipe_ >= 0 ? 1 : 0, kPollMilliseconds);
      if (ready < 0 && errno != EINTR) return Fail(why, "cannot read espeak-ng's sound");
      if (pipe_ >= 0 && !Drain(why)) return false;
      if (pipe_ < 0 && child_ > 0 && !Reap(why)) return false;
      if (stream_.opened() && !stream_.pump(now, why)) return false;
      if (child_ == 0 && pipe_ < 0) {
        if (!stream_.opened()) return Fail(why, "espeak-ng made no sound");
        if (stream_.heard()) break;
      }
    }
    stream_.close();
    if (stream_.cut())
      return Fail(why, "espeak-ng's sound for the row ran past " + std::to_string(kMostSoundSeconds) +
                           " s (damaged voice data?) and was cut there");
    return true;
  }

 private:
  bool Start(const std::string& english, const std::string& tamil, std::string* why) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Fail(why, "cannot start espeak-ng");
    const pid_t worker = getpid();
    // The worker's handlers are not the child's: no signal lands before it has its own.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &before);
    child_ = fork();
    if (child_ != 0) sigprocmask(SIG_SETMASK, &before, nullptr);
    if (child_ < 0) {
      const int error = errno;
      child_ = 0;
      close(fds[0]);
      close(fds[1]);
      return Fail(why, error == EAGAIN ? kProcessLimitReached : "cannot start espeak-ng");
    }
    if (child_ == 0) {
      close(fds[0]);
      EnterSynthesisChild(worker, gReport);
      sigprocmask(SIG_SETMASK, &before, nullptr);
      _exit(SynthesiseRow(fds[1], english, tamil));
    }
    close(fds[1]);
    pipe_ = fds[0];
    fcntl(pipe_, F_SETFL, O_NONBLOCK);
    return true;
  }

  // The child's bounds: its time, and under AddressSanitizer its resident memory.
  void Watch(long long now) {
    if (!endedBy_.empty()) return;
    if (now > kSynthesisSeconds * 1000LL) {
      kill(child_, SIGKILL);
      endedBy_ = SynthesisTimedOut();
    } else if (kMemoryByResidentSize && ResidentBytes(child_) > kSynthesisMemory) {
      kill(child_, SIGKILL);
      endedBy_ = "espeak-ng took more than " + std::to_string(kSynthesisMemory >> 20) + " MiB of memory";
    }
  }

  // Takes what the child has written: first its rate, which opens the device, then samples.
  bool Drain(std::string* why) {
    for (;;) {
      char buffer[65536];
      const ssize_t n = read(pipe_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return true;  // nothing more for now
      if (n == 0) {
        close(pipe_);
        pipe_ = -1;
        return true;
      }
      bytes_.insert(bytes_.end(), buffer, buffer + n);
      if (!stream_.opened()) {
        if (bytes_.size() < sizeof(std::int32_t)) continue;
        std::int32_t rate = 0;
        std::memcpy(&rate, bytes_.data(), sizeof rate);
        bytes_.erase(bytes_.begin(), bytes_.begin() + sizeof rate);
        if (rate < kLowestRate || rate > kHighestRate)
          return Fail(why, "espeak-ng's voice data names a sample rate of " + std::to_string(rate) + " Hz");
        if (!stream_.open(rate, why)) return Fail(why, *why);
      }
      const std::size_t count = bytes_.size() / sizeof(std::int16_t);
      if (count == 0) continue;
      std::vector<std::int16_t> samples(count);
      std::memcpy(samples.data(), bytes_.data(), count * sizeof(std::int16_t));
      bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<long>(count * sizeof(std::int16_t)));
      stream_.add(samples.data(), samples.size());
      // What is past the longest row's sound is not wanted: espeak-ng need not go on.
      if (stream_.cut() && child_ > 0 && endedBy_.empty()) {
        kill(child_, SIGKILL);
        endedBy_ = "cut";
      }
    }
  }

  // The pipe is closed: the child has ended or is about to.
  bool Reap(std::string* why) {
    int status = 0;
    const pid_t ended = waitpid(child_, &status, WNOHANG);
    if (ended == 0) return true;
    child_ = 0;
    if (ended < 0) return Fail(why, "cannot read espeak-ng's sound");
    if (endedBy_ == "cut") {
      stream_.end();
      return true;
    }
    if (!endedBy_.empty()) return Fail(why, endedBy_);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kSynthesised) return Fail(why, DescribeSynthesisEnd(status));
    stream_.end();
    return true;
  }

  bool Fail(std::string* why, const std::string& reason) {
    if (why != &reason) *why = reason;
    stream_.close();
    EndChild();
    return false;
  }

  void EndChild() {
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = 0;
  }

  SoundStream stream_;
  pid_t child_ = 0;
  int pipe_ = -1;
  std::vector<char> bytes_;
  std::string endedBy_;  // why the worker ended the child itself
};

bool ReadRequest(std::string* flag, std::string* english, std::string* tamil) {
  std::string text;
  char buffer[1024];
  for (;;) {
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMostSpeechRequest) return false;
  }
  return ParseSpeechRequest(text, flag, english, tamil);
}

// The worker's setting, before anything else: only its three standard descriptors,
// its end with the tutor's, and nothing it starts outliving it.
void EnterWorker() {
  CloseInheritedDescriptors();
  signal(SIGPIPE, SIG_IGN);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  signal(SIGTERM, OnStop);
  signal(SIGALRM, OnRowDeadline);
  alarm(kRowSeconds + 2);
  // ALSA needs no session bus, but the plugins its configuration names (PulseAudio's,
  // PipeWire's, JACK's) are the desktop's: where no bus runs, none of them may launch one.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  // The one line of ours goes to the tutor's standard error; the libraries' own lines go nowhere.
  gReport = fcntl(2, F_DUPFD_CLOEXEC, 3);
#ifdef J3_ADDRESS_SANITIZER
  // What the sanitizers find in the worker is said where the tests read it.
  if (gReport >= 0) __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(gReport)));
#endif
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 1);
    dup2(null, 2);
    if (null > 2) close(null);
  }
}

}  // namespace

std::string HowASignalEnded(int signal) {
  return (IsCrash(signal) ? "crashed (" : "was killed by a signal (") + SignalName(signal) + ")";
}

int RunSpeechWorker() {
  EnterWorker();
  const std::unique_ptr<SoundDevice> device = CreateAlsaDevice();
  std::string flag, english, tamil;
  int code = kWorkerFailed;
  if (ReadRequest(&flag, &english, &tamil)) {
    gTell = flag == "say";
    std::string why;
    const bool read = Row(*device).Read(english, tamil, &why);
    if (!read) Say(why);
    code = read ? kWorkerSpoke : kWorkerFailed;
  }
  EndDescendants();
  return code;
}

}  // namespace j3
