// Listening and copying in the real program under a real X server: Ctrl+C read back
// with xclip, and after the tutor's end from a small clipboard manager; a row read
// aloud into a file through ALSA's file plugin (a configuration of the test's own),
// measured against espeak-ng's own rendering, and the device closed after it; a tutor
// that goes on without sound or with damaged voice data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <sstream>

#include "content/active_voice.h"
#include "content/compose_text.h"
#include "content/tamil_text.h"
#include "display/latin1.h"
#include "resources/dialogs/dialogs.h"
#include "tests/support/wait.h"
#include "tests/support/x_desktop.h"
#include "tests/tutor/window_test_support.h"

using namespace j3;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr Milliseconds kWindowWait{10000};
constexpr Milliseconds kWait{5000};
// The tutor plays what espeak-ng gives it: 16-bit mono at espeak-ng's 22050 Hz.
constexpr int kSampleRate = 22050;
constexpr int kSilence = 64;  // |sample| at or below: silence

// ALSA's devices: one that takes the sound and plays it nowhere, one that is not there.
constexpr const char* kNullDevice = "{ type null }";
constexpr const char* kMissingDevice = "{ type hw; card 31 }";

constexpr TenseIndex kTense = 1;  // Present continuous, button 502
constexpr PersonIndex kRow = 3;   // SHE  IS  WRITING, picture 704

std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

// The centre of a control on the screen, laid out from the template.
struct Point {
  int x, y;
};
Point Centre(const ScreenWindow& window, const DialogTemplate& layout, int id) {
  const POINT p = ControlCentre(layout, id);
  return {window.x + p.x, window.y + p.y};
}

// The rows of an active tense as Ctrl+C copies them: one blank between English words.
std::string ExpectedRows(TenseIndex tense = kTense) {
  std::string rows;
  for (PersonIndex r = 0; r < 7; ++r) {
    const ActiveRow row = BuildActiveRow(tense, r);
    rows += std::string(SingleSpacedText(row.text.view()).view()) + "\t" + BuildActiveTamilText(row.pictures).c_str() +
            "\n";
  }
  return rows;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The processes a process has started that have not ended: the tutor's speech worker.
int RunningChildren(pid_t pid) {
  int running = 0;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::istringstream children(ReadFile(task.path() / "children"));
    for (int child = 0; children >> child;) {
      const std::string stat = ReadFile("/proc/" + std::to_string(child) + "/stat");
      const std::size_t close = stat.rfind(')');
      if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z') ++running;
    }
  }
  return running;
}

std::size_t FileSize(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  return error ? 0 : static_cast<std::size_t>(size);
}

std::size_t ReadAloudLines(const std::string& err) {
  std::size_t lines = 0;
  for (std::size_t at = err.find("j3-tense: cannot read aloud: "); at != std::string::npos;
       at = err.find("j3-tense: cannot read aloud: ", at + 1))
    ++lines;
  return lines;
}

// ---- a clipboard manager ---------------------------------------------------------------

// As a desktop's clipboard manager does: it owns CLIPBOARD_MANAGER, and when a program
// asks it to SAVE_TARGETS it fetches the clipboard (TARGETS, then the text and the
// time through MULTIPLE), takes CLIPBOARD over and answers for it from then on.
class ClipboardManager {
 public:
  explicit ClipboardManager(const std::string& display) : thread_([this, display] { Run(display); }) {
    WaitUntil([this] { return ready_.load(); }, Milliseconds(5000));
  }
  ~ClipboardManager() {
    stop_ = true;
    thread_.join();
  }
  bool ready() const { return ready_ && display_ != nullptr; }
  // What it was handed, once it has been; read after saved() is true.
  bool saved() const { return saved_; }
  const std::string& text() const { return text_; }
  const std::vector<std::string>& targets() const { return targets_; }
  long timestamp() const { return timestamp_; }

 private:
  Atom A(const char* name) { return XInternAtom(display_, name, False); }

