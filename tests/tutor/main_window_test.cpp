// The main menu, driven like a person would on the memory display.
#include "tutor/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "display/memory/memory_display.h"
#include "pictures/picture_catalog.h"
#include "resources/dialogs/resource.h"
#include "resources/program_module.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/hover_buttons.h"
#include "win32/cursor.h"
#include "win32/program_icon.h"

using namespace j3;

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  UiSession session{RunProgram};

  HWND Item(int id) { return GetDlgItem(MainWindow, id); }
  // Which menu buttons are lit, as "0100" for 101..104.
  std::string LitButtons() {
    std::string lit;
    for (const HoverButton& b : MenuButtons) lit += b.HoverFlag == 1 ? '1' : (b.HoverFlag == 0 ? '0' : '?');
    return lit;
  }
};

TEST_F(MainWindowTest, StartsWithTitleAndNoButtonLit) {
  ASSERT_TRUE(session.running());
  ASSERT_NE(MainWindow, nullptr);
  EXPECT_EQ(WindowText(MainWindow), "J3-Tense");
  EXPECT_EQ(LitButtons(), "0000");
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(ImageList_GetImageCount(TamilWordStrip), 53);
  EXPECT_EQ(ImageList_GetImageCount(PassiveWordStrip), 15);
  EXPECT_EQ(ImageList_GetImageCount(TenseLabelStrip), 15);
}

TEST_F(MainWindowTest, PointerLightsTheButtonUnderItAndDarkensTheOneBefore) {
  session.moveToControl(MainWindow, IDC_ACTIVE_VOICE);
  EXPECT_EQ(LitButtons(), "1000");
  EXPECT_EQ(GetFocus(), Item(IDC_ACTIVE_VOICE));
  EXPECT_EQ(GetCursor(), HandCursor);

  session.moveToControl(MainWindow, IDC_ABOUT);
  EXPECT_EQ(LitButtons(), "0001");
  EXPECT_EQ(GetFocus(), Item(IDC_ABOUT));
  // Losing the focus does not touch the cursor in the menu: the hand stays.
  EXPECT_EQ(GetCursor(), HandCursor);
}

TEST_F(MainWindowTest, PointerOverAnythingButAButtonDarkensIt) {
  struct Place {
    const char* what;
    int x, y;
  };
  const Place places[] = {
      {"background", 140, 100}, {"title strip", 20, 5}, {"grey frame", 200, 38}, {"etched frame", 1, 60}};
  for (const Place& place : places) {
    session.moveToControl(MainWindow, IDC_PASSIVE_VOICE);
    ASSERT_EQ(LitButtons(), "0100") << place.what;
    session.moveTo(MainWindow, place.x, place.y);
    EXPECT_EQ(LitButtons(), "0000") << place.what;
    EXPECT_EQ(GetFocus(), nullptr) << place.what;
    session.key(DisplayKey::Tab);  // the keyboard stays with the window
    EXPECT_EQ(LitButtons(), "1000") << place.what << ", then Tab";
  }
}

TEST_F(MainWindowTest, PointerLeavingOverTheFrameKeepsTheLitButtonLit) {
  // The drawn frame is not client area: the pointer crossing it on its way out of
  // the window reaches no window, so the menu does not take the focus.
  const SIZE client = ClientSize(MainWindow);
  struct Place {
    const char* what;
    int x, y;
  };
  const Place places[] = {{"left frame", -1, 60},
                          {"top-left corner", -3, -3},
                          {"right frame", client.cx + 1, 60},
                          {"bottom frame", 100, client.cy + 2}};
  for (const Place& place : places) {
    session.moveToControl(MainWindow, IDC_PASSIVE_VOICE);
    ASSERT_EQ(LitButtons(), "0100") << place.what;
    session.moveTo(MainWindow, place.x, place.y);
    EXPECT_EQ(LitButtons(), "0100") << place.what;
    EXPECT_EQ(GetFocus(), Item(IDC_PASSIVE_VOICE)) << place.what;
  }
}

TEST_F(MainWindowTest, PointerOverTheMenuOfAnInactiveTutorLightsWithoutTakingTheKeyboard) {
  session.deactivate(MainWindow);  // another program is in front
  ASSERT_EQ(session.display().activeWindow(), nullptr);
  session.moveToControl(MainWindow, IDC_PASSIVE_VOICE);
  EXPECT_EQ(LitButtons(), "0100");
  EXPECT_EQ(GetFocus(), Item(IDC_PASSIVE_VOICE));
  // Not raised, so the window system keeps the keyboard where the user is typing.
  EXPECT_EQ(session.display().activeWindow(), nullptr);
}

