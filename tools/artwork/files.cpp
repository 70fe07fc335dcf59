/*
 * Encodes palette pictures as complete BMP, cursor, icon and PNG files in memory. The BMP, cursor
 * and icon encoders build their pixel rows first, since the headers state sizes that depend on
 * them, then append headers, colour table and rows in file order. Cursor and icon images add a
 * one-bit mask that carries the transparency, while the PNG uses its alpha channel and leaves the
 * file layout to EncodePngRgba. The functions share no state beyond the constant colour table.
 */
#include "tools/artwork/files.h"

#include "tools/artwork/png.h"

namespace artwork {
namespace {

// Low byte first, as these formats require: 300 becomes 2C 01. Bits above the sixteenth are
// dropped.
void Put16(Bytes& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Rows are padded to a multiple of four bytes: 30 pixels of 4 bits are 120 bits, which take 16
// bytes.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

constexpr std::uint32_t kRgb = 0, kRle4 = 2;

// A positive height means that rows are stored bottom-up. Cursor and icon images pass twice the
// picture's height, because the mask rows follow the colour rows.
void InfoHeader(Bytes& out, int width, int height, int bits, int colours, int image_bytes,
                std::uint32_t compression = kRgb) {
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, compression);
  Put32(out, static_cast<std::uint32_t>(image_bytes));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(colours));
  Put32(out, 0);
}

void ColourTable(Bytes& out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // A two-colour table is black then white, so a set bit in one-bit rows means white. Entries
    // are stored blue, green, red, zero.
    const Rgb c = count == 2 ? kStandardColours[i == 0 ? kBlack : kWhite] : kStandardColours[i];
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }
}

Bytes FourBitRows(const Picture& p) {
  const int stride = RowBytes(p.width, 4);
  Bytes rows(static_cast<std::size_t>(stride * p.height), 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Transparent pixels become index 0. In an icon the mask tells them from real pixels of that
      // index.
      const int colour = p.At(x, y) == kFuchsia ? 0 : p.At(x, y);
      auto& byte = rows[static_cast<std::size_t>((p.height - 1 - y) * stride + x / 2)];
      // The left pixel of each pair takes the high four bits: colours 4 and 9 make 0x49. Colours
      // must therefore stay below 16.
      byte = static_cast<std::uint8_t>(byte | (x % 2 == 0 ? colour << 4 : colour));
    }
  return rows;
}

// One bit a pixel, bottom-up, set where `on` holds.
template <typename Pred>
Bytes OneBitRows(const Picture& p, Pred on) {
  const int stride = RowBytes(p.width, 1);
  Bytes rows(static_cast<std::size_t>(stride * p.height), 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (on(p.At(x, y)))
        rows[static_cast<std::size_t>((p.height - 1 - y) * stride + x / 8)] |=
            static_cast<std::uint8_t>(0x80 >> (x % 8));
  return rows;
}

bool Transparent(std::uint8_t c) { return c == kFuchsia; }

}  // namespace