  // Asks the clipboard's owner for target into property and waits for the answer.
  bool Fetch(Atom target, Atom property) {
    XConvertSelection(display_, A("CLIPBOARD"), target, property, window_, CurrentTime);
    XFlush(display_);
    const auto deadline = Clock::now() + Milliseconds(3000);
    while (Clock::now() < deadline) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionNotify && event.xselection.requestor == window_)
          return event.xselection.property != None;
      }
      pollfd wait{ConnectionNumber(display_), POLLIN, 0};
      poll(&wait, 1, 50);
    }
    return false;
  }

  std::vector<unsigned char> Property(Atom property, Atom* type = nullptr) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    if (XGetWindowProperty(display_, window_, property, 0, 65536, True, AnyPropertyType, &actual, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
      const std::size_t unit = format == 32 ? sizeof(long) : format / 8;
      bytes.assign(data, data + count * unit);
    }
    if (data != nullptr) XFree(data);
    if (type != nullptr) *type = actual;
    return bytes;
  }

  void Save() {
    if (Fetch(A("TARGETS"), A("J3_TEST_TARGETS"))) {
      const std::vector<unsigned char> atoms = Property(A("J3_TEST_TARGETS"));
      for (std::size_t i = 0; i + sizeof(long) <= atoms.size(); i += sizeof(long)) {
        long atom = 0;
        std::memcpy(&atom, atoms.data() + i, sizeof atom);
        char* name = XGetAtomName(display_, static_cast<Atom>(atom));
        targets_.push_back(name != nullptr ? name : "?");
        if (name != nullptr) XFree(name);
      }
    }
    const long pairs[] = {static_cast<long>(A("UTF8_STRING")), static_cast<long>(A("J3_TEST_TEXT")),
                          static_cast<long>(A("TIMESTAMP")), static_cast<long>(A("J3_TEST_TIME"))};
    XChangeProperty(display_, window_, A("J3_TEST_PAIRS"), A("ATOM_PAIR"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs), 4);
    if (Fetch(A("MULTIPLE"), A("J3_TEST_PAIRS"))) {
      const std::vector<unsigned char> text = Property(A("J3_TEST_TEXT"));
      text_.assign(text.begin(), text.end());
      const std::vector<unsigned char> time = Property(A("J3_TEST_TIME"));
      if (time.size() >= sizeof(long)) std::memcpy(&timestamp_, time.data(), sizeof(long));
    }
    XSetSelectionOwner(display_, A("CLIPBOARD"), window_, CurrentTime);
  }

  void Answer(const XSelectionRequestEvent& request) {
    Atom property = request.property;
    if (request.selection == A("CLIPBOARD_MANAGER") && request.target == A("SAVE_TARGETS")) {
      Save();
      saved_ = true;
    } else if (request.selection == A("CLIPBOARD") && request.target == A("UTF8_STRING")) {
      XChangeProperty(display_, request.requestor, property, A("UTF8_STRING"), 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
    } else if (request.selection == A("CLIPBOARD") && request.target == A("TARGETS")) {
      const Atom targets[] = {A("TARGETS"), A("UTF8_STRING")};
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(targets), 2);
    } else {
      property = None;
    }
    XEvent reply{};
    reply.xselection = {SelectionNotify, 0,        True,        display_, request.requestor, request.selection,
                        request.target,  property, request.time};
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

  void Run(const std::string& name) {
    display_ = XOpenDisplay(name.c_str());
    if (display_ == nullptr) {
      ready_ = true;
      return;
    }
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, A("CLIPBOARD_MANAGER"), window_, CurrentTime);
    XSync(display_, False);
    ready_ = true;
    while (!stop_) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionRequest) Answer(event.xselectionrequest);
      }
      pollfd wait{ConnectionNumber(display_), POLLIN, 0};
      poll(&wait, 1, 50);
    }
    XCloseDisplay(display_);
  }

  ::Display* display_ = nullptr;
  Window window_ = None;
  std::atomic<bool> ready_{false}, stop_{false}, saved_{false};
  std::string text_;
  std::vector<std::string> targets_;
  long timestamp_ = 0;
  std::thread thread_;
};

std::vector<std::int16_t> ReadSamples(const fs::path& path, std::size_t skip = 0) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples;
  for (std::size_t i = skip; i + 1 < bytes.size(); i += 2)
    samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return samples;
}

