// The speech worker against damaged voice data: a copy of espeak-ng's data with one
// file broken, reached through ESPEAK_DATA_PATH or $HOME/espeak-ng-data as espeak-ng
// looks for it. Whatever the damage, the worker ends in time, and standard error shows
// at most our one line and nothing of espeak-ng's. Then each way espeak-ng's child can
// end, told in words of its own; and nothing the sound libraries start outlives the
// worker. The sound goes to a file, through ALSA's file plugin in a configuration of
// the test's own.
#include "speech/linux/speech_worker.h"

#include "speech/linux/espeak_speech.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSystemData = J3_ESPEAK_DATA;

struct WorkerRun {
  bool ended = false;
  int exitCode = -1;
  std::string err;
  std::uintmax_t soundBytes = 0;
};

// ALSA's default device as the file plugin over the null device: the samples land in
// sound, or go to a command when sound starts with '|'.
fs::path SoundConfiguration(const fs::path& folder, const std::string& sound) {
  const fs::path file = folder / "alsa.conf";
  std::ofstream(file) << "pcm.!default { type file; slave.pcm { type null }; file \"" << sound
                      << "\"; format \"raw\" }\n";
  return file;
}

// What the test does to the worker while it runs, and as whom it runs.
struct Meddling {
  std::function<void(pid_t worker)> whileRunning;
  uid_t user = 0;            // not 0: the worker runs as this user (the test runs as root)
  rlim_t processes = 0;      // not 0: RLIMIT_NPROC
  int inheritedFd = -1;      // left open, not close-on-exec, across the worker's exec
  std::string soundCommand;  // not empty: the samples go to this command, not to the file
};

// The program as the tutor starts it for a row, with the sound going to a file.
WorkerRun RunWorker(const std::vector<std::string>& environment, const fs::path& sound, const Meddling& meddling = {}) {
  const fs::path configuration = SoundConfiguration(
      sound.parent_path(), meddling.soundCommand.empty() ? sound.string() : "|" + meddling.soundCommand);
  int input[2], err[2];
  if (pipe(input) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0);
    dup2(err[1], 2);
    close(input[1]);
    close(err[0]);
    unsetenv("ESPEAK_DATA_PATH");
    setenv("ALSA_CONFIG_PATH", configuration.c_str(), 1);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    if (meddling.inheritedFd >= 0) fcntl(meddling.inheritedFd, F_SETFD, 0);
    if (meddling.user != 0 && (setgroups(0, nullptr) != 0 || setgid(meddling.user) != 0 || setuid(meddling.user) != 0))
      _exit(126);
    if (meddling.processes != 0) {
      const rlimit limit{meddling.processes, meddling.processes};
      setrlimit(RLIMIT_NPROC, &limit);
    }
    char name[] = "j3-tense-speech";
    char* argv[] = {name, nullptr};
    execv(J3_TENSE_PROGRAM, argv);
    _exit(127);
  }
  close(input[0]);
  close(err[1]);
  const std::string request = j3::SpeechRequest("IT  IS  WRITING", "அது எழுதுகிறது", true);
  if (write(input[1], request.data(), request.size()) < 0) ADD_FAILURE() << "request not written";
  close(input[1]);
  if (meddling.whileRunning) meddling.whileRunning(pid);
  WorkerRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wait{err[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(err[0], buffer, sizeof buffer);
    if (n <= 0) {
      run.ended = true;
      break;
    }
    run.err.append(buffer, static_cast<std::size_t>(n));
  }
  close(err[0]);
  if (!run.ended) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  std::error_code error;
  run.soundBytes = fs::exists(sound) ? fs::file_size(sound, error) : 0;
  return run;
}