TEST_F(MainWindowTest, TabMovesTheLitFace) {
  session.key(DisplayKey::Tab);
  EXPECT_EQ(LitButtons(), "1000");
  session.key(DisplayKey::Tab);
  EXPECT_EQ(LitButtons(), "0100");
  session.key(DisplayKey::Tab, true);
  EXPECT_EQ(LitButtons(), "1000");
}

TEST_F(MainWindowTest, LogoClickOnlyTakesTheFocus) {
  session.moveToControl(MainWindow, IDC_MENU_EXIT);
  ASSERT_EQ(LitButtons(), "0010");
  session.clickControl(MainWindow, IDC_LOGO);
  EXPECT_TRUE(session.running());
  EXPECT_EQ(GetFocus(), Item(IDC_LOGO));
  EXPECT_EQ(LitButtons(), "0000");
  EXPECT_EQ(GetActiveWindow(), MainWindow);
}

TEST_F(MainWindowTest, EnterAndEscapeDoNothing) {
  session.key(DisplayKey::Escape);
  session.key(DisplayKey::Enter);
  EXPECT_TRUE(session.running());
  EXPECT_EQ(GetActiveWindow(), MainWindow);
}

TEST_F(MainWindowTest, MinimiseFaceOnlyMinimises) {
  session.clickControl(MainWindow, IDC_MENU_MINIMISE);
  EXPECT_TRUE(session.running());
  EXPECT_TRUE(IsIconic(MainWindow));
}

struct EndCase {
  const char* how;  // also the test's name
  int control;      // 0: the window system's close
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.how; }

class MainWindowEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(MainWindowEndTest, EndsTheRunWithZero) {
  UiSession session{RunProgram};
  if (GetParam().control != 0)
    session.clickControl(MainWindow, GetParam().control);
  else
    session.closeRequest(MainWindow);
  EXPECT_FALSE(session.running()) << GetParam().how;
  EXPECT_EQ(session.exitCode(), 0) << GetParam().how;
}

INSTANTIATE_TEST_SUITE_P(Ways, MainWindowEndTest,
                         ::testing::Values(EndCase{"Exit", IDC_MENU_EXIT}, EndCase{"CloseFace", IDC_MENU_CLOSE},
                                           EndCase{"WindowSystemClose", 0}),
                         [](const auto& c) { return std::string(c.param.how); });

// Another program destroys the menu, perhaps while a window is open over it. One run
// per test: the picture catalog of a run lasts until the process ends.
struct DestroyedCase {
  const char* name;
  int openFirst;  // menu button of a window open over the menu, or 0
};

class MainWindowDestroyed : public ::testing::TestWithParam<DestroyedCase> {};