// Seconds from the first sound to the last; 0 for silence.
double SoundingSeconds(const std::vector<std::int16_t>& samples) {
  auto loud = [](std::int16_t s) { return std::abs(static_cast<int>(s)) > kSilence; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return 0;
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
  return static_cast<double>(samples.rend() - last - (first - samples.begin())) / kSampleRate;
}

// espeak-ng's own rendering of a text, as the tutor hands it over, in sounding seconds.
double EspeakSeconds(const std::string& voice, const std::string& text, const fs::path& scratch) {
  const fs::path wav = scratch / ("reference-" + voice + ".wav");
  const CommandResult run = RunCommand({"espeak-ng", "-v", voice, "-w", wav.string(), text}, {}, Milliseconds(10000));
  EXPECT_TRUE(run.finished && run.exitCode == 0) << "espeak-ng: " << run.err;
  return SoundingSeconds(ReadSamples(wav, 44));  // after the canonical WAV header
}

class ListenCopyOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xclip", "espeak-ng"})
      if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed";
    std::string pattern = (fs::temp_directory_path() / "j3-listen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    server_ = std::make_unique<XServer>();
    ASSERT_TRUE(server_->ready());
    desktop_ = std::make_unique<Desktop>(server_->environment(), scratch_.string() + "/shot");
  }
  void TearDown() override {
    program_.reset();
    desktop_.reset();
    server_.reset();
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }

  // ALSA's default device for the tutor's rows: pcm is its definition.
  Environment Alsa(const std::string& pcm) {
    const fs::path file = scratch_ / "alsa.conf";
    std::ofstream(file) << "pcm.!default " << pcm << "\n";
    return {"ALSA_CONFIG_PATH=" + file.string()};
  }
  Environment NullSound() { return Alsa(kNullDevice); }

  // Starts the tutor with sound settings and opens the active-voice window; command,
  // if given, starts the tutor in its own way.
  void Start(const Environment& sound, const std::vector<std::string>& command = {}, int inheritFd = -1) {
    Environment environment = server_->environment();
    environment.insert(environment.end(), sound.begin(), sound.end());
    program_ = std::make_unique<ChildProcess>(command.empty() ? std::vector<std::string>{Program()} : command,
                                              environment, inheritFd);
    ASSERT_TRUE(program_->started());
    const std::optional<ScreenWindow> main = desktop_->waitForWindow({"--name", "^J3-Tense$"}, {}, kWindowWait);
    ASSERT_TRUE(main) << "no main window " << desktop_->evidence(*program_, "no_menu");
    main_ = *main;
    ASSERT_NO_FATAL_FAILURE(Click(*main, MAINDLG, IDC_ACTIVE_VOICE));
    const std::optional<ScreenWindow> active =
        desktop_->waitForWindow({"--name", "^J3-TENSE$"}, {main->id}, kWindowWait);
    ASSERT_TRUE(active) << "no active-voice window " << desktop_->evidence(*program_, "no_active_voice");
    active_ = *active;
  }

  void Click(const ScreenWindow& window, const DialogTemplate& layout, int id) {
    const Point p = Centre(window, layout, id);
    ASSERT_TRUE(desktop_->movePointer(p.x, p.y));
    ASSERT_TRUE(desktop_->click());
  }

  std::string Clipboard() {
    const CommandResult read = RunCommand({"xclip", "-o", "-selection", "clipboard"}, server_->environment(), kWait);
    return read.finished && read.exitCode == 0 ? read.out : "";
  }

  // Ctrl+C until the clipboard holds the rows (the fill and the key are the program's
  // to handle in their own time), or the wait is over.
  std::string CopyUntil(const std::string& expected) {
    std::string got;
    WaitUntil(
        [&] {
          EXPECT_TRUE(desktop_->key("ctrl+c"));
          return (got = Clipboard()) == expected;
        },
        kWait, Milliseconds(100));
    return got;
  }

  // Waits for sound in the file, then for half a second of silence after it.
  std::vector<std::int16_t> AudioWhenDone(const fs::path& file) {
    std::vector<std::int16_t> samples;
    WaitUntil(
        [&] {
          samples = ReadSamples(file);
          const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                         [](std::int16_t s) { return std::abs(static_cast<int>(s)) > kSilence; });
          return last != samples.rend() && last - samples.rbegin() > kSampleRate / 2;
        },
        Milliseconds(15000), Milliseconds(200));
    return samples;
  }

  fs::path scratch_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<ChildProcess> program_;
  ScreenWindow main_;
  ScreenWindow active_;
};

