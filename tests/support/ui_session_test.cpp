// The test session: it waits for the program to settle after every input, maps
// client points to the screen and back, and ends a program still running.
#include "tests/support/ui_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/memory/memory_display.h"
#include "tests/support/bmp_file.h"
#include "win32/dialog_template.h"
#include "win32/module.h"

using namespace j3;

namespace {

// ---- a module with one small dialog -----------------------------------------

constexpr int kPictureId = 300;
constexpr int kPictureW = 8, kPictureH = 4;
// Standard colours by index: 9 red, 10 lime, 12 blue, 0 black.
constexpr std::array<std::uint32_t, 16> kStandard = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// Red top row, lime left half, blue right half, black where the right half meets the bottom row
// (12 - 12 = 0). Thus (5, 1) gives 12, (5, 3) gives 0 and (1, 3) stays 10. The halves differ both
// ways, so a flipped or mirrored picture fails.
constexpr int PictureIndex(int x, int y) { return y == 0 ? 9 : (x < kPictureW / 2 ? 10 : 12 - (y == 3) * 12); }

const test_bmp::Bytes kPictureFile =
    test_bmp::MakeBmp(kPictureW, kPictureH, 4, {kStandard.begin(), kStandard.end()},
                      [](int x, int y) { return static_cast<std::uint32_t>(PictureIndex(x, y)); });
// Points into kPictureFile, which must therefore be defined above it and stay unchanged.
const EmbeddedFile kBitmaps[] = {{kPictureId, kPictureFile.data(), kPictureFile.size()}};

// Owner-drawn buttons send BN_DOUBLECLICKED without BS_NOTIFY, which the double-click test relies
// on.
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
const DialogItemTemplate kItems[] = {
    {kButton, 0, 10, 10, 30, 14, 10, "BUTTON", "One", 0},
    {kButton, 0, 50, 10, 30, 14, 11, "BUTTON", "Two", 0},
    {WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 10, 35, 20, 10, 20, "STATIC", nullptr, kPictureId},
};
const DialogTemplate kDialog = {
    "SESSION", WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT | DS_CENTER, 0, 0, 0, 100, 60, "MS Sans Serif", 8,
    kItems};
const DialogTemplate* const kDialogs[] = {&kDialog};
const Module kModule = {kDialogs, kBitmaps, {}, {}};

// What the dialog saw, read by the test while the program waits.
HWND gDialog = nullptr;
// One entry per WM_COMMAND, id/notification, with a blank between entries: a click on One leaves
// "10/0". The program's thread writes it and the test reads it; taking turns makes a lock
// unnecessary.
std::string gCommands;
bool gReturned = false;

INT_PTR CALLBACK SessionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    // FALSE tells the dialog manager not to set the default focus.
    case WM_INITDIALOG: gDialog = dialog; return FALSE;
    // Claims the drawing as done without painting, so the tests take no pixels from the buttons.
    case WM_DRAWITEM: return TRUE;
    // 7 differs from IDCANCEL, so the exit code tells a close request from Escape, which comes as
    // a WM_COMMAND.
    case WM_CLOSE: EndDialog(dialog, 7); return TRUE;
    case WM_COMMAND:
      gCommands.append(gCommands.empty() ? "" : " ").append(std::to_string(LOWORD(wParam)));
      gCommands.append("/").append(std::to_string(HIWORD(wParam)));
      if (LOWORD(wParam) == 11) EndDialog(dialog, 42);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default: return FALSE;
  }
}

int RunSessionDialog() {
  const INT_PTR result = DialogBoxParamA(&kModule, "SESSION", nullptr, SessionDialogProc, 0);
  // Reached only once DialogBoxParamA has returned, which proves a regular end.
  gReturned = true;
  return static_cast<int>(result);
}

class UiSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gDialog = nullptr;
    gCommands.clear();
    gReturned = false;
  }
};

// ---- tests -------------------------------------------------------------------

