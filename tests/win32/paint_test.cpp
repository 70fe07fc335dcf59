// Painting primitives and image lists on a small framebuffer: every pixel of the
// result is compared with what the case expects.
#include "win32/drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win32/test_files.h"
#include "win32/bitmap.h"
#include "win32/dialog_font.h"

using namespace j3;

namespace {

// No case expects this value from painting, so a pixel that still holds it was not written.
constexpr std::uint32_t kUntouched = 0x123456;
// The greys of COLOR_3DLIGHT, COLOR_BTNSHADOW and COLOR_3DDKSHADOW as pixels: 227, 160 and 105 are
// E3, A0 and 69 in hex.
constexpr std::uint32_t kLight = 0xE3E3E3, kShadow = 0xA0A0A0, kDark = 0x696969;

// Owns the pixels that the tests paint on. The framebuffer holds a bare pointer into the vector,
// so the canvas must outlive each context made from it and the vector must not be resized
// meanwhile.
struct Canvas {
  int width, height;
  std::vector<std::uint32_t> pixels;
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kUntouched) {}
  Framebuffer framebuffer() { return {pixels.data(), width, height, width}; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Empty when every pixel is as expected, else the first that is not.
std::string Compare(const Canvas& canvas, const std::function<std::uint32_t(int, int)>& expected) {
  // Scans row by row, so the pixel reported is the topmost wrong one, and the leftmost in its row.
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x)
      if (canvas.at(x, y) != expected(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d): expected %06X, got %06X", x, y, expected(x, y),
                      canvas.at(x, y));
        return text;
      }
  return {};
}

// Right and bottom are excluded, as in a RECT: 2, 3, 6, 8 covers columns 2 to 5 and rows 3 to 7.
bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

// One drawing call and the colour it must leave at each pixel, given as a function of the
// coordinates.
struct PaintCase {
  const char* name;
  std::function<void(DeviceContext&)> draw;
  std::function<std::uint32_t(int, int)> expected;
};

TEST(Painting, PrimitivesTranslateClipAndPaintOnlyTheirPixels) {
  const std::vector<PaintCase> cases = {
      {"fill, moved by the origin and cut by the clip",
       [](DeviceContext& dc) {
         // The origin moves the rectangle to {2, 3, 6, 23}, but the clip is in device pixels and
         // does not move with it. It cuts the fill at row 8, so rows 3 to 7 are painted.
         dc.originX = 2, dc.originY = 3, dc.clip = {1, 1, 8, 8};
         FillSolid(&dc, {0, 0, 4, 20}, RGB(255, 0, 0));
       },
       [](int x, int y) { return Inside(x, y, 2, 3, 6, 8) ? kRed : kUntouched; }},
      {"fill outside the clip paints nothing",
       [](DeviceContext& dc) {
         // The fill starts at the column where the clip ends. As the right edge is excluded, they
         // share no pixel.
         dc.clip = {0, 0, 5, 5};
         FillSolid(&dc, {5, 0, 9, 9}, RGB(255, 0, 0));
       },
       [](int, int) { return kUntouched; }},
      {"fill beyond the framebuffer stops at its edge",
       [](DeviceContext& dc) {
         // The clip is larger than the canvas on every side, so only the framebuffer's own bounds
         // can stop the fill. Rows 8 and 9 turn blue over the full width.
         dc.clip = {-50, -50, 50, 50};
         FillSolid(&dc, {-5, 8, 30, 30}, RGB(0, 0, 255));
       },
       [](int, int y) { return y >= 8 ? kBlue : kUntouched; }},
      {"frame: a one-pixel outline",
       [](DeviceContext& dc) {
         DrawFrameRect(&dc, {1, 1, 6, 5}, RGB(0, 255, 0));
       },
       [](int x, int y) { return Inside(x, y, 1, 1, 6, 5) && !Inside(x, y, 2, 2, 5, 4) ? kGreen : kUntouched; }},
      {"etched: shadow outline, highlight one pixel right and below",
       [](DeviceContext& dc) {
         DrawEtchedRect(&dc, {0, 0, 6, 6});
       },
       [](int x, int y) {
         // The shadow is tested first because the outlines cross at (4, 1) and (1, 4), where the
         // shadow must show.
         const bool shadow = Inside(x, y, 0, 0, 5, 5) && !Inside(x, y, 1, 1, 4, 4);
         const bool light = Inside(x, y, 1, 1, 6, 6) && !Inside(x, y, 2, 2, 5, 5);
         return shadow ? kShadow : light ? kWhite : kUntouched;
       }},
      {"raised dialog frame: three rings", [](DeviceContext& dc) { DrawRaisedDialogFrame(&dc, 10, 10); },
       [](int x, int y) -> std::uint32_t {
         // Distance to the nearest edge of the 10 x 10 frame. For (8, 3) it is 1, and as x is 9 -
         // 1 the pixel belongs to the right side and is kShadow.
         const int ring = std::min(std::min(x, y), std::min(9 - x, 9 - y));
         // The two corners shared by a light and a dark side, such as (9, 0) and (0, 9) in ring 0,
         // take the dark side's colour.
         const bool bottomRight = x == 9 - ring || y == 9 - ring;
         switch (ring) {
           case 0: return bottomRight ? kDark : kLight;
           case 1: return bottomRight ? kShadow : kWhite;
           case 2: return kFace;
           // Rings 3 and 4 are the 4 x 4 middle, which the frame must leave alone.
           default: return kUntouched;
         }
       }},
  };
  for (const PaintCase& c : cases) {
    // Each case gets a new canvas and context, so an origin or clip set by one cannot reach the
    // next.
    Canvas canvas(10, 10);
    DeviceContext dc = FramebufferContext(canvas.framebuffer());
    c.draw(dc);
    EXPECT_EQ(Compare(canvas, c.expected), "") << c.name;
  }
}