TEST_F(ListenCopyOnX, CtrlCPutsTheSevenRowsOnTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(Start(NullSound()));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_TENSE + kTense));
  const std::string rows = CopyUntil(ExpectedRows());
  EXPECT_EQ(rows, ExpectedRows());
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 7);
}

// The row is heard for as long as espeak-ng speaks it, and then the sound device
// closes: the worker that played it is gone, and the file takes nothing more.
TEST_F(ListenCopyOnX, AFilledRowIsSpokenAndThenTheDeviceCloses) {
  const fs::path audio = scratch_ / "audio.raw";
  ASSERT_NO_FATAL_FAILURE(
      Start(Alsa("{ type file; slave.pcm { type null }; file \"" + audio.string() + "\"; format \"raw\" }")));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_ROW_PICTURE + 3));  // an empty row
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_TENSE + kTense));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows()) << "the rows were not filled";
  // The clicks are taken in order: the empty row's was handled before the copy.
  EXPECT_EQ(RunningChildren(program_->pid()), 0) << "an empty row started a worker";
  EXPECT_EQ(FileSize(audio), 0u) << "an empty row wrote sound";

  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_ROW_PICTURE + kRow));
  ASSERT_TRUE(WaitUntil([&] { return FileSize(audio) > 0; }, kWait)) << "no sound";
  ASSERT_TRUE(WaitUntil([&] { return RunningChildren(program_->pid()) == 0; }, Milliseconds(15000)))
      << "the worker still plays";
  const std::size_t written = FileSize(audio);
  const double spoken = SoundingSeconds(ReadSamples(audio));

  const ActiveRow row = BuildActiveRow(kTense, kRow);
  std::string english(row.text.view());
  std::transform(english.begin(), english.end(), english.begin(),
                 [](char c) { return static_cast<char>(std::tolower(c)); });
  const double reference = EspeakSeconds("en-gb", english, scratch_) +
                           EspeakSeconds("ta", BuildActiveTamilText(row.pictures).c_str(), scratch_);
  ASSERT_GT(reference, 0.5);
  EXPECT_GT(spoken, reference / 1.5) << "spoken " << spoken << " s, espeak-ng " << reference << " s";
  EXPECT_LT(spoken, reference * 1.5) << "spoken " << spoken << " s, espeak-ng " << reference << " s";
  // At most a device's buffer of silence after the sound, and nothing after the end.
  EXPECT_LT(static_cast<double>(written) / 2 / kSampleRate, SoundingSeconds(ReadSamples(audio)) + 1.0);
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows());  // a round trip through the tutor
  EXPECT_EQ(FileSize(audio), written) << "the device still writes";
  EXPECT_TRUE(program_->running());
}

// A copy of espeak-ng's data with one file damaged, as ESPEAK_DATA_PATH or as
// $HOME/espeak-ng-data; an empty folder for no voice data at all.
enum class Voices { System, NoData, EmptyPhontab, FifoPhontab, RandomPhontabInHome };

struct SilentCase {
  const char* name;
  const char* device;  // ALSA's default device
  Voices voices;
  bool saysWhy;  // one line on standard error
};

