/*
 * Two environment variables, read afresh on each call, pick the program and the platform; the font
 * and window class follow from the platform, and anything but exactly "windows" means Linux.
 */
#include "tests/e2e/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "tests/tutor/system_font.h"

std::string ProgramUnderTest() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

Platform PlatformUnderTest() {
  const char* platform = std::getenv("J3_TENSE_PLATFORM");
  return platform != nullptr && std::string_view(platform) == "windows" ? Platform::Windows : Platform::Linux;
}

const j3::DialogFont& LabelFont() {
  if (PlatformUnderTest() == Platform::Linux) return j3::TheDialogFont();
  // Static, so the returned reference outlives the call; a failed load is kept too, and each later
  // call reports it again.
  static const std::optional<j3::DialogFont> system = ReadWindowsBitmapFont(kWineDialogFontFile, 8);
  if (!system) {
    ADD_FAILURE() << "no 8-point face in " << kWineDialogFontFile << " (fonts-wine)";
    return j3::TheDialogFont();
  }
  return *system;
}

std::string ExpectedWindowClass() { return PlatformUnderTest() == Platform::Windows ? "j3-tense.exe" : "j3-tense"; }