TEST_F(UiSessionTest, StartsWaitingWithTheDialogActiveAndItsPixelsPresented) {
  UiSession session(RunSessionDialog);
  ASSERT_TRUE(session.running());
  ASSERT_NE(gDialog, nullptr);
  EXPECT_EQ(session.activeWindow(), gDialog);
  // Client (2, 2) lies clear of the controls, the nearest of which starts 10 dialog units in.
  EXPECT_EQ(session.pixel(gDialog, 2, 2), 0xF0F0F0u) << "the face colour, presented";

  HWND picture = GetDlgItem(gDialog, 20);
  ASSERT_NE(picture, nullptr);
  for (int y = 0; y < kPictureH; ++y)
    for (int x = 0; x < kPictureW; ++x)
      EXPECT_EQ(session.pixel(picture, x, y), kStandard[static_cast<std::size_t>(PictureIndex(x, y))])
          << "picture pixel " << x << "," << y;

  RECT rect{};
  ASSERT_TRUE(GetWindowRect(gDialog, &rect));
  // The process id keeps test processes running side by side off each other's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("j3_ui_session_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(session.savePng(gDialog, path));
  // Enough for the 8-byte signature, the chunk length and type, and the IHDR width at offset 16
  // and height at 20.
  unsigned char header[24] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  const std::size_t read = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  // Removed before the checks on its content, so a failing one leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(read, sizeof header);
  // PNG stores numbers high byte first: 0, 0, 1, 44 reads as 256 + 44 = 300.
  const auto be32 = [&header](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  EXPECT_EQ(be32(16), rect.right - rect.left) << "PNG width";
  EXPECT_EQ(be32(20), rect.bottom - rect.top) << "PNG height";
}

TEST_F(UiSessionTest, EachInputIsHandledBeforeTheCallReturns) {
  // exitCode is compared only where running is false; the 0 in the other rows is a filler.
  struct Case {
    const char* what;
    std::function<void(UiSession&)> input;
    const char* commands;
    bool running;
    int exitCode;
  };
  const Case cases[] = {
      {"click on One", [](UiSession& s) { s.clickControl(gDialog, 10); }, "10/0", true, 0},
      {"press on One, release outside it",
       [](UiSession& s) {
         s.moveToControl(gDialog, 10);
         s.press();
         s.moveTo(gDialog, 2, 2);
         s.release();
       },
       "", true, 0},
      {"click on Two", [](UiSession& s) { s.clickControl(gDialog, 11); }, "11/0", false, 42},
      {"Escape", [](UiSession& s) { s.key(DisplayKey::Escape); }, "2/0", false, IDCANCEL},
      {"close request", [](UiSession& s) { s.closeRequest(gDialog); }, "", false, 7},
  };
  for (const Case& c : cases) {
    // The fixture does this once per test, but the loop starts a session per case and needs fresh
    // globals for each.
    SetUp();
    UiSession session(RunSessionDialog);
    ASSERT_NE(gDialog, nullptr) << c.what;
    c.input(session);
    EXPECT_EQ(gCommands, c.commands) << c.what;
    EXPECT_EQ(session.running(), c.running) << c.what;
    if (!c.running) {
      EXPECT_EQ(session.exitCode(), c.exitCode) << c.what;
    }
  }
}

TEST_F(UiSessionTest, ADoubleClickArrivesAsTheSecondPressOfTwo) {
  UiSession session(RunSessionDialog);
  session.doubleClickControl(gDialog, 10);
  // The first press and release log a plain click before it, so the test searches gCommands rather
  // than comparing it whole.
  EXPECT_NE(gCommands.find("10/" + std::to_string(BN_DOUBLECLICKED)), std::string::npos)
      << "expected a double-click notification, got \"" << gCommands << "\"";
}

TEST_F(UiSessionTest, EndingTheSessionEndsTheProgramAndUninstallsTheDisplay) {
  {
    // The inner block ends the session, so the checks below it see what the destructor left.
    UiSession session(RunSessionDialog);
    ASSERT_TRUE(session.running());
    EXPECT_EQ(GetDisplay(), &session.display());
  }
  EXPECT_TRUE(gReturned) << "the dialog never returned";
  EXPECT_EQ(GetDisplay(), nullptr);
}

}  // namespace
