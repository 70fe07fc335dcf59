// The windows on a screen of more pixels per inch: at 2x and 3x every window is n
// times its size, every picture is the art set's own picture at n times its place, and
// every sentence is drawn in the dialog font of that set; between sets (1.5x) the
// next set up is filtered down, and nothing is a 1x pixel repeated.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"
#include "display/memory/memory_display.h"
#include "resources/dialogs/dialogs.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/main_window.h"
#include "win32/dialog_font.h"

using namespace j3;

namespace {

constexpr int kTamilFirstBitmap = 1;
constexpr int kTenseLabelFirstBitmap = 54;
constexpr int kFrameFirstBitmap = 69;
constexpr int kPassiveFirstBitmap = 71;
constexpr int kMenuFirstBitmap = 86;
constexpr int kLogoFirstBitmap = 94;
constexpr int kAboutFirstBitmap = 95;

// A label showing text in dark red from its left edge, in the font of set n, on the face.
Picture ExpectedLabel(SIZE size, std::string_view text, int n) {
  const DialogFont& font = DialogFontForSet(n);
  Picture label{size.cx * n, size.cy * n,
                std::vector<std::uint32_t>(static_cast<std::size_t>(size.cx * size.cy * n * n), kFace)};
  int pen = 0;
  for (char c : text) {
    const DialogFont::Glyph& g = font.glyph(c);
    for (int y = 0; y < font.cellHeight && y < label.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (font.ink(g, x, y) && pen + x < label.width)
          label.pixels[static_cast<std::size_t>(y * label.width + pen + x)] = kDarkRed;
    pen += g.advance;
  }
  return label;
}

class AtScale : public ::testing::TestWithParam<int> {
 protected:
  int n = GetParam();
  UiSession session{RunProgram, static_cast<double>(GetParam())};

  void ExpectControl(HWND window, int id, int firstBitmap, std::span<const PicturePlacement> placements,
                     const std::string& what, std::uint32_t mask = 0xFFFFFF, std::uint32_t ground = kFace) {
    HWND control = GetDlgItem(window, id);
    ASSERT_NE(control, nullptr) << what;
    const SIZE size = ClientSize(control);
    EXPECT_EQ(Difference(ExpectedControl(size.cx, size.cy, firstBitmap, placements, mask, ground, n),
                         PresentedControl(session, control)),
              "")
        << what << " at " << n << "x";
  }

  void ExpectRows(HWND window, int tense, bool active) {
    for (int r = 0; r < 7; ++r) {
      const std::string what =
          (active ? "active tense " : "passive tense ") + std::to_string(tense) + ", row " + std::to_string(r);
      HWND label = GetDlgItem(window, IDC_FIRST_ROW_LABEL + r);
      std::string text;
      if (active) {
        const ActiveRow row = BuildActiveRow(tense, r);
        text = row.text.view();
        ExpectControl(window, IDC_FIRST_ROW_PICTURE + r, kTamilFirstBitmap, LayoutActiveRowPicture(row.pictures), what);
      } else {
        const PassiveRow row = BuildPassiveRow(tense, r);
        text = row.text.view();
        ExpectControl(window, IDC_FIRST_ROW_PICTURE + r, kPassiveFirstBitmap, LayoutPassiveRowPicture(r, tense + 7),
                      what);
      }
      EXPECT_EQ(WindowText(label), text) << what;
      EXPECT_EQ(Difference(ExpectedLabel(ClientSize(label), text, n), PresentedControl(session, label)), "")
          << what << ": the sentence at " << n << "x";
    }
  }
};

TEST_P(AtScale, EveryWindowIsNTimesItsLayoutOnTheDisplay) {
  struct Case {
    const DialogTemplate* layout;
    int menuButton;  // 0: the menu itself
  };
  for (const Case& c : {Case{&MAINDLG, 0}, Case{&MENSDLG, IDC_ACTIVE_VOICE}, Case{&PASSDLG, IDC_PASSIVE_VOICE},
                        Case{&ABTDLG, IDC_ABOUT}}) {
    HWND window = c.menuButton == 0 ? MainWindow : OpenFromMenu(session, c.menuButton);
    ASSERT_NE(window, nullptr);
    const SIZE client = ClientSize(window);
    DisplayWindow* shown = session.displayWindow(window);
    EXPECT_EQ(session.display().width(shown), n * (client.cx + 6)) << c.layout->name;
    EXPECT_EQ(session.display().height(shown), n * (client.cy + 6)) << c.layout->name;
    if (c.menuButton != 0) session.closeRequest(window);
  }
}

TEST_P(AtScale, TheMenuShowsTheSetsPictures) {
  for (int k = 0; k < 4; ++k) {
    const PicturePlacement face{2 * k, 0};
    ExpectControl(MainWindow, IDC_ACTIVE_VOICE + k, kMenuFirstBitmap, {&face, 1}, "menu button " + std::to_string(k));
  }
  const PicturePlacement logo{0, 0}, close{0, 0}, minimise{1, 0};
  // The grey frame lies over the logo's columns 0 and 176 and its row 100, n pixels each.
  HWND logoControl = GetDlgItem(MainWindow, IDC_LOGO);
  const SIZE size = ClientSize(logoControl);
  Picture expected = ExpectedControl(size.cx, size.cy, kLogoFirstBitmap, {&logo, 1}, 0xFFFFFF, kFace, n);
  constexpr std::uint32_t kFrameGrey = 0xA0A0A0;
  for (int y = 0; y < 101 * n; ++y)
    for (int d = 0; d < n; ++d) {
      expected.pixels[static_cast<std::size_t>(y * expected.width + d)] = kFrameGrey;
      expected.pixels[static_cast<std::size_t>(y * expected.width + 176 * n + d)] = kFrameGrey;
    }
  for (int x = 0; x < 177 * n; ++x)
    for (int d = 0; d < n; ++d)
      expected.pixels[static_cast<std::size_t>((100 * n + d) * expected.width + x)] = kFrameGrey;
  EXPECT_EQ(Difference(expected, PresentedControl(session, logoControl)), "") << "logo at " << n << "x";
  ExpectControl(MainWindow, IDC_MENU_CLOSE, kFrameFirstBitmap, {&close, 1}, "close face", 0x000000, kTitleGreen);
  ExpectControl(MainWindow, IDC_MENU_MINIMISE, kFrameFirstBitmap, {&minimise, 1}, "minimise face", 0x000000,
                kTitleGreen);
  // Lit under the pointer, the lit face over the normal one.
  session.moveToControl(MainWindow, IDC_PASSIVE_VOICE);
  const PicturePlacement both[] = {{2, 0}, {3, 0}};
  ExpectControl(MainWindow, IDC_PASSIVE_VOICE, kMenuFirstBitmap, both, "Passive Voice lit");
}

// A click at the scale lands on the control it lands on at 1x, and every tense of
// both voices fills its seven rows: the pictures of the set and the sentences in its font.
TEST_P(AtScale, EveryTenseOfBothVoicesShowsItsRowsDrawnAtTheScale) {
  HWND active = OpenFromMenu(session, IDC_ACTIVE_VOICE);
  ASSERT_NE(active, nullptr);
  for (int t = 0; t < 12; ++t) {
    session.clickControl(active, IDC_FIRST_TENSE + t);
    ExpectRows(active, t, true);
    TenseLabelLayout face = LayoutTenseLabel(t, 0);
    const TenseLabelLayout lit = LayoutTenseLabel(t, 1);
    std::vector<PicturePlacement> faces(face.begin(), face.end());
    faces.insert(faces.end(), lit.begin(), lit.end());
    ExpectControl(active, IDC_FIRST_TENSE + t, kTenseLabelFirstBitmap, faces,
                  "tense button " + std::to_string(t) + " lit");
  }
  session.closeRequest(active);
  HWND passive = OpenFromMenu(session, IDC_PASSIVE_VOICE);
  ASSERT_NE(passive, nullptr);
  for (int t = 0; t < 12; ++t) {
    if (!HasPassiveForm(t)) continue;
    session.clickControl(passive, IDC_FIRST_TENSE + t);
    ExpectRows(passive, PassiveButtonMap(t), false);
  }
  session.closeRequest(passive);
}

TEST_P(AtScale, AboutShowsTheSetsPictures) {
  HWND about = OpenFromMenu(session, IDC_ABOUT);
  ASSERT_NE(about, nullptr);
  const PicturePlacement name{0, 0}, first{1, 0}, second{2, 0}, ok{3, 0};
  ExpectControl(about, IDC_ABOUT_NAME, kAboutFirstBitmap, {&name, 1}, "maker");
  ExpectControl(about, IDC_ABOUT_FIRST_LINE, kAboutFirstBitmap, {&first, 1}, "first half of the line");
  ExpectControl(about, IDC_ABOUT_SECOND_LINE, kAboutFirstBitmap, {&second, 1}, "second half of the line");
  ExpectControl(about, IDC_ABOUT_OK, kAboutFirstBitmap, {&ok, 1}, "OK");
  session.closeRequest(about);
}

// The hand over a button is the set's own cursor, its hot spot n times as far in.
TEST_P(AtScale, TheHandIsTheSetsCursor) {
  session.moveToControl(MainWindow, IDC_ACTIVE_VOICE);
  const MemoryDisplay::CursorImage* hand = session.display().cursorImage(session.display().currentCursor());
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->width, 32 * n);
  EXPECT_EQ(hand->height, 32 * n);
  EXPECT_EQ(hand->hotX, 4 * n);
  EXPECT_EQ(hand->hotY, 8 * n);
}

INSTANTIATE_TEST_SUITE_P(Sets, AtScale, ::testing::Values(2, 3),
                         [](const auto& param) { return std::to_string(param.param) + "x"; });

// Between sets: 1.5x draws the 2x set filtered down. Windows are their layout times
// 1.5; the pictures' edges are blended (colours no 16-colour picture holds), and no
// picture is a 1x one repeated: the 2 x 2 blocks of the rows' Tamil are not all of one colour.
TEST(BetweenSets, OneAndAHalfTimesDrawsTheNextSetUpFilteredDown) {
  UiSession session{RunProgram, 1.5};
  HWND active = OpenFromMenu(session, IDC_ACTIVE_VOICE);
  ASSERT_NE(active, nullptr);
  const SIZE client = ClientSize(active);
  DisplayWindow* shown = session.displayWindow(active);
  EXPECT_EQ(session.display().width(shown), static_cast<int>(std::floor((client.cx + 6) * 1.5 + 0.5)));
  session.clickControl(active, IDC_SIMPLE_PRESENT);
  EXPECT_EQ(WindowText(GetDlgItem(active, IDC_FIRST_ROW_LABEL)), BuildActiveRow(0, 0).text.view());
  const Picture row = PresentedControl(session, GetDlgItem(active, IDC_FIRST_ROW_PICTURE));
  std::set<std::uint32_t> colours(row.pixels.begin(), row.pixels.end());
  EXPECT_GT(colours.size(), 4u) << "the Tamil's edges are blended from the 2x set";
  int blocks = 0, uniform = 0;
  for (int y = 0; y + 1 < row.height; y += 2)
    for (int x = 0; x + 1 < row.width; x += 2) {
      const std::uint32_t c = row.at(x, y);
      if (c == kFace && row.at(x + 1, y + 1) == kFace) continue;
      ++blocks;
      uniform += row.at(x + 1, y) == c && row.at(x, y + 1) == c && row.at(x + 1, y + 1) == c;
    }
  ASSERT_GT(blocks, 0) << "no Tamil drawn";
  EXPECT_LT(uniform * 2, blocks) << uniform << " of " << blocks << " inked 2 x 2 blocks are one colour";
  const Picture label = PresentedControl(session, GetDlgItem(active, IDC_FIRST_ROW_LABEL));
  int ink = 0;
  for (std::uint32_t p : label.pixels) ink += p != kFace;
  EXPECT_GT(ink, 0) << "the sentence is drawn";
  session.closeRequest(active);
}

// What the memory display presents of a top-level window, frame included.
Picture PresentedWindow(UiSession& session, HWND topLevel) {
  const Framebuffer shown = session.display().presented(session.displayWindow(topLevel));
  Picture picture{shown.width, shown.height, {}};
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) picture.pixels.push_back(shown.pixels[y * shown.pitch + x] & 0xFFFFFF);
  return picture;
}