void Truncate(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

void Randomise(const fs::path& file) {
  const std::uintmax_t size = fs::file_size(file);
  std::mt19937 random(22);  // the same bytes every run
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (std::uintmax_t i = 0; i < size; ++i) out.put(static_cast<char>(random() & 0xFF));
}

void Fifo(const fs::path& file) {
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}

void Huge(const fs::path& file) {
  fs::remove(file);
  std::ofstream{file};
  Truncate(file, std::uintmax_t{1200} << 20);  // sparse: it costs the disk nothing
}

struct Damage {
  const char* name;
  const char* file;
  std::function<void(const fs::path&)> harm;
  bool inHome;  // $HOME/espeak-ng-data instead of ESPEAK_DATA_PATH
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// A copy of espeak-ng's data in a folder of the test's own.
class VoiceDataCopy : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("j3-voice-data-" + std::to_string(getpid()));
    fs::remove_all(root_);
    data_ = root_ / "espeak-ng-data";
    fs::create_directories(data_);
    for (const char* name : {"phontab", "phonindex", "phondata", "intonations", "en_dict", "ta_dict"})
      fs::copy_file(kSystemData / name, data_ / name);
    for (const char* folder : {"lang", "voices"})
      fs::copy(kSystemData / folder, data_ / folder, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_, data_;
};

class DamagedVoiceData : public VoiceDataCopy, public testing::WithParamInterface<Damage> {
 protected:
  // The sound of the row read from intact data.
  std::uintmax_t IntactRowBytes() {
    const fs::path intact = root_ / "intact";
    fs::create_directories(intact);
    const WorkerRun run = RunWorker({"ESPEAK_DATA_PATH=" + kSystemData.parent_path().string()}, intact / "sound.raw");
    EXPECT_EQ(run.exitCode, j3::kWorkerSpoke) << run.err;
    return run.soundBytes;
  }
};

TEST_P(DamagedVoiceData, EndsInTimeWithOneLineOrTheSound) {
  const Damage& damage = GetParam();
  if (damage.harm) damage.harm(data_ / damage.file);
  const std::string place = damage.inHome ? "HOME=" + root_.string() : "ESPEAK_DATA_PATH=" + root_.string();
  const WorkerRun run = RunWorker({place}, root_ / "sound.raw");
  ASSERT_TRUE(run.ended) << damage.name << ": still running after 15 s";
  const auto lines = std::count(run.err.begin(), run.err.end(), '\n');
  EXPECT_LE(lines, 1) << damage.name << ": " << run.err;
  if (lines == 0) {
    EXPECT_TRUE(run.err.empty()) << damage.name << ": " << run.err;
    EXPECT_EQ(run.exitCode, j3::kWorkerSpoke) << damage.name;
    // Two short sentences at espeak-ng's 22050 Hz: well over half a second of sound.
    EXPECT_GT(run.soundBytes, 22050u) << damage.name << ": no line and no sound";
  } else {
    EXPECT_EQ(run.err.rfind("j3-tense: cannot read aloud: ", 0), 0u) << damage.name << ": " << run.err;
    EXPECT_EQ(run.exitCode, j3::kWorkerFailed) << damage.name;
    // The row is heard as it is made: damage that espeak-ng meets in the Tamil may
    // leave the English heard, never the whole row.
    EXPECT_LT(run.soundBytes, IntactRowBytes()) << damage.name << ": a line, and the whole row too";
  }
}

// The six that crashed espeak-ng in the tutor's own process, the copy in $HOME, and
// the two that froze its windows.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedVoiceData,
    testing::Values(Damage{"intact", "phontab", nullptr, false},
                    Damage{"empty_phontab", "phontab", [](const fs::path& f) { Truncate(f, 0); }, false},
                    Damage{"random_phontab", "phontab", Randomise, false},
                    Damage{"random_phonindex", "phonindex", Randomise, false},
                    Damage{"half_phondata", "phondata", [](const fs::path& f) { Truncate(f, fs::file_size(f) / 2); },
                           false},
                    Damage{"empty_intonations", "intonations", [](const fs::path& f) { Truncate(f, 0); }, false},
                    Damage{"en_dict_of_100_bytes", "en_dict", [](const fs::path& f) { Truncate(f, 100); }, false},
                    Damage{"random_phontab_in_home", "phontab", Randomise, true},
                    Damage{"huge_en_dict", "en_dict", Huge, false}, Damage{"fifo_en_dict", "en_dict", Fifo, false},
                    Damage{"fifo_phontab", "phontab", Fifo, false}),
    [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST(SpeechWorker, TheRequestIsThreeLines) {
  EXPECT_NE(j3::SpeechRequest("A", "B", false).find("quiet\n"), std::string::npos);
  EXPECT_EQ(j3::SpeechRequest("I  AM\nX", "B", true), "say\nI  AM X\nB\n");
}

}  // namespace

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The processes pid has started that have not ended yet.
std::vector<pid_t> Children(pid_t pid) {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::istringstream list(ReadText(task.path() / "children"));
    for (pid_t child = 0; list >> child;) children.push_back(child);
  }
  return children;
}

pid_t WaitForChild(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::vector<pid_t> children = Children(pid);
    if (!children.empty()) return children.front();
    usleep(1000);
  }
  return 0;
}