// A stretched picture fills its rectangle in device pixels at any scale, each device
// pixel from the picture's cell under it, and reads nothing outside the picture.
TEST(Painting, StretchedBitmapFillsItsRectangleAtTheContextsScale) {
  // One red pixel beside one blue one: the smallest picture that shows where each cell lands after
  // stretching.
  Bitmap halves;
  halves.width = 2;
  halves.height = 1;
  halves.pixels = {kRed, kBlue};
  struct Case {
    double scale;
    RECT to;
    RECT device;  // what it covers
  };
  // The device rectangle is the target times the scale: {1, 1, 4, 4} at 2 gives {2, 2, 8, 8}. Each
  // is six device pixels wide, so the colours meet on a whole column.
  for (const Case& c : {Case{1, {1, 2, 7, 5}, {1, 2, 7, 5}}, Case{2, {1, 1, 4, 4}, {2, 2, 8, 8}},
                        Case{3, {1, 1, 3, 3}, {3, 3, 9, 9}}}) {
    Canvas canvas(10, 10);
    DeviceContext dc = FramebufferContext(canvas.framebuffer(), c.scale);
    DrawBitmapStretched(&dc, halves, c.to);
    const int middle = (c.device.left + c.device.right) / 2;
    EXPECT_EQ(Compare(canvas,
                      [&](int x, int y) {
                        if (!Inside(x, y, c.device.left, c.device.top, c.device.right, c.device.bottom))
                          return kUntouched;
                        return x < middle ? kRed : kBlue;
                      }),
              "")
        << "at " << c.scale << "x";
  }
}

TEST(Painting, TextFillsEachCellWithTheBackgroundAndInksInTheTextColour) {
  const DialogFont& font = TheDialogFont();
  const std::string text = "Wi";
  // The text starts at (1, 1), which leaves one row free above and one below the cells to show any
  // spill.
  Canvas canvas(font.textWidth(text) + 4, font.cellHeight + 2);
  DeviceContext dc = FramebufferContext(canvas.framebuffer());
  dc.clip = {0, 0, canvas.width - 1, canvas.height};  // the last column stays untouched
  SetTextColor(&dc, RGB(128, 0, 0));
  const COLORREF old = SetBkColor(&dc, RGB(0, 0, 255));
  EXPECT_EQ(old, RGB(255, 255, 255)) << "a fresh context's background";
  DrawTextLine(&dc, 1, 1, text);
  // Rebuilds the line from the font itself: the pen moves on by each glyph's advance, and a pixel
  // within a cell is ink or background. Anything outside the cells must be untouched.
  const auto expected = [&](int x, int y) -> std::uint32_t {
    if (x == canvas.width - 1 || y < 1 || y >= 1 + font.cellHeight) return kUntouched;
    int pen = 1;
    for (char c : text) {
      const DialogFont::Glyph& g = font.glyph(c);
      // 0x800000 is RGB(128, 0, 0) as a pixel. A COLORREF keeps red in its low byte, a pixel in
      // its high one.
      if (x >= pen && x < pen + g.advance) return font.ink(g, x - pen, y - 1) ? 0x800000u : kBlue;
      pen += g.advance;
    }
    return kUntouched;
  };
  EXPECT_EQ(Compare(canvas, expected), "");
}

// ---- image lists ---------------------------------------------------------------