TEST_P(MainWindowDestroyed, ByAnotherProgramItEndsTheRunWithZero) {
  UiSession session{RunProgram};
  if (GetParam().openFirst != 0) {
    session.clickControl(MainWindow, GetParam().openFirst);
    ASSERT_NE(session.activeWindow(), MainWindow);
  }
  session.destroyFromOutside(MainWindow);
  EXPECT_FALSE(session.running());
  EXPECT_EQ(session.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, MainWindowDestroyed,
                         ::testing::Values(DestroyedCase{"Alone", 0}, DestroyedCase{"UnderAbout", IDC_ABOUT},
                                           DestroyedCase{"UnderTheActiveVoice", IDC_ACTIVE_VOICE}),
                         [](const auto& c) { return std::string(c.param.name); });

class WindowOverTheMenuDestroyed : public ::testing::TestWithParam<DestroyedCase> {};

TEST_P(WindowOverTheMenuDestroyed, ByAnotherProgramItLeadsBackToTheMenu) {
  UiSession session{RunProgram};
  session.clickControl(MainWindow, GetParam().openFirst);
  HWND opened = session.activeWindow();
  ASSERT_NE(opened, MainWindow);
  session.destroyFromOutside(opened);
  EXPECT_TRUE(session.running());
  EXPECT_EQ(session.activeWindow(), MainWindow);
  EXPECT_EQ(session.display().windows().size(), 1u);
  session.clickControl(MainWindow, IDC_MENU_EXIT);
  EXPECT_EQ(session.exitCode(), 0) << "the menu still takes clicks";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowOverTheMenuDestroyed,
                         ::testing::Values(DestroyedCase{"ActiveVoice", IDC_ACTIVE_VOICE},
                                           DestroyedCase{"PassiveVoice", IDC_PASSIVE_VOICE},
                                           DestroyedCase{"About", IDC_ABOUT}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(MainWindowNotCreated, TheProgramSaysSoAndEndsWithOne) {
  ::testing::internal::CaptureStderr();
  UiSession session{[] {
    dynamic_cast<MemoryDisplay&>(*GetDisplay()).refuseWindows(true);
    return RunProgram();
  }};
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(session.running());
  EXPECT_EQ(session.exitCode(), 1);
  EXPECT_EQ(error, "j3-tense: cannot create the main window\n");
}

TEST_F(MainWindowTest, PicturesStandWhereTheTemplatePutsThem) {
  // Menu faces, the logo and the frame faces, each at its control's top-left.
  struct Face {
    int id, firstBitmap, picture;
  };
  const Face faces[] = {{IDC_ACTIVE_VOICE, 86, 0}, {IDC_PASSIVE_VOICE, 86, 2}, {IDC_MENU_EXIT, 86, 4},
                        {IDC_ABOUT, 86, 6},        {IDC_LOGO, 94, 0},          {IDC_MENU_CLOSE, 69, 0},
                        {IDC_MENU_MINIMISE, 69, 1}};
  for (const Face& face : faces) {
    const SIZE size = ClientSize(Item(face.id));
    const PicturePlacement placement{face.picture, 0};
    const bool frameFace = face.firstBitmap == 69;
    Picture expected = frameFace ? ExpectedControl(size.cx, size.cy, 69, {&placement, 1}, 0x000000, kTitleGreen)
                                 : ExpectedControl(size.cx, size.cy, face.firstBitmap, {&placement, 1});
    if (face.id == IDC_LOGO) {
      // The grey frame comes after the logo in the template, so its lines lie over it:
      // the frame spans logo columns 0..176 and rows up to 100.
      constexpr std::uint32_t kFrameGrey = 0xA0A0A0;
      for (int y = 0; y <= 100; ++y) expected.pixels[static_cast<std::size_t>(y * size.cx)] = kFrameGrey;
      for (int y = 0; y <= 100; ++y) expected.pixels[static_cast<std::size_t>(y * size.cx + 176)] = kFrameGrey;
      for (int x = 0; x <= 176; ++x) expected.pixels[static_cast<std::size_t>(100 * size.cx + x)] = kFrameGrey;
    }
    EXPECT_EQ(Difference(expected, PresentedControl(session, Item(face.id))), "") << "control " << face.id;
  }
  // The title strip: dark green across the top, under the frame faces.
  EXPECT_EQ(session.pixel(MainWindow, 10, 5), 0x008000u);
  EXPECT_EQ(session.pixel(MainWindow, 300, 19), 0x008000u);
  EXPECT_EQ(session.pixel(MainWindow, 10, 20), kFace);
  // Lit face: drawn over the normal face, so compare with both placements.
  session.moveToControl(MainWindow, IDC_ACTIVE_VOICE);
  const SIZE size = ClientSize(Item(IDC_ACTIVE_VOICE));
  const PicturePlacement both[] = {{0, 0}, {1, 0}};
  EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, 86, both), PresentedControl(session, Item(IDC_ACTIVE_VOICE))),
            "");
  SavePngIfAsked(session, MainWindow, "main_window.png");
}

}  // namespace

namespace {

TEST(ProgramIcon, EveryWindowShowsTheTrophyInTheTaskBar) {
  EXPECT_EQ(LoadIconA(ProgramInstance(), MAKEINTRESOURCEA(999)), nullptr);
  HICON trophy = LoadIconA(ProgramInstance(), MAKEINTRESOURCEA(272));
  ASSERT_NE(trophy, nullptr);
  SetProgramIcon(trophy);
  UiSession session{RunProgram};
  session.clickControl(MainWindow, IDC_ACTIVE_VOICE);  // a tense window over the menu
  const auto windows = session.display().windows();
  ASSERT_EQ(windows.size(), 2u);
  for (DisplayWindow* window : windows) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> icon = session.display().icon(window, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    // A red cup on a transparent ground.
    const auto red = std::count(icon.begin(), icon.end(), 0xFFFF0000u);
    const auto clear = std::count_if(icon.begin(), icon.end(), [](std::uint32_t p) { return (p >> 24) == 0; });
    EXPECT_GT(red, 100);
    EXPECT_GT(clear, 100);
  }
  SetProgramIcon(nullptr);
}

}  // namespace

// The display lost under an open tense window: both windows close, the platform says
// so once, and the entry point returns 1 to whoever opened the display.
TEST(MainWindowDisplayLost, EveryWindowClosesAndTheProgramEndsWithOne) {
  UiSession session{RunProgram};
  OpenFromMenu(session, IDC_ACTIVE_VOICE);
  ASSERT_EQ(session.display().windows().size(), 2u);
  ::testing::internal::CaptureStderr();
  session.display().queueEvent({DisplayEvent::Type::DisplayLost, nullptr});
  session.key(DisplayKey::Other);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "j3-tense: the display was lost\n");
  EXPECT_FALSE(session.running());
  EXPECT_EQ(session.exitCode(), 1);
  EXPECT_TRUE(session.display().windows().empty());
}