// The running processes whose environment holds entry, the test's own aside.
std::vector<pid_t> ProcessesWith(const std::string& entry) {
  std::vector<pid_t> found;
  for (const auto& process : fs::directory_iterator("/proc")) {
    const pid_t pid = std::atoi(process.path().filename().c_str());
    if (pid <= 0 || pid == getpid()) continue;
    std::ifstream in(process.path() / "environ", std::ios::binary);
    for (std::string variable; std::getline(in, variable, '\0');)
      if (variable == entry) {
        const std::string stat = ReadText(process.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z') found.push_back(pid);
        break;
      }
  }
  return found;
}

// The header's sample rate, bytes 4 to 7 of phondata, as espeak-ng reads it.
void RateOf(const fs::path& phondata, std::uint32_t rate) {
  std::fstream file(phondata, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(4);
  for (int i = 0; i < 4; ++i) file.put(static_cast<char>((rate >> (8 * i)) & 0xFF));
}

}  // namespace

// The row read whole into the device, with nothing on standard error: in every build,
// the sanitizers' too.
TEST_F(VoiceDataCopy, TheRowIsReadIntoTheDevice) {
  const WorkerRun run = RunWorker({"ESPEAK_DATA_PATH=" + root_.string()}, root_ / "sound.raw");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, j3::kWorkerSpoke) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_GT(run.soundBytes, 22050u) << "two short sentences at 22050 Hz: well over half a second of sound";
}

// Each way espeak-ng's child can end is said in words of its own, and the worker ends
// in time, silent.
struct ChildEnd {
  const char* name;
  std::function<void(const fs::path& data)> damage;
  int signal;        // sent to the child while it waits on a FIFO phontab
  rlim_t processes;  // the worker's RLIMIT_NPROC, run as a user of its own
  const char* line;  // what the worker says, after "j3-tense: cannot read aloud: "; "(": its start
};

void PrintTo(const ChildEnd& end, std::ostream* out) { *out << end.name; }

class SynthesisChildEnd : public VoiceDataCopy, public testing::WithParamInterface<ChildEnd> {};