TEST(ImageLists, AddMaskedCutsAppendsAndDrawsOnlyOpaquePixelsInTheClip) {
  HBITMAP strip = LoadBitmapA(TestModule(), MAKEINTRESOURCEA(kStripBitmap));
  HBITMAP edge = LoadBitmapA(TestModule(), MAKEINTRESOURCEA(kEdgeBitmap));
  // The rest of the test needs both bitmaps, so a failed load ends it here.
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(edge, nullptr);
  // Made with room for one picture and no growth step, while the strip alone brings two.
  HIMAGELIST list = ImageList_Create(20, 10, ILC_MASK, 1, 0);
  // The result is the index of the first picture added. The 40-pixel strip gives two pictures of
  // 20, so the next adds start at 2 and 4.
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 255, 255)), 0) << "first add";
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 255, 255)), 2) << "second add, beyond the initial count";
  // 30 columns hold one whole picture of 20, so the count rises only from 4 to 5. Its first 15
  // columns are red and the other 5 blue, which is the mask colour.
  EXPECT_EQ(ImageList_AddMasked(list, edge, RGB(0, 0, 255)), 4) << "a wider bitmap than the list";
  EXPECT_EQ(ImageList_GetImageCount(list), 5);
  HIMAGELIST wide = ImageList_Create(40, 16, ILC_MASK, 1, 0);
  EXPECT_EQ(ImageList_AddMasked(wide, edge, RGB(0, 0, 255)), 0) << "a smaller bitmap is one picture";
  EXPECT_EQ(ImageList_GetImageCount(wide), 1);

  // A draw at (x, y), the result it must return, and the pixels it must leave. A refused draw must
  // leave the canvas untouched.
  struct DrawCase {
    const char* name;
    HIMAGELIST list;
    int index, x, y;
    BOOL drawn;
    std::function<std::uint32_t(int, int)> expected;
  };
  const std::vector<DrawCase> cases = {
      {"picture 1: green half, white half masked", list, 1, 3, 2, TRUE,
       [](int x, int y) { return Inside(x, y, 3, 2, 13, 12) ? kGreen : kUntouched; }},
      {"picture 0 clipped at the right", list, 0, 20, 0, TRUE,
       [](int x, int y) { return Inside(x, y, 20, 0, 24, 10) ? kRed : kUntouched; }},
      {"picture 4: the edge bitmap's red half, blue masked", list, 4, 0, 0, TRUE,
       [](int x, int y) { return Inside(x, y, 0, 0, 15, 10) ? kRed : kUntouched; }},
      {"padded picture: nothing beyond the bitmap", wide, 0, 0, 0, TRUE,
       [](int x, int y) { return Inside(x, y, 0, 0, 15, 12) ? kRed : kUntouched; }},
      {"index past the end", list, 5, 0, 0, FALSE, [](int, int) { return kUntouched; }},
      {"negative index", list, -1, 0, 0, FALSE, [](int, int) { return kUntouched; }},
      {"no list", nullptr, 0, 0, 0, FALSE, [](int, int) { return kUntouched; }},
  };
  for (const DrawCase& c : cases) {
    Canvas canvas(30, 14);
    DeviceContext dc = FramebufferContext(canvas.framebuffer());
    // Six columns of the canvas lie outside the clip, so picture 0 drawn at x = 20 shows only
    // columns 20 to 23.
    dc.clip = {0, 0, 24, 14};
    EXPECT_EQ(ImageList_Draw(c.list, c.index, &dc, c.x, c.y, ILD_TRANSPARENT), c.drawn) << c.name;
    EXPECT_EQ(Compare(canvas, c.expected), "") << c.name;
  }
  // Failed adds return -1, because 0 is a valid index.
  EXPECT_EQ(ImageList_AddMasked(list, nullptr, 0), -1) << "no bitmap";
  EXPECT_EQ(ImageList_AddMasked(nullptr, strip, 0), -1) << "no list";
  ImageList_Destroy(list);
  ImageList_Destroy(wide);
}

TEST(Colours, SystemColoursAndStockBrush) {
  struct Row {
    int index;
    COLORREF colour;
  };
  const Row rows[] = {{COLOR_BTNFACE, RGB(240, 240, 240)},    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
                      {COLOR_3DLIGHT, RGB(227, 227, 227)},    {COLOR_BTNSHADOW, RGB(160, 160, 160)},
                      {COLOR_3DDKSHADOW, RGB(105, 105, 105)}, {COLOR_BTNTEXT, RGB(0, 0, 0)}};
  for (const Row& r : rows) EXPECT_EQ(GetSysColor(r.index), r.colour) << "colour index " << r.index;

  Canvas canvas(4, 4);
  DeviceContext dc = FramebufferContext(canvas.framebuffer());
  FillWithBrush(&dc, {0, 0, 4, 4}, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(Compare(canvas, [](int, int) { return kUntouched; }), "") << "the hollow brush paints nothing";
  // Paints half of the same canvas, which works as a check only because the hollow brush left all
  // of it untouched.
  FillWithBrush(&dc, {0, 0, 2, 4}, CreateSolidBrush(RGB(0, 255, 0)));
  EXPECT_EQ(Compare(canvas, [](int x, int) { return x < 2 ? kGreen : kUntouched; }), "") << "a solid brush";
  EXPECT_EQ(SetTextColor(nullptr, RGB(1, 2, 3)), 0u) << "no context";
}

}  // namespace