void CopyVoiceData(const fs::path& to) {
  const fs::path from = J3_ESPEAK_DATA;
  fs::create_directories(to);
  for (const char* name : {"phontab", "phonindex", "phondata", "intonations", "en_dict", "ta_dict"})
    fs::copy_file(from / name, to / name);
  for (const char* folder : {"lang", "voices"}) fs::copy(from / folder, to / folder, fs::copy_options::recursive);
}

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class SilentTutor : public ListenCopyOnX, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentTutor, GoesOnAndSaysWhyOnce) {
  const SilentCase& c = GetParam();
  Environment sound = Alsa(c.device);
  const fs::path data = scratch_ / "voices" / "espeak-ng-data";
  switch (c.voices) {
    case Voices::System: break;
    case Voices::NoData: fs::create_directories(data); break;
    case Voices::EmptyPhontab:
      CopyVoiceData(data);
      fs::resize_file(data / "phontab", 0);
      break;
    case Voices::FifoPhontab:
      CopyVoiceData(data);
      fs::remove(data / "phontab");
      ASSERT_EQ(mkfifo((data / "phontab").c_str(), 0600), 0);
      break;
    case Voices::RandomPhontabInHome: {
      CopyVoiceData(data);
      std::ofstream out(data / "phontab", std::ios::binary | std::ios::trunc);
      for (unsigned i = 0, x = 22; i < 55900; ++i) out.put(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));
      break;
    }
  }
  if (c.voices == Voices::RandomPhontabInHome)
    sound.insert(sound.end(), {"HOME=" + (scratch_ / "voices").string(), "ESPEAK_DATA_PATH"});
  else if (c.voices != Voices::System)
    sound.push_back("ESPEAK_DATA_PATH=" + (scratch_ / "voices").string());
  ASSERT_NO_FATAL_FAILURE(Start(sound));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_TENSE + kTense));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows());
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_ROW_PICTURE));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_ROW_PICTURE + 6));
  // Still answering: another tense fills and copies.
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_SIMPLE_PRESENT));
  EXPECT_EQ(CopyUntil(ExpectedRows(0)), ExpectedRows(0));
  ASSERT_TRUE(program_->running());
  // The workers end, by themselves or at their time limit.
  EXPECT_TRUE(WaitUntil([&] { return RunningChildren(program_->pid()) == 0; }, Milliseconds(15000)));
  const std::string err = program_->standardError();
  EXPECT_EQ(ReadAloudLines(err), c.saysWhy ? 1u : 0u) << err;
  // Nothing but our line: espeak-ng's own messages go nowhere.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.saysWhy ? 1 : 0) << err;
  // The window closes as ever.
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_TENSE_EXIT));
  EXPECT_TRUE(desktop_->waitUntilGone(active_.id, {"--name", "^J3-TENSE$"}, kWindowWait));
}

INSTANTIATE_TEST_SUITE_P(Sound, SilentTutor,
                         ::testing::Values(SilentCase{"NullDevice", kNullDevice, Voices::System, false},
                                           SilentCase{"NoDevice", kMissingDevice, Voices::System, true},
                                           SilentCase{"NoVoiceData", kNullDevice, Voices::NoData, true},
                                           SilentCase{"CrashingVoiceData", kNullDevice, Voices::EmptyPhontab, true},
                                           SilentCase{"HangingVoiceData", kNullDevice, Voices::FifoPhontab, true},
                                           SilentCase{"DamagedCopyInHome", kNullDevice, Voices::RandomPhontabInHome,
                                                      true}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- nothing left behind ----------------------------------------------------------------

// The processes of a user, zombies aside.
std::vector<std::string> ProcessesOf(uid_t user) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& process : fs::directory_iterator("/proc", error)) {
    const std::string status = ReadFile(process.path() / "status");
    const std::size_t uid = status.find("\nUid:\t");
    const std::size_t state = status.find("\nState:\t");
    if (uid == std::string::npos || state == std::string::npos) continue;
    if (std::stoul(status.substr(uid + 6)) != user || status[state + 8] == 'Z') continue;
    const std::size_t name = status.find("Name:\t");
    found.push_back(process.path().filename().string() + " " +
                    status.substr(name + 6, status.find('\n', name) - name - 6));
  }
  return found;
}

// The entries of a folder that belong to a user.
std::vector<std::string> EntriesOf(const fs::path& folder, uid_t user) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    struct stat file {};
    if (lstat(entry.path().c_str(), &file) == 0 && file.st_uid == user) found.push_back(entry.path().string());
  }
  return found;
}

