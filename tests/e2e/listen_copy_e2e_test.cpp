// Listening and copying in the real program under a real X server: Ctrl+C read back
// with xclip, a row read aloud into SDL's disk audio driver and measured against
// espeak-ng's own rendering, and a tutor that goes on without sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/active_voice.h"
#include "content/tamil_text.h"
#include "resources/dialogs/dialogs.h"
#include "tests/support/wait.h"
#include "tests/support/x_desktop.h"

using namespace j3;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr Milliseconds kWindowWait{10000};
constexpr Milliseconds kWait{5000};
constexpr int kFrame = 3;
// The tutor plays what espeak-ng gives it: 16-bit mono at espeak-ng's 22050 Hz.
constexpr int kSampleRate = 22050;
constexpr int kSilence = 64;  // |sample| at or below: silence

constexpr TenseIndex kTense = 1;  // Present continuous, button 502
constexpr PersonIndex kRow = 3;   // SHE  IS  WRITING, picture 704

std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

int Scale(int units, int numerator, int denominator) { return (units * numerator + denominator / 2) / denominator; }

// The centre of a control on the screen, laid out from the template.
struct Point {
  int x, y;
};
Point Centre(const ScreenWindow& window, const DialogTemplate& layout, int id) {
  for (const DialogItemTemplate& item : layout.items)
    if (item.id == id)
      return {window.x + kFrame + Scale(item.x, 3, 2) + Scale(item.cx, 3, 2) / 2,
              window.y + kFrame + Scale(item.y, 13, 8) + Scale(item.cy, 13, 8) / 2};
  ADD_FAILURE() << layout.name << " has no control " << id;
  return {0, 0};
}

std::string ExpectedRows() {
  std::string rows;
  for (PersonIndex r = 0; r < 7; ++r) {
    const ActiveRow row = BuildActiveRow(kTense, r);
    rows += std::string(row.text.view()) + "\t" + BuildActiveTamilText(row.pictures).c_str() + "\n";
  }
  return rows;
}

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

  // Starts the tutor with sound settings and opens the active-voice window.
  void Start(const Environment& sound) {
    Environment environment = server_->environment();
    environment.insert(environment.end(), sound.begin(), sound.end());
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{Program()}, environment);
    ASSERT_TRUE(program_->started());
    const std::optional<ScreenWindow> main = desktop_->waitForWindow({"--name", "^J3-Tense$"}, {}, kWindowWait);
    ASSERT_TRUE(main) << "no main window: " << program_->standardError();
    ASSERT_NO_FATAL_FAILURE(Click(*main, MAINDLG, 101));
    const std::optional<ScreenWindow> active =
        desktop_->waitForWindow({"--name", "^J3-TENSE$"}, {main->id}, kWindowWait);
    ASSERT_TRUE(active) << "no active-voice window";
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
  ScreenWindow active_;
};

TEST_F(ListenCopyOnX, CtrlCPutsTheSevenRowsOnTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(Start({"SDL_AUDIODRIVER=dummy"}));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 501 + kTense));
  const std::string rows = CopyUntil(ExpectedRows());
  EXPECT_EQ(rows, ExpectedRows());
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 7);
}

TEST_F(ListenCopyOnX, AFilledRowIsSpokenForAboutAsLongAsEspeakSpeaksIt) {
  const fs::path audio = scratch_ / "audio.raw";
  ASSERT_NO_FATAL_FAILURE(Start({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio.string()}));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 704));  // an empty row
  ASSERT_TRUE(WaitUntilQuiet(program_->pid(), kWait)) << "the program is still busy with the click";
  EXPECT_FALSE(fs::exists(audio) && fs::file_size(audio) > 0) << "an empty row wrote sound";

  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 501 + kTense));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows()) << "the rows were not filled";
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 701 + kRow));
  const double spoken = SoundingSeconds(AudioWhenDone(audio));

  const ActiveRow row = BuildActiveRow(kTense, kRow);
  std::string english(row.text.view());
  std::transform(english.begin(), english.end(), english.begin(),
                 [](char c) { return static_cast<char>(std::tolower(c)); });
  const double reference = EspeakSeconds("en-gb", english, scratch_) +
                           EspeakSeconds("ta", BuildActiveTamilText(row.pictures).c_str(), scratch_);
  ASSERT_GT(reference, 0.5);
  EXPECT_GT(spoken, reference / 1.5) << "spoken " << spoken << " s, espeak-ng " << reference << " s";
  EXPECT_LT(spoken, reference * 1.5) << "spoken " << spoken << " s, espeak-ng " << reference << " s";
  EXPECT_TRUE(program_->running());
}

struct SilentCase {
  const char* name;
  Environment sound;
  bool noVoices;  // espeak-ng pointed at a voice folder with nothing in it
  bool saysWhy;   // one line on standard error
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class SilentTutor : public ListenCopyOnX, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentTutor, GoesOnAndSaysWhyOnce) {
  const SilentCase& c = GetParam();
  Environment sound = c.sound;
  if (c.noVoices) {
    fs::create_directories(scratch_ / "voices" / "espeak-ng-data");
    sound.push_back("ESPEAK_DATA_PATH=" + (scratch_ / "voices").string());
  }
  ASSERT_NO_FATAL_FAILURE(Start(sound));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 501 + kTense));
  ASSERT_EQ(CopyUntil(ExpectedRows()), ExpectedRows());
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 701));
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 707));
  // Still answering: another tense fills and copies.
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 501));
  std::string simplePresent;
  for (PersonIndex r = 0; r < 7; ++r) {
    const ActiveRow row = BuildActiveRow(0, r);
    simplePresent += std::string(row.text.view()) + "\t" + BuildActiveTamilText(row.pictures).c_str() + "\n";
  }
  EXPECT_EQ(CopyUntil(simplePresent), simplePresent);
  ASSERT_TRUE(program_->running());
  const std::string err = program_->standardError();
  std::size_t lines = 0;
  for (std::size_t at = err.find("j3-tense: cannot read aloud: "); at != std::string::npos;
       at = err.find("j3-tense: cannot read aloud: ", at + 1))
    ++lines;
  EXPECT_EQ(lines, c.saysWhy ? 1u : 0u) << err;
  // The window closes as ever.
  ASSERT_NO_FATAL_FAILURE(Click(active_, MENSDLG, 500));
  EXPECT_TRUE(desktop_->waitUntilGone(active_.id, {"--name", "^J3-TENSE$"}, kWindowWait));
}

INSTANTIATE_TEST_SUITE_P(Sound, SilentTutor,
                         ::testing::Values(SilentCase{"DummyDriver", {"SDL_AUDIODRIVER=dummy"}, false, false},
                                           SilentCase{"NoDevice", {"SDL_AUDIODRIVER=none-such"}, false, true},
                                           SilentCase{"NoVoiceData", {"SDL_AUDIODRIVER=dummy"}, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
