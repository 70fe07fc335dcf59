// How soon a row is heard: the tutor started as its speech worker, as the tutor starts
// it, with ALSA's default device the file plugin writing into a FIFO that this program
// reads. "first sound" is when the first samples come out of the FIFO (the plugin writes
// a buffer, 0.2 s of sound, at a time), "row read" when the worker has ended.
//   j3-first-sound ROUNDS TUTOR
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "speech/linux/speech_worker.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

struct Times {
  double firstSound = -1, read = -1;
};

Times ReadOneRow(const std::string& tutor, const std::filesystem::path& fifo, const std::string& configuration) {
  Times times;
  const int sound = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  int input[2];
  if (sound < 0 || pipe(input) != 0) return times;
  const Clock::time_point start = Clock::now();
  const pid_t worker = fork();
  if (worker == 0) {
    dup2(input[0], 0);
    close(input[0]);
    close(input[1]);
    setenv("ALSA_CONFIG_PATH", configuration.c_str(), 1);
    char name[] = "j3-tense-speech";
    char* argv[] = {name, nullptr};
    execv(tutor.c_str(), argv);
    _exit(127);
  }
  close(input[0]);
  const std::string request = j3::SpeechRequest("THEY  HAVE  BEEN  WRITING", "அவர்கள் எழுதிக்கொண்டு இருக்கிறார்கள்", true);
  if (write(input[1], request.data(), request.size()) < 0) return times;
  close(input[1]);
  for (bool writerSeen = false;;) {
    pollfd wait{sound, POLLIN, 0};
    if (poll(&wait, 1, 10000) <= 0) break;
    char buffer[65536];
    const ssize_t n = read(sound, buffer, sizeof buffer);
    if (n > 0 && times.firstSound < 0) times.firstSound = Ms(Clock::now() - start).count();
    if (n > 0) writerSeen = true;
    if (n == 0 && writerSeen) break;  // the worker closed the device
    if (n == 0) usleep(200);          // no writer yet: a FIFO reads as ended until one opens it
  }
  int status = 0;
  waitpid(worker, &status, 0);
  times.read = Ms(Clock::now() - start).count();
  close(sound);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != j3::kWorkerSpoke) times.firstSound = -1;
  return times;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: j3-first-sound ROUNDS TUTOR\n", stderr);
    return 2;
  }
  char folder[] = "/tmp/j3-first-sound-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::filesystem::path fifo = std::filesystem::path(folder) / "sound";
  const std::string configuration = std::string(folder) + "/alsa.conf";
  std::ofstream(configuration) << "pcm.!default { type file; slave.pcm { type null }; file \"" << fifo.string()
                               << "\"; format \"raw\" }\n";
  if (mkfifo(fifo.c_str(), 0600) != 0) return 1;
  std::vector<double> first, read;
  ReadOneRow(argv[2], fifo, configuration);  // warm the caches once, uncounted
  for (int round = 0; round < std::atoi(argv[1]); ++round) {
    const Times times = ReadOneRow(argv[2], fifo, configuration);
    if (times.firstSound < 0) {
      std::fputs("j3-first-sound: the row was not read\n", stderr);
      std::filesystem::remove_all(folder);
      return 1;
    }
    first.push_back(times.firstSound);
    read.push_back(times.read);
  }
  std::filesystem::remove_all(folder);
  std::printf("speech.first_sound_ms %.3f\nspeech.row_read_ms %.3f\n", Median(first), Median(read));
  return 0;
}