Bytes EncodeBmp4(const Picture& picture) {
  const Bytes rows = FourBitRows(picture);
  // Where the pixels start: file header, info header and 16 colours of four bytes, 118 in all.
  constexpr int kOffset = 14 + 40 + 16 * 4;
  Bytes out = {'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(kOffset + rows.size()));
  Put32(out, 0);
  Put32(out, kOffset);
  InfoHeader(out, picture.width, picture.height, 4, 16, static_cast<int>(rows.size()));
  ColourTable(out, 16);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

Bytes EncodeBmp4Rle(const Picture& picture) {
  Bytes rows;
  // Starts with the bottom row, as the format stores it, so y == 0 is the last row written.
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width;) {
      // Runs are compared by the picture's own pixels, before this replacement, so fuchsia beside
      // index 0 makes two runs of the same colour.
      const std::uint8_t colour = picture.At(x, y) == kFuchsia ? 0 : picture.At(x, y);
      int run = 1;
      while (run < 255 && x + run < picture.width && picture.At(x + run, y) == picture.At(x, y)) ++run;
      // The count is one byte, hence the limit of 255: 300 equal pixels become runs of 255 and 45.
      rows.push_back(static_cast<std::uint8_t>(run));
      // A run alternates between the two halves of this byte, so both hold the colour: five pixels
      // of colour 9 are 05 99.
      rows.push_back(static_cast<std::uint8_t>(colour << 4 | colour));
      x += run;
    }
    // A zero count marks an escape, and the byte after it says which.
    rows.push_back(0);
    rows.push_back(y == 0 ? 1 : 0);  // end of the bitmap, or of the row
  }
  constexpr int kOffset = 14 + 40 + 16 * 4;
  Bytes out = {'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(kOffset + rows.size()));
  Put32(out, 0);
  Put32(out, kOffset);
  InfoHeader(out, picture.width, picture.height, 4, 16, static_cast<int>(rows.size()), kRle4);
  ColourTable(out, 16);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

Bytes EncodeCursor(const Picture& picture, int hot_x, int hot_y) {
  // Colour and mask bits work together: mask 0 shows black or white by the colour bit, while mask
  // 1 with colour 0 leaves the screen as it is.
  const Bytes colour = OneBitRows(picture, [](std::uint8_t c) { return c == kWhite; });
  const Bytes mask = OneBitRows(picture, Transparent);
  Bytes image;
  InfoHeader(image, picture.width, 2 * picture.height, 1, 2, static_cast<int>(colour.size() + mask.size()));
  ColourTable(image, 2);
  image.insert(image.end(), colour.begin(), colour.end());
  image.insert(image.end(), mask.begin(), mask.end());

  Bytes out;
  Put16(out, 0);
  Put16(out, 2);  // cursor
  Put16(out, 1);
  out.push_back(static_cast<std::uint8_t>(picture.width));
  out.push_back(static_cast<std::uint8_t>(picture.height));
  out.push_back(2);
  out.push_back(0);
  // The hot spot takes the two fields that hold planes and bits per pixel in an icon.
  Put16(out, hot_x);
  Put16(out, hot_y);
  Put32(out, static_cast<std::uint32_t>(image.size()));
  // The image follows the 6-byte header and the single 16-byte directory entry.
  Put32(out, 6 + 16);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

Bytes EncodeIcon(const std::vector<Picture>& pictures) {
  // All images are encoded before the directory is written, because each entry needs its image's
  // size and offset.
  std::vector<Bytes> images;
  for (const Picture& p : pictures) {
    const Bytes colour = FourBitRows(p);
    const Bytes mask = OneBitRows(p, Transparent);
    Bytes image;
    InfoHeader(image, p.width, 2 * p.height, 4, 16, static_cast<int>(colour.size() + mask.size()));
    ColourTable(image, 16);
    image.insert(image.end(), colour.begin(), colour.end());
    image.insert(image.end(), mask.begin(), mask.end());
    images.push_back(image);
  }
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, static_cast<int>(pictures.size()));
  // The first image starts after the whole directory: with three pictures, at 6 + 48 = 54.
  auto offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The directory's size bytes say 0 for 256 pixels.
    out.push_back(static_cast<std::uint8_t>(pictures[i].width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(pictures[i].height & 0xFF));
    out.push_back(16);
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, static_cast<std::uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  // Must keep the directory's order, since the offsets were added up in it.
  for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

Bytes EncodeTransparentPng(const Picture& picture) {
  Bytes rgba;
  for (std::uint8_t c : picture.pixels) {
    // Transparent pixels are written as black with alpha 0, all others with alpha 255.
    const Rgb rgb = Transparent(c) ? Rgb{0, 0, 0} : kStandardColours[c];
    rgba.insert(rgba.end(), {rgb.r, rgb.g, rgb.b, static_cast<std::uint8_t>(Transparent(c) ? 0 : 255)});
  }
  return EncodePngRgba(picture.width, picture.height, rgba);
}

}  // namespace artwork
