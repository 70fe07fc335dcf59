// Every sentence fits its label at the dialog font and the blanks painted before it
// cover it, in the font drawn for every art set (n times the label at n); every row's
// pictures fit their button, and every tense face its button, as the templates lay the
// tense windows out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/device_pixels.h"
#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"
#include "resources/dialogs/dialogs.h"
#include "tests/tutor/system_font.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/main_window.h"
#include "win32/dialog_font.h"

using namespace j3;

namespace {

constexpr int kTamilPictureWidth = 122;
constexpr int kPassivePictureWidth = 250;
// The strings of blanks the windows paint into a label before each sentence.
constexpr int kActiveBlanks = 65;
constexpr int kPassiveBlanks = 136;
// Widths of the labels 601..607 in pixels; row r is person r.
constexpr std::array<int, 7> kActiveLabelPixels = {288, 273, 251, 266, 236, 236, 266};
// The passive window's reach the right edge of their pictures (405 units), so that
// "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM" fits in every face below.
constexpr std::array<int, 7> kPassiveLabelPixels = {408, 408, 408, 408, 408, 405, 405};
constexpr std::string_view kLongestPassiveText = "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM";

int LabelPixels(const DialogTemplate& dialog, std::size_t person) {
  return (&dialog == &PASSDLG ? kPassiveLabelPixels : kActiveLabelPixels)[person];
}

// Dialog units to pixels, rounding half away from zero.
int UnitsToPixelsX(int units) { return (units * 3 + (units >= 0 ? 1 : -1)) / 2; }
int UnitsToPixelsY(int units) { return (units * 13 + (units >= 0 ? 4 : -4)) / 8; }

const DialogItemTemplate& Control(const DialogTemplate& dialog, int id) {
  auto it = std::find_if(dialog.items.begin(), dialog.items.end(), [id](const auto& c) { return c.id == id; });
  EXPECT_NE(it, dialog.items.end()) << dialog.name << " has no control " << id;
  return *it;
}

// The text fits its label, and the blanks cover as much of it as the label shows, in
// the font given, in a window shown `scale` times its size.
void ExpectFitsAndCovered(std::string_view text, int label, int blanks, const std::string& what,
                          const DialogFont& font = TheDialogFont(), int scale = 1) {
  const int width = font.textWidth(text);
  const int blankWidth = font.textWidth(std::string(static_cast<std::size_t>(blanks), ' '));
  label *= scale;
  EXPECT_LE(width, label) << what << ": \"" << text << "\" is " << width << " px, its label " << label << " px";
  EXPECT_GE(blankWidth, std::min(width, label)) << what << ": " << blanks << " blanks are " << blankWidth << " px, \""
                                                << text << "\" shows " << std::min(width, label) << " px";
}

TEST(LayoutFit, RowLabelsHaveTheirWidthsInBothTemplates) {
  for (const DialogTemplate* dialog : {&MENSDLG, &PASSDLG})
    for (std::size_t p = 0; p < 7; ++p) {
      const DialogItemTemplate& label = Control(*dialog, IDC_FIRST_ROW_LABEL + static_cast<int>(p));
      EXPECT_EQ(UnitsToPixelsX(label.cx), LabelPixels(*dialog, p))
          << dialog->name << " label " << label.id << ": " << label.cx << " units";
    }
}

TEST(LayoutFit, RowLabelsAreLaidOutAtTheirWidthsInBothWindows) {
  UiSession session{RunProgram};
  for (const int menuButton : {IDC_ACTIVE_VOICE, IDC_PASSIVE_VOICE}) {
    session.clickControl(MainWindow, menuButton);
    HWND window = session.activeWindow();
    ASSERT_NE(window, MainWindow) << "menu button " << menuButton << " opened no window";
    for (std::size_t p = 0; p < 7; ++p)
      EXPECT_EQ(ClientSize(GetDlgItem(window, IDC_FIRST_ROW_LABEL + static_cast<int>(p))).cx,
                LabelPixels(menuButton == IDC_ACTIVE_VOICE ? MENSDLG : PASSDLG, p))
          << "menu button " << menuButton << ", label " << IDC_FIRST_ROW_LABEL + p;
    session.closeRequest(window);
  }
}

TEST(LayoutFit, ActiveRowsFitTheirLabelsAndButtons) {
  for (TenseIndex t = 0; t < 12; ++t)
    for (PersonIndex p = 0; p < 7; ++p) {
      const ActiveRow row = BuildActiveRow(t, p);
      const std::string what = "tense " + std::to_string(t) + ", person " + std::to_string(p);
      for (int n = 1; n <= 4; ++n)
        ExpectFitsAndCovered(row.text.view(), UnitsToPixelsX(Control(MENSDLG, IDC_FIRST_ROW_LABEL + p).cx),
                             kActiveBlanks, what + " at " + std::to_string(n) + "x", DialogFontForSet(n), n);
      const auto placements = LayoutActiveRowPicture(row.pictures);
      const DialogItemTemplate& button = Control(MENSDLG, IDC_FIRST_ROW_PICTURE + p);
      // The whole last picture, not only its ink, lies inside the button.
      EXPECT_LE(placements[2].x + kTamilPictureWidth, UnitsToPixelsX(button.cx)) << what;
      EXPECT_GE(UnitsToPixelsY(button.cy), 16) << "row picture height";
    }
}

TEST(LayoutFit, PassiveRowsFitTheirLabelsAndButtons) {
  for (PassiveIndex k = 0; k < 8; ++k)
    for (PersonIndex p = 0; p < 7; ++p) {
      const PassiveRow row = BuildPassiveRow(k, p);
      const std::string what = "passive " + std::to_string(k) + ", person " + std::to_string(p);
      for (int n = 1; n <= 4; ++n)
        ExpectFitsAndCovered(row.text.view(), UnitsToPixelsX(Control(PASSDLG, IDC_FIRST_ROW_LABEL + p).cx),
                             kPassiveBlanks, what + " at " + std::to_string(n) + "x", DialogFontForSet(n), n);
      const auto placements = LayoutPassiveRowPicture(p, k + 7);
      EXPECT_LE(placements[1].x + kPassivePictureWidth, UnitsToPixelsX(Control(PASSDLG, IDC_FIRST_ROW_PICTURE + p).cx))
          << what;
    }
}

// The passive labels grew to the right only, as far as their pictures reach, inside
// the group box around the rows.
TEST(LayoutFit, PassiveLabelsEndWithTheirPicturesInsideTheGroupBox) {
  const auto box = std::find_if(PASSDLG.items.begin(), PASSDLG.items.end(),
                                [](const DialogItemTemplate& c) { return (c.style & 0xF) == BS_GROUPBOX; });
  ASSERT_NE(box, PASSDLG.items.end());
  for (int p = 0; p < 7; ++p) {
    const DialogItemTemplate& label = Control(PASSDLG, IDC_FIRST_ROW_LABEL + p);
    const DialogItemTemplate& picture = Control(PASSDLG, IDC_FIRST_ROW_PICTURE + p);
    EXPECT_EQ(label.x + label.cx, picture.x + picture.cx) << "label " << label.id;
    EXPECT_GT(label.x, box->x) << "label " << label.id;
    EXPECT_LT(label.x + label.cx, box->x + box->cx) << "label " << label.id;
    EXPECT_EQ(label.x, p < 5 ? 133 : 135) << "label " << label.id;  // where they always began
  }
}

// The Windows build draws the labels in the system's 8-point MS Sans Serif, not in our
// dialog font; under Wine that is Wine's own bitmap face. The sentences fit there too.
TEST(LayoutFit, RowsFitTheirLabelsInWindowsOwnFont) {
  const std::optional<DialogFont> font = ReadWindowsBitmapFont(kWineDialogFontFile, 8);
  if (!font) GTEST_SKIP() << "no 8-point face in " << kWineDialogFontFile << " (fonts-wine)";
  for (TenseIndex t = 0; t < 12; ++t)
    for (PersonIndex p = 0; p < 7; ++p) {
      const ActiveRow row = BuildActiveRow(t, p);
      EXPECT_LE(font->textWidth(row.text.view()), UnitsToPixelsX(Control(MENSDLG, IDC_FIRST_ROW_LABEL + p).cx))
          << "\"" << row.text.view() << "\", tense " << t << ", person " << p;
    }
  for (PassiveIndex k = 0; k < 8; ++k)
    for (PersonIndex p = 0; p < 7; ++p) {
      const PassiveRow row = BuildPassiveRow(k, p);
      EXPECT_LE(font->textWidth(row.text.view()), UnitsToPixelsX(Control(PASSDLG, IDC_FIRST_ROW_LABEL + p).cx))
          << "\"" << row.text.view() << "\", passive " << k << ", person " << p;
    }
}

// Wine's bitmap faces of MS Sans Serif, the labels' face at 96 DPI: the 8-point face
// for 96 DPI; the 8-point face for 120 DPI, as wide as the labels' face at 1.25 x, in a
// 100 % window; and its largest, the 10-point face for 120 DPI (20 pixels high), in a
// window at 2 x. In each, every passive row fits its label and the blanks painted first
// cover it: room to spare for the scalable face the program draws at 8 points times the
// scale from 120 DPI on.
TEST(LayoutFit, PassiveRowsFitAndAreCoveredInEveryWineFace) {
  struct WineFace {
    const char* what;
    std::optional<DialogFont> font;
    int scale;
  };
  const WineFace faces[] = {
      {"96 DPI", ReadWindowsBitmapFont(kWineDialogFontFile, 8), 1},
      {"120 DPI", ReadWindowsBitmapFont(kWineDialogFont120File, 8, 120), 1},
      {"144 to 240 DPI", ReadWindowsBitmapFont(kWineDialogFont120File, 10, 120), 2},
  };
  for (const WineFace& face : faces) {
    if (!face.font) GTEST_SKIP() << "no face for " << face.what << " in Wine's fonts (fonts-wine)";
    for (PassiveIndex k = 0; k < 8; ++k)
      for (PersonIndex p = 0; p < 7; ++p)
        ExpectFitsAndCovered(
            BuildPassiveRow(k, p).text.view(), UnitsToPixelsX(Control(PASSDLG, IDC_FIRST_ROW_LABEL + p).cx),
            kPassiveBlanks,
            std::string("Wine at ") + face.what + ", passive " + std::to_string(k) + ", person " + std::to_string(p),
            *face.font, face.scale);
  }
}

// Windows' own faces are not here to read. At d DPI the program shows every window at
// d / 96 to the nearest eighth, or the largest eighth at which the tense windows fit the
// screen (platform/windows/dpi_scaling.cpp), and draws the labels at 8 points at 96
// times that scale: a face about the scale times the 96-DPI one. Taking Wine's 96-DPI
// face for Windows' own, the longest row fits from 96 to 240 DPI, on a laptop's screen
// and on a larger one.
TEST(LayoutFit, TheLongestPassiveRowFitsWindowsOwnFacesFrom96To240Dpi) {
  const std::optional<DialogFont> font = ReadWindowsBitmapFont(kWineDialogFontFile, 8);
  if (!font) GTEST_SKIP() << "no 8-point face in " << kWineDialogFontFile << " (fonts-wine)";
  const int at96 = font->textWidth(kLongestPassiveText);
  const int label = UnitsToPixelsX(Control(PASSDLG, IDC_FIRST_ROW_LABEL + 6).cx);
  const WindowSize biggest{UnitsToPixelsX(PASSDLG.cx) + 6, UnitsToPixelsY(PASSDLG.cy) + 6};
  for (const WindowSize screen : {WindowSize{1366, 768}, WindowSize{1920, 1080}})
    for (int dpi = 96; dpi <= 240; dpi += 24) {
      const double scale = std::min(ScaleOfDotsPerInch(dpi), LargestFittingScale(screen, biggest));
      const auto estimate = static_cast<int>(std::ceil(at96 * scale));
      const int shown = ToDevice(label, scale);
      EXPECT_LE(estimate, shown) << dpi << " DPI on " << screen.w << "x" << screen.h << ": about " << estimate
                                 << " px in a label of " << shown << " px";
    }
}

// The row the estimate above measures is the widest of all.
TEST(LayoutFit, TheLongestPassiveRowIsFuturePerfectByThem) {
  EXPECT_EQ(BuildPassiveRow(7, 6).text.view(), kLongestPassiveText);
  for (PassiveIndex k = 0; k < 8; ++k)
    for (PersonIndex p = 0; p < 7; ++p)
      EXPECT_LE(TheDialogFont().textWidth(BuildPassiveRow(k, p).text.view()),
                TheDialogFont().textWidth(kLongestPassiveText))
          << "passive " << k << ", person " << p;
}

TEST(LayoutFit, TenseFacesFitTheirButtons) {
  for (const DialogTemplate* dialog : {&MENSDLG, &PASSDLG})
    for (const DialogItemTemplate& control : dialog->items) {
      if (control.id < IDC_FIRST_TENSE || control.id > IDC_LAST_TENSE) continue;
      const TenseLabelLayout face = LayoutTenseLabel(control.id - IDC_FIRST_TENSE, 0);
      const PicturePlacement& last = face.placements[static_cast<std::size_t>(face.count - 1)];
      const int inkEnd = last.x + TenseLabelWidth[static_cast<std::size_t>(last.picture)] - 4;
      EXPECT_LE(inkEnd, UnitsToPixelsX(control.cx)) << dialog->name << " button " << control.id;
      EXPECT_GE(UnitsToPixelsY(control.cy), 18) << dialog->name << " button " << control.id;
    }
}

}  // namespace