constexpr int kRescaledTense = 3;

// The menu and a tense window, its rows filled, and the hand over a row, as drawn by
// a session at scale (one session at a time: they share the windowing layer).
struct DrawnAt {
  Picture menu, tense;
  MemoryDisplay::CursorImage hand;
};

void ShowTenseAndHand(UiSession& session, HWND tense, DrawnAt* drawn) {
  session.moveToControl(tense, IDC_FIRST_ROW_PICTURE);
  drawn->menu = PresentedWindow(session, MainWindow);
  drawn->tense = PresentedWindow(session, tense);
  const MemoryDisplay::CursorImage* hand = session.display().cursorImage(session.display().currentCursor());
  if (hand != nullptr) drawn->hand = *hand;
}

DrawnAt OpenedAt(double scale) {
  UiSession session{RunProgram, scale};
  DrawnAt drawn;
  HWND tense = OpenFromMenu(session, IDC_ACTIVE_VOICE);
  if (tense == nullptr) return drawn;
  session.clickControl(tense, IDC_FIRST_TENSE + kRescaledTense);
  // Drawn whole, as after a change of scale: the lit face over the cleared button, not
  // over the normal one (between sets their blended edges differ).
  session.expose(MainWindow);
  session.expose(tense);
  ShowTenseAndHand(session, tense, &drawn);
  session.closeRequest(tense);
  return drawn;
}

