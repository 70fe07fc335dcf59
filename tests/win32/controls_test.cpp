// Controls and painting on the memory display: erase or not, later siblings kept
// above, label colours and the hollow brush, SS_BITMAP sizes, clipping at a
// control's edge, dialog units.
#include <gtest/gtest.h>

#include <string>

#include "display/memory/memory_display.h"
#include "tests/win32/dialog_probe.h"
#include "win32/dialog_font.h"
#include "win32/dialog_units.h"

using namespace j3;

namespace {

// Opens a probe dialog for each case, changes a control through a command or the set-up callback,
// and compares single pixels with what should be visible. Enter and Escape reach the dialog as
// IDOK and IDCANCEL, which the tests use to run code inside the dialog's own message handling. The
// global probe carries faces, saved procedures and the log between the callbacks and the test
// body. Pixel positions are relative to the window passed along with them.
constexpr int kA = 10, kLabel = 13, kBitmap = 14, kE = 15, kD = 16;
constexpr std::uint32_t kYellow = 0xFFFF00, kDarkRed = 0x800000;

// The new face is green on the left and transparent from there on. At x 15 the old red therefore
// shows through without an erase, and the dialog's ground shows with one.
TEST(Painting, InvalidationWithoutEraseKeepsOldPixelsWithEraseClearsFirst) {
  for (const BOOL erase : {FALSE, TRUE}) {
    auto session = ProbeSession("TESTDLG", [&](Probe& p) {
      p.onCommand = [erase](HWND d, int id) {
        if (id != IDOK) return;
        // The face changes before the invalidation, so the repaint that follows draws the new one.
        probe.face[kA] = 1;
        InvalidateRect(GetDlgItem(d, kA), nullptr, erase);
      };
    });
    HWND a = GetDlgItem(session->activeWindow(), kA);
    EXPECT_EQ(session->pixel(a, 15, 5), kRed) << "erase " << erase << ": first face";
    // Drops what opening the dialog presented, so that the count below covers the repaint alone.
    session->display().resetCounters();
    session->key(DisplayKey::Enter);
    // The button measures 30 by 16, so exactly 480 pixels may be presented; a larger number would
    // mean that the neighbours or the dialog were presented too.
    EXPECT_EQ(session->display().presentedPixelCount(), 30u * 16u)
        << "erase " << erase << ": only the button presented";
    EXPECT_EQ(session->pixel(a, 5, 5), kGreen) << "erase " << erase << ": new face";
    EXPECT_EQ(session->pixel(a, 15, 5), erase ? kFace : kRed) << "erase " << erase << ": under the new face's mask";
    EXPECT_EQ(session->pixel(a, 25, 12), kFace) << "erase " << erase << ": beyond the picture";
  }
}

TEST(Painting, ControlRepaintedUnderALaterSiblingStaysBeneathIt) {
  auto session = ProbeSession("TESTDLG", [](Probe& p) {
    p.face[kE] = 1;  // green left half, the rest transparent
    p.onCommand = [](HWND d, int id) {
      // Only the bitmap is invalidated, with erase. It lies under button 15, whose picture would
      // be lost if that button were not drawn again after it.
      if (id == IDOK) InvalidateRect(GetDlgItem(d, kBitmap), nullptr, TRUE);
    };
  });
  HWND e = GetDlgItem(session->activeWindow(), kE);
  probe.log.clear();
  session->key(DisplayKey::Enter);
  EXPECT_EQ(Joined(Entries("draw")), "draw 15 entire") << "the later button is painted again";
  EXPECT_EQ(session->pixel(e, 2, 2), kGreen) << "the later button's picture";
  // x 12 is in the transparent half, so the blue can only be the bitmap drawn beneath the button.
  EXPECT_EQ(session->pixel(e, 12, 2), kBlue) << "the bitmap through the button's mask";
}

// Writes a long text, lets it paint, then writes a short one. With the hollow brush the tail of
// the long text stays; with default colours the label is cleared first and the tail is gone.
TEST(Labels, ColoursComeFromTheParentAndTheHollowBrushErasesNothing) {
  const DialogFont& font = TheDialogFont();
  const DialogFont::Glyph& w = font.glyph('W');
  const DialogFont::Glyph& i = font.glyph('I');
  for (const bool coloured : {true, false}) {
    auto session = ProbeSession("TESTDLG", [&](Probe& p) {
      p.colourLabels = coloured;
      p.onCommand = [](HWND d, int id) {
        if (id == IDOK) SetWindowTextA(GetDlgItem(d, kLabel), "WWWW");
        if (id == IDCANCEL) SetWindowTextA(GetDlgItem(d, kLabel), "I");
      };
    });
    HWND label = GetDlgItem(session->activeWindow(), kLabel);
    const std::uint32_t ink = coloured ? kDarkRed : 0x000000, ground = coloured ? kYellow : kFace;
    session->key(DisplayKey::Enter);
    session->key(DisplayKey::Escape);
    const std::string name = coloured ? "hollow brush, dark red on yellow" : "default colours";
    for (int y = 0; y < font.cellHeight; ++y) {
      // Three W cells are wide enough to pass the end of the "I" and still lie within the four
      // that were written before it.
      for (int x = 0; x < 3 * w.advance; ++x) {
        std::uint32_t expected = 0;
        // The cell of the new glyph is fully repainted, ground included, so nothing of the first W
        // may remain in it.
        if (x < i.advance) {
          expected = font.ink(i, x, y) ? ink : ground;
        } else if (coloured) {  // what the longer text left
          // Finds which leftover W the column belongs to and the column inside it: with an advance
          // of 10, x 23 would be column 3 of the third W.
          const int cell = x / w.advance;
          expected = font.ink(w, x - cell * w.advance, y) ? ink : ground;
        } else {
          expected = kFace;
        }
        // Stops at the first wrong pixel, as one misplaced glyph would otherwise report a failure
        // for each pixel it covers.
        ASSERT_EQ(session->pixel(label, x, y), expected) << name << ", pixel (" << x << ", " << y << ")";
      }
    }
  }
}

// Texts written one after another with no pass between them are painted once, and the
// label shows what it would had each been painted as it was written: a later, shorter
// text leaves the end of a longer one, ground and ink.
int gLabelPaints = 0;

// Replaces the label's procedure to count WM_PAINT and forwards each message to the saved one,
// which does the painting.
LRESULT CALLBACK CountsPaints(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++gLabelPaints;
  return CallWindowProcA(probe.saved[kLabel], control, message, wParam, lParam);
}

TEST(Labels, TextsWrittenBeforeAPassArePaintedOnceAndShowAsEachPaintedWould) {
  // The rows cover a shrinking text, one that grows and shrinks again, and one of spaces, which
  // has no ink but still lays down ground wider than the text after it.
  const std::vector<std::vector<const char*>> cases = {
      {"WWWW", "I"}, {"I", "WWWW", "II"}, {"WW", "WWWW", "W"}, {"WWWWWWWW", "WW", "WWWW"}, {"          ", "IT"}};
  for (const std::vector<const char*>& texts : cases) {
    std::string name;
    for (const char* t : texts) name += std::string(name.empty() ? "" : ", ") + "\"" + t + "\"";
    // Indexed by onePass: element 0 holds the pixels with a paint after each text and element 1
    // those of the single pass.
    std::vector<std::uint32_t> shown[2];
    for (const bool onePass : {false, true}) {
      // Lives outside the callback because it counts across commands: one Enter writes one text,
      // or with onePass the whole row.
      std::size_t next = 0;
      auto session = ProbeSession("TESTDLG", [&](Probe& p) {
        p.colourLabels = true;
        p.onInit = [](HWND d) {
          probe.saved[kLabel] = reinterpret_cast<WNDPROC>(
              SetWindowLongPtrA(GetDlgItem(d, kLabel), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountsPaints)));
        };
        p.onCommand = [&](HWND d, int id) {
          if (id != IDOK) return;
          do SetWindowTextA(GetDlgItem(d, kLabel), texts[next++]);
          while (onePass && next < texts.size());
        };
      });
      HWND label = GetDlgItem(session->activeWindow(), kLabel);
      RECT client{};
      GetClientRect(label, &client);
      // Reset once the dialog is open, so its opening paint is not counted.
      gLabelPaints = 0;
      while (next < texts.size()) session->key(DisplayKey::Enter);
      if (onePass) {
        EXPECT_EQ(gLabelPaints, 1) << name << ": paints of the label";
      }
      for (int y = 0; y < TheDialogFont().cellHeight; ++y)
        for (int x = 0; x < client.right; ++x) shown[onePass].push_back(session->pixel(label, x, y));
    }
    EXPECT_EQ(shown[1], shown[0]) << name << ": written before one pass, against one pass after each";
  }
}

