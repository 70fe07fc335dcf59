// How the Windows speech worker (speech/windows/speech_worker.cpp)
// tells the tutor how a row went: by its exit code alone, since a GUI program has no
// standard error to read and a worker that crashed writes nothing. The tutor says it
// in a message box.
#pragma once

#include <windows.h>

#include <string>

namespace j3 {

enum SpeechExit : DWORD {
  kSpeechSpoke = 0,
  kSpeechBadRequest = 3,
  kSpeechNoLibrary = 10,
  kSpeechLibraryFor32Bit,
  kSpeechLibraryFor64Bit,
  kSpeechLibraryForOtherMachine,
  kSpeechLibraryIncomplete,
  kSpeechFolderUnnamed,
  kSpeechNoVoiceData,
  kSpeechNoEnglishVoice,
  kSpeechNoTamilVoice,
  kSpeechDamagedDictionary,
  kSpeechSynthesisFailed,
  kSpeechTimedOut,
  kSpeechTooLong,
  kSpeechNoSoundDevice,
  kSpeechDeviceWouldNotPlay,
  // Set by the tutor when it ends a worker for a new row or a closed window.
  kSpeechStopped = 99,
};

// espeak-ng's two short sentences take it a few tens of milliseconds; data that makes it
// take seconds is damaged. The memory is the worker's whole, the voices loaded.
inline constexpr DWORD kSynthesisMilliseconds = 4000;
inline constexpr SIZE_T kWorkerMemory = SIZE_T{768} << 20;

// The sentence after "The tutor cannot read rows aloud: ", for a worker's exit code;
// folder is the program's, named where it is the cause.
std::wstring SpeechFailure(DWORD code, const std::wstring& folder);

}  // namespace j3
