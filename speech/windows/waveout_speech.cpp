#include "speech/windows/waveout_speech.h"

#include <windows.h>

#include <string>

#include "speech/espeak/speech_request.h"
#include "speech/windows/speech_exit.h"

namespace j3 {

namespace {

constexpr const wchar_t* kSinkClass = L"J3TenseSpeechSink";
// The sink's message that a worker has ended; wParam is the worker's number.
constexpr UINT kWorkerEnded = WM_APP + 1;
// A worker ended from here is gone with its device within this, or is let go.
constexpr DWORD kStopMilliseconds = 5000;

// The program's own file, started again as the worker.
std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring Folder(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// A worker started and waiting for its row on its standard input.
struct Worker {
  HANDLE job = nullptr;
  HANDLE process = nullptr;
  HANDLE input = nullptr;  // the write end of its standard input
};

void Discard(Worker& worker) {
  if (worker.job != nullptr) CloseHandle(worker.job);  // its end: the job kills on close
  if (worker.process != nullptr) CloseHandle(worker.process);
  if (worker.input != nullptr) CloseHandle(worker.input);
  worker = {};
}

// The worker's limits: its memory, and its end with the job's handle, so that a tutor
// that ends, however, takes its worker with it.
HANDLE MakeJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_PROCESS_MEMORY |
                                            JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION | JOB_OBJECT_LIMIT_PROCESS_TIME;
  limits.ProcessMemoryLimit = kWorkerMemory;
  // Processor time, in 100 ns: espeak-ng's share is within the synthesis limit, and
  // playing takes next to none.
  limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart = LONGLONG{kSynthesisMilliseconds} * 2 * 10000;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

// The program started again under the worker's name, in a job of its own, waiting for
// its row; nothing of it runs before it is in the job.
Worker Launch(const std::wstring& program) {
  Worker worker;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  if (program.empty() || !CreatePipe(&readEnd, &worker.input, &inherited, 0)) return {};
  // Only the read end goes to the worker.
  SetHandleInformation(worker.input, HANDLE_FLAG_INHERIT, 0);
  worker.job = MakeJob();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = readEnd;
  PROCESS_INFORMATION started{};
  // Its argv[0] is the worker's name; the file is this program.
  std::wstring commandLine(kSpeechWorkerName.begin(), kSpeechWorkerName.end());
  const bool ran = worker.job != nullptr && CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                                           CREATE_SUSPENDED, nullptr, nullptr, &startup, &started);
  CloseHandle(readEnd);
  if (!ran) {
    Discard(worker);
    return {};
  }
  worker.process = started.hProcess;
  if (!AssignProcessToJobObject(worker.job, started.hProcess)) {
    TerminateProcess(started.hProcess, kSpeechStopped);
    CloseHandle(started.hThread);
    Discard(worker);
    return {};
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  return worker;
}

// The tutor's side: each row is read by a worker of its own, a new process in a job
// object of its own, so that nothing of espeak-ng is loaded here and one waveOut device
// plays at a time: a new row ends the worker before (its device goes with it) and hands
// the row to the next. A row after a failure tries again. The next worker is started
// while a row is read, and waits for its row without loading anything: a process takes
// Windows a good part of a second to start, and a new row should be heard at once.
class WaveOutSpeech : public Speech {
 public:
  WaveOutSpeech() : program_(ProgramPath()) {}
  ~WaveOutSpeech() override {
    stop();
    Discard(spare_);
    if (sink_ != nullptr) DestroyWindow(sink_);
  }

  void speak(std::string_view english, std::string_view tamil) override {
    stop();
    if (!Start(SpeechRequest(english, tamil, !told_))) Tell(L"the tutor cannot start its speech worker.");
    if (spare_.process == nullptr) spare_ = Launch(program_);
  }

  void stop() override {
    if (current_.process == nullptr) return;
    TerminateJobObject(current_.job, kSpeechStopped);
    WaitForSingleObject(current_.process, kStopMilliseconds);
    Release();
  }

 private:
  bool Start(const std::string& request) {
    if (Sink() == nullptr) return false;
    // The waiting worker, unless it has ended meanwhile (nothing of it is told: it had
    // no row), else a new one.
    if (spare_.process != nullptr && WaitForSingleObject(spare_.process, 0) != WAIT_TIMEOUT) Discard(spare_);
    current_ = spare_.process != nullptr ? spare_ : Launch(program_);
    spare_ = {};
    if (current_.process == nullptr) return false;
    // A few hundred bytes: the pipe takes them without waiting, and a worker gone
    // before it reads them only makes the write fail.
    DWORD written = 0;
    WriteFile(current_.input, request.data(), static_cast<DWORD>(request.size()), &written, nullptr);
    CloseHandle(current_.input);
    current_.input = nullptr;
    ++number_;
    waiting_ = new Waiting{sink_, number_};
    if (!RegisterWaitForSingleObject(&wait_, current_.process, WorkerEnded, waiting_, INFINITE, WT_EXECUTEONLYONCE)) {
      delete waiting_;
      waiting_ = nullptr;
      wait_ = nullptr;
    }
    return true;
  }

  // The worker's end, told to the sink in the tutor's own message loop.
  struct Waiting {
    HWND sink;
    WPARAM number;
  };
  static void CALLBACK WorkerEnded(void* context, BOOLEAN) {
    const auto* waiting = static_cast<const Waiting*>(context);
    PostMessageW(waiting->sink, kWorkerEnded, waiting->number, 0);
  }

  void Ended(WPARAM number) {
    if (current_.process == nullptr || number != number_) return;  // one ended from here, or before
    DWORD code = kSpeechStopped;
    GetExitCodeProcess(current_.process, &code);
    Release();
    if (code == kSpeechSpoke) {
      told_ = false;  // after a row that was read, the next failure is told again
    } else if (code != kSpeechStopped) {
      Tell(SpeechFailure(code, Folder(program_)));
    }
  }

  void Release() {
    if (wait_ != nullptr) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);  // its callback done, if it ran
    wait_ = nullptr;
    delete waiting_;
    waiting_ = nullptr;
    Discard(current_);
  }

  // A GUI program has no console: a message box says it, once, until a row is read.
  // A debugger (and Wine's debugstr channel) gets the line Linux writes on standard error.
  void Tell(const std::wstring& why) {
    if (told_) return;
    told_ = true;
    OutputDebugStringW((L"j3-tense: cannot read aloud: " + why + L"\n").c_str());
    const std::wstring text = L"The tutor cannot read rows aloud: " + why + L"\n\nEverything else works as before.";
    MessageBoxW(GetActiveWindow(), text.c_str(), L"J3-Tense: reading aloud", MB_OK | MB_ICONINFORMATION);
  }

  static LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kWorkerEnded) {
      auto* self = reinterpret_cast<WaveOutSpeech*>(GetWindowLongPtrW(window, GWLP_USERDATA));
      if (self != nullptr) self->Ended(wParam);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND Sink() {
    if (sink_ != nullptr) return sink_;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = SinkProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kSinkClass;
    RegisterClassW(&windowClass);
    sink_ = CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    if (sink_ != nullptr) SetWindowLongPtrW(sink_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return sink_;
  }

  std::wstring program_;
  bool told_ = false;
  HWND sink_ = nullptr;
  Worker current_;  // reading a row
  Worker spare_;    // waiting for the next
  HANDLE wait_ = nullptr;
  Waiting* waiting_ = nullptr;
  WPARAM number_ = 0;
};

std::wstring Hex(DWORD code) {
  wchar_t text[16];
  wsprintfW(text, L"0x%08lX", code);
  return text;
}

}  // namespace

std::wstring SpeechFailure(DWORD code, const std::wstring& folder) {
#if defined(_WIN64)
  const std::wstring wrongKind =
      L"libespeak-ng.dll beside j3-tense.exe is built for 32-bit Windows; this is the 64-bit program.";
#else
  const std::wstring wrongKind =
      L"libespeak-ng.dll beside j3-tense.exe is built for 64-bit Windows; this is the 32-bit program.";
#endif
  switch (code) {
    case kSpeechNoLibrary: return L"libespeak-ng.dll is missing beside j3-tense.exe.";
    case kSpeechLibraryFor32Bit:
    case kSpeechLibraryFor64Bit: return wrongKind;
    case kSpeechLibraryForOtherMachine: return L"libespeak-ng.dll beside j3-tense.exe is built for another processor.";
    case kSpeechLibraryIncomplete: return L"libespeak-ng.dll lacks the calls it should have.";
    case kSpeechFolderUnnamed:
      return L"espeak-ng cannot be given the folder " + folder +
             L": its name is too long or has letters that Windows' code page lacks, and its short name does "
             L"not serve either. Install the tutor in a folder with a shorter name.";
    case kSpeechNoVoiceData: return L"the voices are missing (the espeak-ng-data folder beside j3-tense.exe).";
    case kSpeechNoEnglishVoice: return L"espeak-ng-data beside j3-tense.exe has no English voice.";
    case kSpeechNoTamilVoice: return L"espeak-ng-data beside j3-tense.exe has no Tamil voice.";
    case kSpeechDamagedDictionary: return L"espeak-ng's dictionary en_dict or ta_dict is missing or damaged.";
    case kSpeechTimedOut:
      return L"espeak-ng did not finish within " + std::to_wstring(kSynthesisMilliseconds / 1000) +
             L" s (its voice data may be damaged).";
    case kSpeechTooLong: return L"espeak-ng made a sound far longer than the row (its voice data may be damaged).";
    case kSpeechNoSoundDevice: return L"Windows has no sound device for it.";
    case kSpeechDeviceWouldNotPlay: return L"the sound device would not play.";
    case kSpeechSynthesisFailed: return L"espeak-ng could not speak the row (its voice data may be damaged).";
    default: break;
  }
  // An exception: espeak-ng crashed on its data (or the worker's memory ran out).
  if (code >= 0xC0000000u) return L"espeak-ng crashed on its voice data (exception " + Hex(code) + L").";
  return L"the speech worker ended with code " + std::to_wstring(code) + L".";
}

std::unique_ptr<Speech> CreateWaveOutSpeech() { return std::make_unique<WaveOutSpeech>(); }

}  // namespace j3
