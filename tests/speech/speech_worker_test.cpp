// The speech worker against damaged voice data: a copy of espeak-ng's data with one
// file broken, reached through ESPEAK_DATA_PATH or $HOME/espeak-ng-data as espeak-ng
// looks for it. Whatever the damage, the worker ends in time, and standard error shows
// at most our one line and nothing of espeak-ng's; with the line comes silence.
#include "speech/linux/speech_worker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

// The program as the tutor starts it for a row, with the sound going to a file
// through SDL's disk driver.
WorkerRun RunWorker(const std::vector<std::string>& environment, const fs::path& sound) {
  int input[2], err[2];
  if (pipe(input) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0);
    dup2(err[1], 2);
    close(input[1]);
    close(err[0]);
    unsetenv("ESPEAK_DATA_PATH");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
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

class DamagedVoiceData : public testing::TestWithParam<Damage> {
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
    EXPECT_EQ(run.soundBytes, 0u) << damage.name << ": a line, and sound too";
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