// Where no session bus runs, ten rows read leave nothing behind once the tutor has
// ended, and once its X server has too: no process of the user's that was not there
// before (a dbus-daemon, a sound server), no new file in /tmp, none in the runtime
// folder. The tutor runs as the user nobody, so that what it leaves is told apart
// from what other programs on the machine do; libdbus would launch a bus for it.
TEST_F(ListenCopyOnX, TenRowsWithoutASessionBusLeaveNothingBehind) {
  if (geteuid() != 0) GTEST_SKIP() << "running the tutor as another user needs root";
  if (!InPath("setpriv")) GTEST_SKIP() << "setpriv is not installed";
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "there is no user nobody";
  const uid_t user = nobody->pw_uid;
  const gid_t group = nobody->pw_gid;
  const NobodysTurn turn;  // no other test runs anything as nobody meanwhile
  const std::vector<std::string> processesBefore = ProcessesOf(user), tmpBefore = EntriesOf("/tmp", user);
  const fs::path home = scratch_ / "home", runtime = scratch_ / "runtime";
  fs::create_directories(home);
  fs::create_directories(runtime);
  for (const fs::path& folder : {home, runtime}) ASSERT_EQ(chown(folder.c_str(), user, group), 0);
  fs::permissions(runtime, fs::perms::owner_all);
  fs::permissions(scratch_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  Environment environment = NullSound();
  fs::permissions(scratch_ / "alsa.conf", fs::perms::owner_read | fs::perms::others_read);
  environment.insert(environment.end(),
                     {"DBUS_SESSION_BUS_ADDRESS", "HOME=" + home.string(), "XDG_RUNTIME_DIR=" + runtime.string()});
  ASSERT_NO_FATAL_FAILURE(Start(environment, {"setpriv", "--reuid=" + std::to_string(user),
                                              "--regid=" + std::to_string(group), "--clear-groups", "--", Program()}));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_TENSE + kTense));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows()) << "the rows were not filled";
  for (int row = 0; row < 10; ++row) {
    ASSERT_TRUE(desktop_->key(std::to_string(1 + row % 7)));
    // Each row's worker gone before the next key: ten rows, not one cut short nine times.
    ASSERT_TRUE(WaitUntil([&] { return RunningChildren(program_->pid()) == 0; }, Milliseconds(15000)));
  }
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows());  // the keys have all been taken
  EXPECT_EQ(ReadAloudLines(program_->standardError()), 0u) << program_->standardError();
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_TENSE_EXIT));
  ASSERT_TRUE(desktop_->waitUntilGone(active_.id, {"--name", "^J3-TENSE$"}, kWindowWait));
  ASSERT_NO_FATAL_FAILURE(Click(main_, MAINDLG, IDC_MENU_EXIT));
  ASSERT_EQ(program_->waitExit(kWindowWait), std::optional<int>(0));
  auto newOnes = [](std::vector<std::string> now, const std::vector<std::string>& before) {
    std::erase_if(now,
                  [&](const std::string& p) { return std::find(before.begin(), before.end(), p) != before.end(); });
    return now;
  };
  std::vector<std::string> left = newOnes(ProcessesOf(user), processesBefore);
  EXPECT_EQ(left, std::vector<std::string>{}) << "after the tutor's end";
  desktop_.reset();
  server_.reset();
  WaitUntil([&] { return (left = newOnes(ProcessesOf(user), processesBefore)).empty(); }, Milliseconds(1000));
  EXPECT_EQ(left, std::vector<std::string>{}) << "after the X server's end";
  for (const std::string& process : left) kill(std::stoi(process), SIGKILL);
  const std::vector<std::string> tmpLeft = newOnes(EntriesOf("/tmp", user), tmpBefore);
  EXPECT_EQ(tmpLeft, std::vector<std::string>{});
  for (const std::string& entry : tmpLeft) fs::remove_all(entry);
  EXPECT_EQ(EntriesOf(runtime, user), std::vector<std::string>{}) << "in the runtime folder";
}

// The tutor's standard error a pipe nobody reads any more: its own lines (a scale that
// does not fit) and its worker's (no voice data) are lost, and it runs on as ever.
TEST_F(ListenCopyOnX, AStandardErrorNobodyReadsEndsNothing) {
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  close(err[0]);
  fs::create_directories(scratch_ / "voices" / "espeak-ng-data");
  Environment sound = NullSound();
  sound.push_back("ESPEAK_DATA_PATH=" + (scratch_ / "voices").string());
  ASSERT_NO_FATAL_FAILURE(
      Start(sound, {"sh", "-c", "exec \"$0\" --scale 4 2>&" + std::to_string(err[1]), Program()}, err[1]));
  close(err[1]);
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_TENSE + kTense));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows());
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_ROW_PICTURE + kRow));
  ASSERT_TRUE(WaitUntil([&] { return RunningChildren(program_->pid()) == 0; }, Milliseconds(15000)));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_ROW_PICTURE));  // the worker's end learnt
  ASSERT_TRUE(WaitUntil([&] { return RunningChildren(program_->pid()) == 0; }, Milliseconds(15000)));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows()) << "the tutor no longer answers";
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_TENSE_EXIT));
  ASSERT_TRUE(desktop_->waitUntilGone(active_.id, {"--name", "^J3-TENSE$"}, kWindowWait));
  ASSERT_NO_FATAL_FAILURE(Click(main_, MAINDLG, IDC_MENU_EXIT));
  EXPECT_EQ(program_->waitExit(kWindowWait), std::optional<int>(0));
}

