#include "speech/windows/waveout_speech.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>
#include <vector>

#include "speech/espeak/espeak_calls.h"

namespace j3 {

namespace {

constexpr const wchar_t* kLibrary = L"libespeak-ng.dll";
constexpr const char* kEnglishVoice = "en-gb";
constexpr const char* kTamilVoice = "ta";
constexpr const char* kSinkClass = "J3TenseSpeechSink";

std::vector<std::int16_t>* gCollecting = nullptr;

int CollectSamples(short* samples, int count, espeak_EVENT*) {
  if (samples != nullptr && count > 0 && gCollecting != nullptr)
    gCollecting->insert(gCollecting->end(), samples, samples + count);
  return 0;
}

// The program's folder, where the installer puts the DLL and espeak-ng-data.
std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// espeak-ng opens its data with the ANSI calls: the short form of the folder is
// ASCII even where the long one has letters the code page lacks.
std::string AnsiPath(const std::wstring& wide) {
  std::wstring shortPath(wide.size() + 1, L'\0');
  const DWORD length = GetShortPathNameW(wide.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  const std::wstring& use = length > 0 && length < shortPath.size() ? shortPath.substr(0, length) : wide;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, use.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, use.c_str(), -1, ansi.data(), bytes, nullptr, nullptr);
  ansi.resize(static_cast<std::size_t>(bytes - 1));
  return ansi;
}

class WaveOutSpeech : public Speech {
 public:
  ~WaveOutSpeech() override {
    CloseDevice();
    if (sink_ != nullptr) DestroyWindow(sink_);
  }

  void speak(std::string_view english, std::string_view tamil) override {
    CloseDevice();
    if (!Ready()) return;
    samples_.clear();
    if (!Synthesise(SpokenEnglish(english), kEnglishVoice) || !Synthesise(std::string(tamil), kTamilVoice)) {
      Fail("espeak-ng could not speak the row.");
      return;
    }
    Play();
  }

  // The device goes with the sound.
  void stop() override { CloseDevice(); }

 private:
  // A GUI program has no console: a message box says it, once.
  void Fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    CloseDevice();
    const std::string text = "The tutor cannot read rows aloud: " + why + "\n\nEverything else works as before.";
    MessageBoxA(GetActiveWindow(), text.c_str(), "J3-Tense: reading aloud", MB_OK | MB_ICONINFORMATION);
  }

  bool Ready() {
    if (failed_) return false;
    if (sampleRate_ > 0) return true;
    const std::wstring folder = ProgramFolder();
    // By its full path: a DLL of that name elsewhere on the search path is not ours.
    HMODULE library = LoadLibraryExW((folder + L"\\" + kLibrary).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
      Fail("libespeak-ng.dll is missing beside j3-tense.exe.");
      return false;
    }
    if (!espeak_.Bind([library](const char* name) { return reinterpret_cast<void*>(GetProcAddress(library, name)); })) {
      Fail("libespeak-ng.dll lacks the calls it should have.");
      return false;
    }
    const std::string data = AnsiPath(folder);
    espeak_.initializePath(data.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_.initialize(&context);
    espeak_.clearErrorContext(&context);
    const int rate = status == ENS_OK && espeak_.initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK
                         ? espeak_.sampleRate()
                         : 0;
    if (rate <= 0 || !espeak_.SelectVoice(kEnglishVoice) || !espeak_.SelectVoice(kTamilVoice)) {
      Fail("the voices are missing (the espeak-ng-data folder beside j3-tense.exe).");
      return false;
    }
    espeak_.setSynthCallback(CollectSamples);
    sampleRate_ = rate;
    return true;
  }

  bool Synthesise(const std::string& text, const char* voice) {
    if (!espeak_.SelectVoice(voice)) return false;
    gCollecting = &samples_;
    const bool said = espeak_.Say(text);
    gCollecting = nullptr;
    return said;
  }

  // The device tells a window of ours when the sound is done, in the tutor's own
  // message loop: the device is closed there, never from waveOut's thread.
  static LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_WOM_DONE) {
      auto* self = reinterpret_cast<WaveOutSpeech*>(GetWindowLongPtrA(window, GWLP_USERDATA));
      if (self != nullptr && reinterpret_cast<HWAVEOUT>(wParam) == self->device_) self->CloseDevice();
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND Sink() {
    if (sink_ != nullptr) return sink_;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = SinkProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kSinkClass;
    RegisterClassA(&windowClass);
    sink_ = CreateWindowExA(0, kSinkClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    if (sink_ != nullptr) SetWindowLongPtrA(sink_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return sink_;
  }

  void Play() {
    if (samples_.empty()) return;
    HWND sink = Sink();
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate_);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (sink == nullptr || waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(sink), 0,
                                       CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
      device_ = nullptr;
      Fail("Windows has no sound device for it.");
      return;
    }
    header_ = {};
    header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
    header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof samples_[0]);
    if (waveOutPrepareHeader(device_, &header_, sizeof header_) != MMSYSERR_NOERROR ||
        waveOutWrite(device_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
      Fail("the sound device would not play.");
    }
  }

  void CloseDevice() {
    if (device_ == nullptr) return;
    HWAVEOUT device = device_;
    device_ = nullptr;
    waveOutReset(device);
    if (header_.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device, &header_, sizeof header_);
    waveOutClose(device);
    header_ = {};
  }

  EspeakCalls espeak_;
  int sampleRate_ = 0;
  bool failed_ = false;
  std::vector<std::int16_t> samples_;
  HWND sink_ = nullptr;
  HWAVEOUT device_ = nullptr;
  WAVEHDR header_{};
};

}  // namespace

std::unique_ptr<Speech> CreateWaveOutSpeech() { return std::make_unique<WaveOutSpeech>(); }

}  // namespace j3
