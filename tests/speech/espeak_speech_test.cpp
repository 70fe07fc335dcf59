// The tutor's side of the speech: a worker a row, the request it is given, a failure
// told once until a row is read again, and a stop that ends a worker at once. The
// worker here is a small script that keeps its request and ends as it is told.
#include "speech/linux/espeak_speech.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The test's children that have not ended yet (a zombie has ended).
int RunningChildren() {
  int running = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::istringstream children(Read(task.path() / "children"));
    for (int pid = 0; children >> pid;) {
      const std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
      const std::size_t close = stat.rfind(')');
      if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z') ++running;
    }
  }
  return running;
}

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

class EspeakSpeechTest : public ::testing::Test {
 protected:
  EspeakSpeechTest() {
    dir_ = fs::temp_directory_path() / ("j3-speech-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    std::ofstream script(dir_ / "worker");
    script << "#!/bin/sh\n"
           << "n=$(ls " << dir_ << " | grep -c request)\n"
           << "cat > " << dir_ << "/request$n\n"
           << "how=$(cat " << dir_ << "/how)\n"
           << "[ \"$how\" = hang ] && exec sleep 60\n"
           << "[ \"$how\" = segv ] && kill -SEGV $$\n"
           << "[ \"$how\" = kill ] && kill -KILL $$\n"
           << "exit $how\n";
    script.close();
    fs::permissions(dir_ / "worker", fs::perms::owner_all);
    speech_ = j3::CreateEspeakSpeech((dir_ / "worker").string());
  }
  ~EspeakSpeechTest() override {
    speech_.reset();
    fs::remove_all(dir_);
  }

  // Reads a row with a worker that ends as `how` says (an exit code, or "hang"),
  // and waits until it has its request and, unless it hangs, has ended.
  std::string Speak(const std::string& how, int n) {
    std::ofstream(dir_ / "how") << how;
    speech_->speak("IT  IS  WRITING", "அது எழுதுகிறது");
    const fs::path request = dir_ / ("request" + std::to_string(n));
    EXPECT_TRUE(WaitFor([&] { return fs::exists(request) && Read(request).size() > 0; })) << "worker " << n;
    if (how != "hang") {
      EXPECT_TRUE(WaitFor([] { return RunningChildren() == 0; })) << "worker " << n;
    }
    return Read(request);
  }

  fs::path dir_;
  std::unique_ptr<j3::Speech> speech_;
};

TEST_F(EspeakSpeechTest, TheWorkerIsGivenTheRow) { EXPECT_EQ(Speak("0", 0), "say\nIT  IS  WRITING\nஅது எழுதுகிறது\n"); }

// The worker says why it failed; the tutor lets the next ones keep quiet about it,
// but tries every row, and after a row is read a new failure is told again.
TEST_F(EspeakSpeechTest, AFailureIsToldOnceAndEveryRowTriesAgain) {
  EXPECT_EQ(Speak("3", 0).substr(0, 4), "say\n");
  EXPECT_EQ(Speak("3", 1).substr(0, 6), "quiet\n");
  EXPECT_EQ(Speak("0", 2).substr(0, 6), "quiet\n");
  EXPECT_EQ(Speak("3", 3).substr(0, 4), "say\n") << "after a row that was read";
}

// A worker that a signal ended is told as such by the tutor, which learns of it at
// the next row.
TEST_F(EspeakSpeechTest, AWorkerEndedByASignalIsToldAsSuch) {
  const fs::path err = dir_ / "stderr";
  const int saved = dup(2);
  const int file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, 2);
  close(file);
  Speak("segv", 0);
  Speak("0", 1);
  Speak("kill", 2);
  Speak("0", 3);
  dup2(saved, 2);
  close(saved);
  EXPECT_EQ(Read(err),
            "j3-tense: cannot read aloud: the speech worker crashed (Segmentation fault)\n"
            "j3-tense: cannot read aloud: the speech worker was killed by a signal (Killed)\n");
}

TEST_F(EspeakSpeechTest, StopEndsAWorkerThatHangs) {
  Speak("hang", 0);
  EXPECT_EQ(RunningChildren(), 1);
  speech_->stop();
  EXPECT_EQ(RunningChildren(), 0);
  // A new row after it starts a new worker.
  Speak("0", 1);
}

TEST_F(EspeakSpeechTest, ANewRowEndsTheRowBefore) {
  Speak("hang", 0);
  Speak("0", 1);
  EXPECT_EQ(RunningChildren(), 0);
}

}  // namespace