// Horizontal units scale by 6/4 and vertical ones by 13/8, rounded to the nearest pixel: 417 gives
// 625.5 and so 626, 274 gives 445.25 and so 445.
TEST(Statics, BitmapTakesItsOwnSizeAndPositionsFollowDialogUnits) {
  auto session = ProbeSession("LARGEDLG");
  HWND dialog = session->activeWindow();
  HWND edge = GetDlgItem(dialog, 30);
  RECT client{}, edgeRect{}, window{};
  GetClientRect(dialog, &client);
  GetClientRect(edge, &edgeRect);
  GetWindowRect(dialog, &window);
  EXPECT_EQ(client.right, 626) << "417 horizontal units";
  EXPECT_EQ(client.bottom, 445) << "274 vertical units";
  EXPECT_EQ(window.right - window.left, 632) << "client and the 3-pixel frame";
  EXPECT_EQ(edgeRect.right, 30) << "the bitmap's width, not the template's";
  EXPECT_EQ(edgeRect.bottom, 12) << "the bitmap's height";
  POINT dialogOrigin{0, 0}, edgeOrigin{0, 0};
  ClientToScreen(dialog, &dialogOrigin);
  ClientToScreen(edge, &edgeOrigin);
  // -1.5 rounds away from zero to -2, so the control's first two columns are outside the dialog's
  // client area.
  EXPECT_EQ(edgeOrigin.x - dialogOrigin.x, -2) << "x = -1 unit";
  // This is column 2 of the bitmap, the first one that isn't cut off.
  EXPECT_EQ(session->pixel(dialog, 0, 0), kRed) << "the visible part of the bitmap";
  EXPECT_EQ(session->pixel(edge, 20, 5), kBlue);

  struct Units {
    int units, x, y;
  };
  for (const Units u : {Units{0, 0, 0}, Units{1, 2, 2}, Units{-1, -2, -2}, Units{3, 5, 5}, Units{4, 6, 7},
                        Units{-3, -5, -5}, Units{417, 626, 678}, Units{274, 411, 445}}) {
    EXPECT_EQ(DialogUnitsToPixelsX(u.units), u.x) << u.units << " horizontal units";
    EXPECT_EQ(DialogUnitsToPixelsY(u.units), u.y) << u.units << " vertical units";
  }
  EXPECT_EQ(MulDiv(7, 1, 0), -1) << "division by zero";
  // The quotient is 2.5, a half, which goes up to 3.
  EXPECT_EQ(MulDiv(-5, 1, -2), 3) << "two negatives round away from zero";
}

// The picture is larger than the 15 by 7 control. A green pixel at (3, 7), in a column that is
// green inside the control, would mean that drawing ran past its lower edge.
TEST(ImageLists, PicturesAreCutAtTheControlsEdgeAndMaskedToTheGround) {
  auto session = ProbeSession("TESTDLG", [](Probe& p) { p.face[kD] = 1; });
  HWND d = GetDlgItem(session->activeWindow(), kD);
  RECT r{};
  GetClientRect(d, &r);
  ASSERT_EQ(r.right, 15);
  ASSERT_EQ(r.bottom, 7);
  // Positions are relative to the control but may lie outside it, as the last two spots do.
  struct Spot {
    const char* name;
    int x, y;
    std::uint32_t colour;
  };
  for (const Spot s :
       {Spot{"picture", 0, 0, kGreen}, Spot{"picture, last row", 9, 6, kGreen}, Spot{"mask", 12, 3, kFace},
        Spot{"below the control", 3, 7, kFace}, Spot{"right of the control", 15, 3, kFace}})
    EXPECT_EQ(session->pixel(d, s.x, s.y), s.colour) << s.name;
}

}  // namespace