// The screen's density changes with the menu and a tense window open (a window moved
// to another screen, the desktop's scale changed): both are drawn again at the new
// scale, pixel for pixel as when opened at it, the same windows with the same focus
// and rows, and the hand is made again at the scale.
TEST(ChangedScale, OpenWindowsAreDrawnAgainAtTheNewScaleKeepingFocusAndRows) {
  const double scales[] = {1.5, 2, 1.25, 3, 1};
  std::vector<DrawnAt> expected;
  for (double scale : scales) expected.push_back(OpenedAt(scale));
  UiSession session{RunProgram};
  HWND active = OpenFromMenu(session, IDC_ACTIVE_VOICE);
  ASSERT_NE(active, nullptr);
  session.clickControl(active, IDC_FIRST_TENSE + kRescaledTense);
  HWND focus = GetFocus();
  ASSERT_NE(focus, nullptr);
  for (std::size_t i = 0; i < std::size(scales); ++i) {
    const double scale = scales[i];
    session.rescale(scale);
    const std::string at = " at " + std::to_string(scale) + "x";
    ASSERT_NE(session.displayWindow(active), nullptr) << "the tense window closed" << at;
    EXPECT_EQ(GetFocus(), focus) << at;
    for (int r = 0; r < 7; ++r)
      EXPECT_EQ(WindowText(GetDlgItem(active, IDC_FIRST_ROW_LABEL + r)), BuildActiveRow(kRescaledTense, r).text.view())
          << at;
    for (HWND window : {MainWindow, active}) {
      const SIZE client = ClientSize(window);
      DisplayWindow* shown = session.displayWindow(window);
      EXPECT_EQ(session.display().width(shown), static_cast<int>(std::floor((client.cx + 6) * scale + 0.5))) << at;
      EXPECT_EQ(session.display().height(shown), static_cast<int>(std::floor((client.cy + 6) * scale + 0.5))) << at;
    }
    DrawnAt drawn;
    ShowTenseAndHand(session, active, &drawn);
    EXPECT_EQ(Difference(expected[i].menu, drawn.menu), "") << "the menu" << at;
    EXPECT_EQ(Difference(expected[i].tense, drawn.tense), "") << "the tense window" << at;
    EXPECT_EQ(drawn.hand.width, static_cast<int>(std::ceil(32 * scale))) << at;
    EXPECT_EQ(drawn.hand.width, expected[i].hand.width) << at;
    EXPECT_EQ(drawn.hand.hotX, expected[i].hand.hotX) << at;
    EXPECT_EQ(drawn.hand.argb, expected[i].hand.argb) << at;
  }
  session.closeRequest(active);
}

}  // namespace
