#include "speech/linux/speech_worker.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "speech/espeak/espeak_calls.h"
#include "speech/linux/sound_output.h"

namespace j3 {

namespace {

// espeak-ng is loaded, not linked: only the worker's child ever needs it.
constexpr const char* kLibrary = "libespeak-ng.so.1";
constexpr const char* kEnglishVoices[] = {"en-gb", "en-us", "en"};
constexpr const char* kTamilVoice = "ta";

// Two short sentences take espeak-ng a few tens of milliseconds; data that makes it
// take seconds is damaged (a dictionary the size of a disk, a FIFO in its place).
constexpr int kSynthesisSeconds = 4;
constexpr rlim_t kSynthesisMemory = rlim_t{768} << 20;
constexpr std::size_t kMostSamples = 60 * 48000;  // a minute at the highest rate
constexpr std::size_t kMostRequest = 4096;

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
};

const char* SynthesisFailure(int code) {
  switch (code) {
    case kNoLibrary: return "espeak-ng is not installed (libespeak-ng.so.1 not found)";
    case kLibraryIncomplete: return "libespeak-ng.so.1 lacks the calls it should have";
    case kNoVoiceData: return "espeak-ng finds no voice data (is espeak-ng-data installed, or ESPEAK_DATA_PATH right?)";
    case kNoEnglishVoice: return "espeak-ng has no English voice";
    case kNoTamilVoice: return "espeak-ng has no Tamil voice";
    case kDamagedDictionary: return "espeak-ng's dictionary en_dict or ta_dict is missing or damaged";
    default: return "espeak-ng could not speak the row";
  }
}

// ---- the child: espeak-ng ------------------------------------------------------

int gSampleFd = -1;
bool gPipeBroken = false;
std::size_t gSamplesPassed = 0;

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

// Writes the sample rate and then the samples of both sentences to fd.
int SynthesiseRow(int fd, const std::string& english, const std::string& tamil) {
  gSampleFd = fd;
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return kNoLibrary;
  EspeakCalls espeak;
  if (!espeak.Bind([library](const char* name) { return dlsym(library, name); })) return kLibraryIncomplete;
  espeak.initializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  const espeak_ng_STATUS status = espeak.initialize(&context);
  espeak.clearErrorContext(&context);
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
void EnterSynthesisChild() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const rlimit noCore{0, 0}, memory{kSynthesisMemory, kSynthesisMemory};
  setrlimit(RLIMIT_CORE, &noCore);
  setrlimit(RLIMIT_AS, &memory);
  const int null = open("/dev/null", O_RDWR);
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  if (null > 2) close(null);
  alarm(kSynthesisSeconds + 1);
}

// ---- the worker --------------------------------------------------------------

struct Synthesis {
  std::vector<std::int16_t> samples;
  int rate = 0;
  std::string failure;  // empty when the samples are the row's
};

std::string Describe(int status) {
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM || WTERMSIG(status) == SIGKILL
               ? "espeak-ng did not finish within " + std::to_string(kSynthesisSeconds) + " s"
               : std::string("espeak-ng crashed on its voice data (") + strsignal(WTERMSIG(status)) + ")";
  return SynthesisFailure(WEXITSTATUS(status));
}

// Reads what the child writes until it ends or the time is up.
Synthesis RunSynthesis(const std::string& english, const std::string& tamil) {
  Synthesis result;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    result.failure = "cannot start espeak-ng";
    return result;
  }
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    result.failure = "cannot start espeak-ng";
    return result;
  }
  if (child == 0) {
    close(fds[0]);
    EnterSynthesisChild();
    _exit(SynthesiseRow(fds[1], english, tamil));
  }
  close(fds[1]);
  std::vector<char> bytes;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSynthesisSeconds);
  bool timedOut = false, tooLong = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd wait{fds[0], POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[65536];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > sizeof(std::int32_t) + kMostSamples * sizeof(std::int16_t)) {
      tooLong = true;
      break;
    }
  }
  close(fds[0]);
  if (timedOut || tooLong) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (tooLong) {
    result.failure = "espeak-ng made a sound far longer than the row";
  } else if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != kSynthesised) {
    result.failure =
        timedOut ? "espeak-ng did not finish within " + std::to_string(kSynthesisSeconds) + " s" : Describe(status);
  } else if (bytes.size() <= sizeof(std::int32_t)) {
    result.failure = "espeak-ng made no sound";
  } else {
    std::int32_t rate = 0;
    std::memcpy(&rate, bytes.data(), sizeof rate);
    result.rate = rate;
    result.samples.resize((bytes.size() - sizeof rate) / sizeof(std::int16_t));
    std::memcpy(result.samples.data(), bytes.data() + sizeof rate, result.samples.size() * sizeof(std::int16_t));
  }
  return result;
}

bool ReadRequest(std::string* flag, std::string* english, std::string* tamil) {
  std::string text;
  char buffer[1024];
  for (;;) {
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMostRequest) return false;
  }
  std::string* parts[] = {flag, english, tamil};
  std::size_t at = 0;
  for (std::string* part : parts) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    *part = text.substr(at, end - at);
    at = end + 1;
  }
  return true;
}

}  // namespace

bool IsSpeechWorker(const char* argv0) { return argv0 != nullptr && kSpeechWorkerName == argv0; }

std::string SpeechRequest(std::string_view english, std::string_view tamil, bool tellFailure) {
  auto line = [](std::string_view text) {
    std::string clean(text);
    for (char& c : clean)
      if (c == '\n' || c == '\r') c = ' ';
    return clean + "\n";
  };
  return std::string(tellFailure ? "say" : "quiet") + "\n" + line(english) + line(tamil);
}

int RunSpeechWorker() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The one line of ours goes to the tutor's standard error; the sound libraries'
  // own lines go nowhere.
  const int report = fcntl(2, F_DUPFD_CLOEXEC, 3);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 1);
    dup2(null, 2);
    if (null > 2) close(null);
  }
  std::string flag, english, tamil;
  if (!ReadRequest(&flag, &english, &tamil)) return kWorkerFailed;
  const bool tell = flag == "say";
  auto fail = [&](const std::string& why) {
    if (tell && report >= 0) {
      const std::string line = "j3-tense: cannot read aloud: " + why + "\n";
      WriteAll(report, line.data(), line.size());
    }
    return kWorkerFailed;
  };
  const Synthesis synthesis = RunSynthesis(english, tamil);
  if (!synthesis.failure.empty()) return fail(synthesis.failure);
  std::string why;
  if (!PlayToEnd(synthesis.samples, synthesis.rate, &why)) return fail(why);
  return kWorkerSpoke;
}

}  // namespace j3
