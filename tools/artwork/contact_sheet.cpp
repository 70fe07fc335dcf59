/*
 * Lays enlarged pictures out on one sheet, each under its label, and encodes the sheet as a PNG.
 * Arrange runs first, because the sheet's height is known only once the entries have been placed.
 * DrawContactSheet then fills the ground and draws each entry in the cell with the same index.
 */
#include "tools/artwork/contact_sheet.h"

#include <algorithm>

#include "tools/artwork/png.h"

namespace artwork {
namespace {

constexpr int kZoom = 4;
constexpr int kSheetWidth = 2560;
constexpr int kMargin = 16;
constexpr int kLabelHeight = 20;
constexpr int kMinCellWidth = 110;
constexpr Rgb kSheetGround{240, 240, 240};

// Three bytes a pixel, top row first. Set drops points outside the sheet, so callers need no
// bounds checks.
struct Sheet {
  int width, height;
  std::vector<std::uint8_t> rgb;
  void Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    auto* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
};

struct Cell {
  int x, y;
};

// Places every entry left to right, wrapping at the sheet's width.
std::vector<Cell> Arrange(const std::vector<SheetEntry>& entries, int* height) {
  std::vector<Cell> cells;
  int x = kMargin, y = kMargin, line_height = 0;
  for (const SheetEntry& e : entries) {
    // Wide enough for the label too.
    const int w = std::max(e.picture->width * kZoom, kMinCellWidth), h = e.picture->height * kZoom + kLabelHeight;
    // The first cell of a line never wraps, so a wide picture or a new_line mark there leaves no
    // empty line. Pictures 89 wide take 356 columns and start every 372: the sixth ends at 2232,
    // but a seventh would reach 2604, past 2544, and moves down.
    if (x > kMargin && (e.new_line || x + w > kSheetWidth - kMargin)) {
      x = kMargin;
      y += line_height + kMargin;
      line_height = 0;
    }
    cells.push_back({x, y});
    x += w + kMargin;
    // The tallest cell decides where the next line begins.
    line_height = std::max(line_height, h);
  }
  *height = y + line_height + kMargin;
  return cells;
}

}  // namespace

Bytes DrawContactSheet(const Font& label_font, const std::vector<SheetEntry>& entries) {
  int height = 0;
  const std::vector<Cell> cells = Arrange(entries, &height);
  Sheet sheet{kSheetWidth, height, {}};
  sheet.rgb.resize(static_cast<std::size_t>(kSheetWidth * height * 3));
  for (std::size_t i = 0; i < sheet.rgb.size(); i += 3)
    sheet.rgb[i] = kSheetGround.r, sheet.rgb[i + 1] = kSheetGround.g, sheet.rgb[i + 2] = kSheetGround.b;

  const TextStyle label_style{14, 15, 1.0, 0, 128};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Picture& p = *entries[i].picture;
    const Mask label = label_font.Render(entries[i].label, label_style, 400, kLabelHeight, 0);
    for (int y = 0; y < label.height; ++y)
      for (int x = 0; x < label.width; ++x)
        if (label.At(x, y)) sheet.Set(cells[i].x + x, cells[i].y + y, Rgb{0, 0, 0});
    for (int y = 0; y < p.height * kZoom; ++y)
      for (int x = 0; x < p.width * kZoom; ++x) {
        // Whole division repeats each pixel as a 4x4 block: columns 0 to 3 all read pixel 0.
        const std::uint8_t c = p.At(x / kZoom, y / kZoom);
        // Transparent pixels of the cursor and icon as a checkerboard.
        const bool dark_square = ((x / 8) + (y / 8)) % 2 == 0;
        // Transparent is sorted out before the colour table is used. Each square of the
        // checkerboard covers 2x2 picture pixels.
        const Rgb colour =
            c == kFuchsia ? (dark_square ? Rgb{170, 170, 170} : Rgb{215, 215, 215}) : kStandardColours[c];
        sheet.Set(cells[i].x + x, cells[i].y + kLabelHeight + y, colour);
      }
  }
  return EncodePngRgb(sheet.width, sheet.height, sheet.rgb);
}

}  // namespace artwork
