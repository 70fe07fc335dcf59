// Every sentence fits its label at the dialog font, and every row's pictures fit
// their button, as the templates lay the tense windows out.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tense_labels.h"
#include "resources/dialogs/dialogs.h"
#include "tests/windows/system_font.h"
#include "win32/dialog_font.h"

using namespace j3;

namespace {

constexpr int kTamilPictureWidth = 122;
constexpr int kPassivePictureWidth = 250;

// Dialog units to pixels, rounding half away from zero.
int UnitsToPixelsX(int units) { return (units * 3 + (units >= 0 ? 1 : -1)) / 2; }
int UnitsToPixelsY(int units) { return (units * 13 + (units >= 0 ? 4 : -4)) / 8; }

const DialogItemTemplate& Control(const DialogTemplate& dialog, int id) {
  auto it = std::find_if(dialog.items.begin(), dialog.items.end(), [id](const auto& c) { return c.id == id; });
  EXPECT_NE(it, dialog.items.end()) << dialog.name << " has no control " << id;
  return *it;
}

TEST(LayoutFit, ActiveRowsFitTheirLabelsAndButtons) {
  for (TenseIndex t = 0; t < 12; ++t)
    for (PersonIndex p = 0; p < 7; ++p) {
      const ActiveRow row = BuildActiveRow(t, p);
      const int label = UnitsToPixelsX(Control(MENSDLG, 601 + p).cx);
      EXPECT_LE(TheDialogFont().textWidth(row.text.view()), label) << "tense " << t << ", person " << p;
      const auto placements = LayoutActiveRowPicture(row.pictures);
      const DialogItemTemplate& button = Control(MENSDLG, 701 + p);
      // The whole last picture, not only its ink, lies inside the button.
      EXPECT_LE(placements[2].x + kTamilPictureWidth, UnitsToPixelsX(button.cx)) << "tense " << t << ", person " << p;
      EXPECT_GE(UnitsToPixelsY(button.cy), 16) << "row picture height";
    }
}

TEST(LayoutFit, PassiveRowsFitTheirLabelsAndButtons) {
  for (PassiveIndex k = 0; k < 8; ++k)
    for (PersonIndex p = 0; p < 7; ++p) {
      const PassiveRow row = BuildPassiveRow(k, p);
      const int label = UnitsToPixelsX(Control(PASSDLG, 601 + p).cx);
      EXPECT_LE(TheDialogFont().textWidth(row.text.view()), label) << "passive " << k << ", person " << p;
      const auto placements = LayoutPassiveRowPicture(p, k + 7);
      EXPECT_LE(placements[1].x + kPassivePictureWidth, UnitsToPixelsX(Control(PASSDLG, 701 + p).cx))
          << "passive " << k << ", person " << p;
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
      EXPECT_LE(font->textWidth(row.text.view()), UnitsToPixelsX(Control(MENSDLG, 601 + p).cx))
          << "\"" << row.text.view() << "\", tense " << t << ", person " << p;
    }
  for (PassiveIndex k = 0; k < 8; ++k)
    for (PersonIndex p = 0; p < 7; ++p) {
      const PassiveRow row = BuildPassiveRow(k, p);
      EXPECT_LE(font->textWidth(row.text.view()), UnitsToPixelsX(Control(PASSDLG, 601 + p).cx))
          << "\"" << row.text.view() << "\", passive " << k << ", person " << p;
    }
}

TEST(LayoutFit, TenseFacesFitTheirButtons) {
  for (const DialogTemplate* dialog : {&MENSDLG, &PASSDLG})
    for (const DialogItemTemplate& control : dialog->items) {
      if (control.id < 501 || control.id > 512) continue;
      const TenseLabelLayout face = LayoutTenseLabel(control.id - 501, 0);
      const PicturePlacement& last = face.placements[static_cast<std::size_t>(face.count - 1)];
      const int inkEnd = last.x + TenseLabelWidth[static_cast<std::size_t>(last.picture)] - 4;
      EXPECT_LE(inkEnd, UnitsToPixelsX(control.cx)) << dialog->name << " button " << control.id;
      EXPECT_GE(UnitsToPixelsY(control.cy), 18) << dialog->name << " button " << control.id;
    }
}

}  // namespace