// Whether a user who is not the owner can reach and run the program: every folder above
// it open to others (a checkout under a 0700 mktemp folder is not).
bool OthersCanRun(const fs::path& program) {
  for (fs::path p = program; p != p.root_path(); p = p.parent_path()) {
    struct stat info {};
    if (stat(p.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
  }
  return true;
}

TEST_P(SynthesisChildEnd, IsToldAsItHappened) {
  const ChildEnd& end = GetParam();
  Meddling meddling;
  if (end.processes != 0) {
    if (geteuid() != 0) GTEST_SKIP() << "a process limit binds only a user who is not root";
    if (!OthersCanRun(J3_TENSE_PROGRAM)) GTEST_SKIP() << "another user cannot reach " << J3_TENSE_PROGRAM;
    // A user of the test's own, whose processes are the worker's alone.
    meddling.user = 61000 + static_cast<uid_t>(getpid() % 4000);
    meddling.processes = end.processes;
  }
  if (end.damage) end.damage(data_);
  if (end.signal != 0)
    meddling.whileRunning = [&](pid_t worker) {
      const pid_t child = WaitForChild(worker);
      ASSERT_GT(child, 0) << "the worker started no child";
      usleep(100000);  // into espeak-ng's wait on the FIFO
      kill(child, end.signal);
    };
  std::vector<std::string> environment{"ESPEAK_DATA_PATH=" + root_.string()};
  // LeakSanitizer needs a process of its own at the worker's end, which the limit refuses.
  if (end.processes != 0 && std::getenv("ASAN_OPTIONS") != nullptr)
    environment.push_back(std::string("ASAN_OPTIONS=") + std::getenv("ASAN_OPTIONS") + ":detect_leaks=0");
  const WorkerRun run = RunWorker(environment, root_ / "sound.raw", meddling);
  ASSERT_TRUE(run.ended) << "still running after 15 s";
  const std::string line = std::string("j3-tense: cannot read aloud: ") + end.line;
  if (line.back() == '(') {  // the signal's name follows, whichever a sanitizer made of it
    EXPECT_EQ(run.err.rfind(line, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  } else {
    EXPECT_EQ(run.err, line + "\n");
  }
  EXPECT_EQ(run.exitCode, j3::kWorkerFailed);
  EXPECT_EQ(run.soundBytes, 0u);
}

const auto kFifoPhontab = [](const fs::path& data) { Fifo(data / "phontab"); };

INSTANTIATE_TEST_SUITE_P(
    Ends, SynthesisChildEnd,
    testing::Values(ChildEnd{"timed_out", kFifoPhontab, 0, 0, "espeak-ng did not finish within 4 s"},
                    ChildEnd{"killed", kFifoPhontab, SIGKILL, 0, "espeak-ng was killed by a signal (Killed)"},
                    ChildEnd{"terminated", kFifoPhontab, SIGTERM, 0, "espeak-ng was killed by a signal (Terminated)"},
                    // AddressSanitizer's handler makes an abort of a segmentation fault.
                    ChildEnd{"crashed", kFifoPhontab, SIGSEGV, 0, "espeak-ng crashed on its voice data ("},
                    ChildEnd{"no_process_left", nullptr, 0, 1,
                             "the user's process limit is reached (ulimit -u): espeak-ng cannot start"},
                    ChildEnd{"no_thread_left", nullptr, 0, 2,
                             "the user's process limit is reached (ulimit -u): espeak-ng cannot start"},
                    // A header that names 50 Hz would keep the device busy for over a minute.
                    ChildEnd{"rate_of_50_hz", [](const fs::path& data) { RateOf(data / "phondata", 50); }, 0, 0,
                             "espeak-ng's voice data names a sample rate of 50 Hz"}),
    [](const testing::TestParamInfo<ChildEnd>& param) { return std::string(param.param.name); });

// The worker and espeak-ng's child hold no descriptor the worker's starter left open.
TEST_F(VoiceDataCopy, NoDescriptorOfTheStarterReachesTheWorker) {
  Fifo(data_ / "phontab");  // the child waits on it: both processes can be looked at
  const fs::path marker = root_ / "left-open";
  std::ofstream(marker) << "x";
  Meddling meddling;
  meddling.inheritedFd = open(marker.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(meddling.inheritedFd, 0);
  std::vector<std::string> held;
  meddling.whileRunning = [&](pid_t worker) {
    const pid_t child = WaitForChild(worker);
    ASSERT_GT(child, 0);
    for (const pid_t pid : {worker, child}) {
      std::error_code error;
      for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (fs::read_symlink(fd.path(), error) == marker)
          held.push_back(std::to_string(pid) + ": " + fd.path().string());
    }
  };
  const WorkerRun run = RunWorker({"ESPEAK_DATA_PATH=" + root_.string()}, root_ / "sound.raw", meddling);
  close(meddling.inheritedFd);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(held, std::vector<std::string>{});
}

// What ALSA's configuration makes the worker start (a plugin's server, here a shell
// command that leaves a process in a session of its own, as a daemon does) ends with
// the worker: when it has read its row, and when the tutor stops it mid-row.
class SoundLibraryLeftovers : public VoiceDataCopy, public testing::WithParamInterface<bool> {};

TEST_P(SoundLibraryLeftovers, EndWithTheWorker) {
  const bool stoppedMidRow = GetParam();
  const fs::path daemonPid = root_ / "daemon.pid";
  const fs::path script = root_ / "sound.sh";
  // The command takes the sound (cat), or takes none, so the worker waits on it.
  std::ofstream(script) << "#!/bin/sh\n"
                        << "setsid -f sh -c 'echo $$ > " << daemonPid.string() << ".new; mv " << daemonPid.string()
                        << ".new " << daemonPid.string() << "; exec sleep 300'\n"
                        << "while [ ! -s " << daemonPid.string() << " ]; do sleep 0.01; done\n"
                        << (stoppedMidRow ? "exec sleep 300\n" : "exec cat > /dev/null\n");
  fs::permissions(script, fs::perms::owner_all);
  const fs::path configuration = SoundConfiguration(root_, "|" + script.string());
  const std::string marker = "ALSA_CONFIG_PATH=" + configuration.string();
  if (!stoppedMidRow) {
    Meddling meddling;
    meddling.soundCommand = script.string();
    const WorkerRun run = RunWorker({"ESPEAK_DATA_PATH=" + root_.string()}, root_ / "sound.raw", meddling);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, j3::kWorkerSpoke) << run.err;
  } else {
    // The tutor's side, with the real worker.
    setenv("ESPEAK_DATA_PATH", root_.c_str(), 1);
    setenv("ALSA_CONFIG_PATH", configuration.c_str(), 1);
    const std::unique_ptr<j3::Speech> speech = j3::CreateEspeakSpeech(J3_TENSE_PROGRAM);
    speech->speak("IT  IS  WRITING", "அது எழுதுகிறது");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(daemonPid) && std::chrono::steady_clock::now() < deadline) usleep(10000);
    speech->stop();
    unsetenv("ESPEAK_DATA_PATH");
    unsetenv("ALSA_CONFIG_PATH");
  }
  const std::string daemon = ReadText(daemonPid);
  ASSERT_FALSE(daemon.empty()) << "the sound command started nothing";
  const std::vector<pid_t> left = ProcessesWith(marker);
  EXPECT_EQ(left, std::vector<pid_t>{}) << "the daemon was " << daemon;
  for (const pid_t pid : left) kill(pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Worker, SoundLibraryLeftovers, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "StoppedMidRow" : "RowRead");
                         });