// ---- copies that outlive the tutor ------------------------------------------------------

// STRING is ISO 8859-1: given where every character of the text has a Latin-1 form.
TEST(ClipboardLatin1, IsGivenOnlyWhereEveryCharacterHasOne) {
  struct Case {
    std::string utf8;
    bool convertible;
    std::string latin1;
  };
  const Case cases[] = {
      {"I AM WRITING\tx\n", true, "I AM WRITING\tx\n"},
      {"caf\xC3\xA9 \xC2\xA3", true, "caf\xE9 \xA3"},
      {"\xE0\xAE\xA8\xE0\xAE\xBE", false, ""},  // Tamil
      {"\xC4\x80", false, ""},                  // U+0100, past Latin-1
      {"\xC3", false, ""},                      // cut short
  };
  for (const Case& c : cases) {
    std::string latin1;
    EXPECT_EQ(Latin1Of(c.utf8, &latin1), c.convertible) << c.utf8;
    if (c.convertible) {
      EXPECT_EQ(latin1, c.latin1) << c.utf8;
    }
  }
}

// The clipboard answers the targets ICCCM asks for; STRING only where the text is
// Latin-1, which Tamil is not.
TEST_F(ListenCopyOnX, TheClipboardAnswersTheTargetsAndTheTextTypes) {
  ASSERT_NO_FATAL_FAILURE(Start(NullSound()));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_TENSE + kTense));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows());
  auto read = [&](const std::string& target) {
    const CommandResult r =
        RunCommand({"xclip", "-o", "-selection", "clipboard", "-t", target}, server_->environment(), kWait);
    return r.finished && r.exitCode == 0 ? r.out : std::string("(refused)");
  };
  const std::string targets = read("TARGETS");
  for (const char* target : {"TARGETS", "TIMESTAMP", "MULTIPLE", "UTF8_STRING", "TEXT", "text/plain;charset=utf-8"})
    EXPECT_NE(targets.find(std::string(target) + "\n"), std::string::npos) << target << " not in:\n" << targets;
  EXPECT_EQ(targets.find("STRING\n", targets.find("UTF8_STRING") + 11), std::string::npos) << targets;
  for (const char* text : {"UTF8_STRING", "text/plain;charset=utf-8", "TEXT"})
    EXPECT_EQ(read(text), ExpectedRows()) << text;
  EXPECT_EQ(read("STRING"), "(refused)");
}

// At its end the tutor hands the rows to the clipboard manager, which answers for them
// once the tutor is gone.
TEST_F(ListenCopyOnX, CopiedRowsOutliveTheTutorUnderAClipboardManager) {
  const std::string display = server_->environment().front().substr(std::string("DISPLAY=").size());
  ClipboardManager manager(display);
  ASSERT_TRUE(manager.ready());
  ASSERT_NO_FATAL_FAILURE(Start(NullSound()));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_FIRST_TENSE + kTense));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows());
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, IDC_TENSE_EXIT));
  ASSERT_TRUE(desktop_->waitUntilGone(active_.id, {"--name", "^J3-TENSE$"}, kWindowWait));
  ASSERT_NO_FATAL_FAILURE(Click(main_, MAINDLG, IDC_MENU_EXIT));
  ASSERT_EQ(program_->waitExit(kWindowWait), std::optional<int>(0));
  ASSERT_TRUE(manager.saved()) << "the tutor asked no SAVE_TARGETS";
  EXPECT_EQ(manager.text(), ExpectedRows()) << "fetched through MULTIPLE";
  EXPECT_NE(manager.timestamp(), 0) << "TIMESTAMP through MULTIPLE";
  EXPECT_NE(std::find(manager.targets().begin(), manager.targets().end(), "TIMESTAMP"), manager.targets().end());
  EXPECT_EQ(Clipboard(), ExpectedRows()) << "the rows after the tutor's end";
}

}  // namespace
