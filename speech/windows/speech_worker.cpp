#include "speech/windows/speech_worker.h"

// The Windows speech worker: the tutor's own program started again under the worker's
// name (speech/espeak/speech_request.h), in a job object of the tutor's that limits its
// memory and ends it with the tutor. It loads espeak-ng, synthesises the row into memory, plays
// it through one waveOut device to its end, and ends; how it went is its exit code
// (speech/windows/speech_exit.h). Damaged voice data that crashes espeak-ng or makes it
// run on ends this process only, with an exit code the tutor tells.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>
#include <vector>

#include "speech/espeak/espeak_calls.h"
#include "speech/espeak/speech_request.h"
#include "speech/windows/speech_exit.h"

namespace j3 {

namespace {

constexpr const wchar_t* kLibrary = L"libespeak-ng.dll";
constexpr const char* kEnglishVoice = "en-gb";
constexpr const char* kTamilVoice = "ta";
constexpr std::size_t kMostSamples = 60 * 48000;  // a minute at the highest rate
// espeak-ng keeps its data folder in 230 bytes and adds "/espeak-ng-data/" and a file's
// name to it.
constexpr std::size_t kMostFolderBytes = 200;
// A dictionary is read whole when its voice is chosen: one far bigger than espeak-ng's
// own would stall it.
constexpr ULONGLONG kMostDictionaryBytes = ULONGLONG{16} << 20;
// The device that takes none of the sound for this long past its length has stopped.
constexpr DWORD kMostExtraMilliseconds = 10000;

// An exception nobody handles (espeak-ng reading damaged data) ends the worker with its
// code, at once: no debugger, no dialog.
LONG WINAPI EndOnException(EXCEPTION_POINTERS* exception) {
  TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

// Set once the sound is made: until then a watchdog ends the worker at the time limit.
HANDLE gSynthesised = nullptr;

DWORD WINAPI Watchdog(void*) {
  if (WaitForSingleObject(gSynthesised, kSynthesisMilliseconds) != WAIT_OBJECT_0)
    TerminateProcess(GetCurrentProcess(), kSpeechTimedOut);
  return 0;
}

std::vector<std::int16_t> gSamples;
bool gTooLong = false;

int CollectSamples(short* samples, int count, espeak_EVENT*) {
  if (samples == nullptr || count <= 0) return 0;
  if (gSamples.size() + static_cast<std::size_t>(count) > kMostSamples) {
    gTooLong = true;
    return 1;  // espeak-ng stops there
  }
  gSamples.insert(gSamples.end(), samples, samples + count);
  return 0;
}

std::string ReadInput() {
  std::string text;
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char buffer[1024];
  DWORD read = 0;
  while (input != nullptr && input != INVALID_HANDLE_VALUE && ReadFile(input, buffer, sizeof buffer, &read, nullptr) &&
         read > 0) {
    text.append(buffer, read);
    if (text.size() > kMostSpeechRequest) break;
  }
  return text;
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

// wide in the ANSI code page, letter for letter; false where the code page lacks one.
bool ToAnsi(const std::wstring& wide, std::string* ansi) {
  // The UTF-8 code page has every letter, and takes no question about a default one.
  const bool utf8 = GetACP() == CP_UTF8;
  BOOL lossy = FALSE;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL* lossyOut = utf8 ? nullptr : &lossy;
  const int bytes = WideCharToMultiByte(CP_ACP, flags, wide.c_str(), -1, nullptr, 0, nullptr, lossyOut);
  if (bytes <= 0 || lossy) return false;
  ansi->assign(static_cast<std::size_t>(bytes), '\0');
  if (WideCharToMultiByte(CP_ACP, flags, wide.c_str(), -1, ansi->data(), bytes, nullptr, lossyOut) != bytes || lossy)
    return false;
  ansi->resize(static_cast<std::size_t>(bytes - 1));
  return ansi->size() <= kMostFolderBytes;
}

// espeak-ng takes its data folder only as a char path, which it opens with the ANSI
// calls: it has no wide-character form. The folder's own name where the code page has
// every letter of it, else its short (8.3) name, which is ASCII where the volume keeps
// one; false where neither names it.
bool NarrowFolder(const std::wstring& folder, std::string* narrow) {
  if (ToAnsi(folder, narrow)) return true;
  // The short name can be longer than the long one (a few Tamil letters are one
  // hashed 8.3 name): the first call says how much room it takes.
  const DWORD needed = GetShortPathNameW(folder.c_str(), nullptr, 0);
  if (needed == 0) return false;
  std::wstring shortName(needed, L'\0');
  const DWORD length = GetShortPathNameW(folder.c_str(), shortName.data(), needed);
  if (length == 0 || length >= needed) return false;
  shortName.resize(length);
  return ToAnsi(shortName, narrow);
}

// The machine a DLL was built for, from its PE header; 0 where it is no PE file.
WORD MachineOf(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  auto readAt = [file](LONG offset, void* to, DWORD size) {
    DWORD got = 0;
    return SetFilePointer(file, offset, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
           ReadFile(file, to, size, &got, nullptr) && got == size;
  };
  IMAGE_DOS_HEADER dos{};
  DWORD signature = 0;
  IMAGE_FILE_HEADER header{};
  const bool pe = readAt(0, &dos, sizeof dos) && dos.e_magic == IMAGE_DOS_SIGNATURE && dos.e_lfanew > 0 &&
                  readAt(dos.e_lfanew, &signature, sizeof signature) && signature == IMAGE_NT_SIGNATURE &&
                  readAt(dos.e_lfanew + static_cast<LONG>(sizeof signature), &header, sizeof header);
  CloseHandle(file);
  return pe ? header.Machine : 0;
}

#if defined(_WIN64)
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
#else
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_I386;
#endif

DWORD LibraryFailure(const std::wstring& path, DWORD error) {
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return kSpeechNoLibrary;
  const WORD machine = MachineOf(path);
  if (error == ERROR_BAD_EXE_FORMAT || (machine != 0 && machine != kOwnMachine)) {
    if (machine == IMAGE_FILE_MACHINE_I386) return kSpeechLibraryFor32Bit;
    if (machine == IMAGE_FILE_MACHINE_AMD64) return kSpeechLibraryFor64Bit;
    return kSpeechLibraryForOtherMachine;
  }
  return kSpeechNoLibrary;
}

// Both dictionaries regular files of a dictionary's size.
bool DictionariesSound(const std::wstring& data) {
  for (const wchar_t* name : {L"en_dict", L"ta_dict"}) {
    WIN32_FILE_ATTRIBUTE_DATA file{};
    if (!GetFileAttributesExW((data + L"\\" + name).c_str(), GetFileExInfoStandard, &file) ||
        (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return false;
    const ULONGLONG size = (ULONGLONG{file.nFileSizeHigh} << 32) | file.nFileSizeLow;
    if (size > kMostDictionaryBytes) return false;
  }
  return true;
}

// A voice whose dictionary failed to load still says yes, and then says nothing but the
// pause at the end: a sentence must be heard, some of it above a whisper.
constexpr int kAudible = 1000;
constexpr int kAudibleParts = 20;  // a twentieth of a second of it, at least

bool Synthesise(const EspeakCalls& espeak, const char* voice, const std::string& text, int rate) {
  if (!espeak.SelectVoice(voice)) return false;
  const std::size_t before = gSamples.size();
  if (!espeak.Say(text) || gTooLong) return false;
  std::size_t audible = 0;
  for (std::size_t i = before; i < gSamples.size(); ++i)
    if (gSamples[i] >= kAudible || gSamples[i] <= -kAudible) ++audible;
  return audible >= static_cast<std::size_t>(rate / kAudibleParts);
}

// Both sentences into gSamples; the sample rate in *rate.
DWORD SynthesiseRow(const std::string& english, const std::string& tamil, int* rate) {
  const std::wstring folder = ProgramFolder();
  // By its full path: a DLL of that name elsewhere on the search path is not ours.
  const std::wstring libraryPath = folder + L"\\" + kLibrary;
  HMODULE library = LoadLibraryExW(libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) return LibraryFailure(libraryPath, GetLastError());
  EspeakCalls espeak;
  if (!espeak.Bind([library](const char* name) { return reinterpret_cast<void*>(GetProcAddress(library, name)); }))
    return kSpeechLibraryIncomplete;
  std::string data;
  if (!NarrowFolder(folder, &data)) return kSpeechFolderUnnamed;
  espeak.initializePath(data.c_str());
  espeak_ng_ERROR_CONTEXT context = nullptr;
  const espeak_ng_STATUS status = espeak.initialize(&context);
  espeak.clearErrorContext(&context);
  if (status != ENS_OK || espeak.initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK)
    return kSpeechNoVoiceData;
  *rate = espeak.sampleRate();
  if (*rate <= 0) return kSpeechNoVoiceData;
  if (!DictionariesSound(folder + L"\\espeak-ng-data")) return kSpeechDamagedDictionary;
  espeak.setSynthCallback(CollectSamples);
  if (!espeak.SelectVoice(kEnglishVoice)) return kSpeechNoEnglishVoice;
  if (!espeak.SelectVoice(kTamilVoice)) return kSpeechNoTamilVoice;
  if (!Synthesise(espeak, kEnglishVoice, SpokenEnglish(english), *rate) ||
      !Synthesise(espeak, kTamilVoice, tamil, *rate))
    return gTooLong ? kSpeechTooLong : kSpeechSynthesisFailed;
  return kSpeechSpoke;
}

// One device, opened for this sound and closed after it: its completion is its own
// event, set for this device's header alone.
DWORD PlayToEnd(const std::vector<std::int16_t>& samples, int rate) {
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (done == nullptr) return kSpeechNoSoundDevice;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT) !=
      MMSYSERR_NOERROR) {
    CloseHandle(done);
    return kSpeechNoSoundDevice;
  }
  WAVEHDR header{};
  header.lpData = reinterpret_cast<LPSTR>(const_cast<std::int16_t*>(samples.data()));
  header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof samples[0]);
  DWORD result = kSpeechSpoke;
  if (waveOutPrepareHeader(device, &header, sizeof header) != MMSYSERR_NOERROR ||
      waveOutWrite(device, &header, sizeof header) != MMSYSERR_NOERROR) {
    result = kSpeechDeviceWouldNotPlay;
  } else {
    // The event is set at the open and at each block's end: done when the header says so.
    const ULONGLONG length = static_cast<ULONGLONG>(samples.size()) * 1000 / static_cast<ULONGLONG>(rate);
    const ULONGLONG until = GetTickCount64() + length + kMostExtraMilliseconds;
    while ((header.dwFlags & WHDR_DONE) == 0) {
      const ULONGLONG now = GetTickCount64();
      if (now >= until) break;
      WaitForSingleObject(done, static_cast<DWORD>(until - now));
    }
  }
  waveOutReset(device);
  if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device, &header, sizeof header);
  waveOutClose(device);
  CloseHandle(done);
  return result;
}

}  // namespace

int RunSpeechWorker() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(EndOnException);
  std::string flag, english, tamil;
  if (!ParseSpeechRequest(ReadInput(), &flag, &english, &tamil)) return static_cast<int>(kSpeechBadRequest);
  gSynthesised = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE watchdog = gSynthesised == nullptr ? nullptr : CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
  if (watchdog == nullptr) return static_cast<int>(kSpeechSynthesisFailed);
  int rate = 0;
  const DWORD synthesised = SynthesiseRow(english, tamil, &rate);
  SetEvent(gSynthesised);
  WaitForSingleObject(watchdog, INFINITE);
  CloseHandle(watchdog);
  if (synthesised != kSpeechSpoke) return static_cast<int>(synthesised);
  return static_cast<int>(PlayToEnd(gSamples, rate));
}

}  // namespace j3
