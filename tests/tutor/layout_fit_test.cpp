// Every sentence fits its label at the dialog font and the blanks painted before it
// cover it, in the font drawn for every art set (n times the label at n); every row's
// pictures fit their button, and every tense face its button, as the templates lay the
// tense windows out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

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
constexpr int kPassiveBlanks = 86;
// Widths of the labels 601..607 in pixels; row r is person r.
constexpr std::array<int, 7> kLabelPixels = {288, 273, 251, 266, 236, 236, 266};

// ...but for the passive window's YOU row, two units wider, so that "BOOK  WILL  HAVE
// BEEN  WRITTEN  BY  YOU" fits in Windows' own MS Sans Serif too (238 px).
constexpr int kPassiveYouLabelPixels = 239;

int LabelPixels(const DialogTemplate& dialog, std::size_t person) {
  return &dialog == &PASSDLG && person == 5 ? kPassiveYouLabelPixels : kLabelPixels[person];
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
// the font of set n, where the label is n times as wide. A scale between sets draws
// the next set's font and label scaled alike, so it fits there too.
void ExpectFitsAndCovered(std::string_view text, int label, int blanks, const std::string& what, int n) {
  const DialogFont& font = DialogFontForSet(n);
  label *= n;
  const int width = font.textWidth(text);
  const int blankWidth = font.textWidth(std::string(static_cast<std::size_t>(blanks), ' '));
  EXPECT_LE(width, label) << what << " at " << n << "x: \"" << text << "\" is " << width << " px, its label " << label
                          << " px";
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
                             kActiveBlanks, what, n);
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
                             kPassiveBlanks, what, n);
      const auto placements = LayoutPassiveRowPicture(p, k + 7);
      EXPECT_LE(placements[1].x + kPassivePictureWidth, UnitsToPixelsX(Control(PASSDLG, IDC_FIRST_ROW_PICTURE + p).cx))
          << what;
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
