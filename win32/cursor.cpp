// LoadCursorA from .cur files, SetCursor and the arrow that each pointer move
// starts from (only the cursor that results from a move reaches the display), and
// the program's icon from its .ico file.
#include "win32/cursor.h"

#include <algorithm>

#include "win32/bitmap_decoder.h"
#include "win32/resources.h"

using namespace j3;

namespace {

constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint32_t kIconType = 1;
constexpr std::uint32_t kCursorType = 2;

unsigned gSession = 1;
HCURSOR gCurrent = nullptr;
HCURSOR gShown = nullptr;
unsigned gShownSession = 0;
bool gInPointer = false;

std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

Cursor& Arrow() {
  static Cursor arrow = [] {
    Cursor c;
    c.arrow = true;
    return c;
  }();
  return arrow;
}

DisplayCursor* NativeOf(Cursor* cursor, Display* display) {
  if (cursor->native == nullptr || cursor->session != gSession) {
    cursor->native = cursor->arrow ? display->arrowCursor()
                                   : display->createCursor(cursor->argb.data(), cursor->width, cursor->height,
                                                           cursor->hotX, cursor->hotY);
    cursor->session = gSession;
  }
  return cursor->native;
}

void ShowCurrent() {
  Display* display = GetDisplay();
  if (display == nullptr || gCurrent == nullptr) return;
  if (gShown == gCurrent && gShownSession == gSession) return;
  DisplayCursor* native = NativeOf(gCurrent, display);
  if (native == nullptr) return;
  display->setCursor(native);
  gShown = gCurrent;
  gShownSession = gSession;
}

bool AnyAlpha(const DibImage& image, const std::uint8_t* rows) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if ((DibPixel(image, rows, x, y) >> 24) != 0) return true;
  return false;
}

// With a mask: set bits are transparent, the rest opaque in their colour; without,
// the colours' own alpha.
std::vector<std::uint32_t> CursorPixels(const DibImage& image, const std::uint8_t* colours, const std::uint8_t* mask) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t colour = DibPixel(image, colours, x, y);
      std::uint32_t pixel = colour;
      if (mask != nullptr) pixel = DibMaskBit(image, mask, x, y) ? 0u : 0xFF000000u | (colour & 0xFFFFFFu);
      argb[static_cast<std::size_t>(y * image.width + x)] = pixel;
    }
  }
  return argb;
}

}  // namespace

namespace {

// The directory entry to decode: a cursor's first, an icon's largest (width 0 is 256).
const std::uint8_t* ChooseEntry(const std::uint8_t* data, std::size_t size, std::uint32_t type) {
  const std::size_t count = U16(data + 4);
  if (count > (size - kDirectoryBytes) / kEntryBytes) return nullptr;
  const std::uint8_t* chosen = data + kDirectoryBytes;
  if (type == kCursorType) return chosen;
  auto width = [](const std::uint8_t* entry) { return entry[0] == 0 ? 256 : entry[0]; };
  for (std::size_t i = 1; i < count; ++i) {
    const std::uint8_t* entry = data + kDirectoryBytes + i * kEntryBytes;
    if (width(entry) > width(chosen)) chosen = entry;
  }
  return chosen;
}

std::unique_ptr<Cursor> DecodeIconDirectory(const std::uint8_t* data, std::size_t size, std::uint32_t type) {
  if (data == nullptr || size < kDirectoryBytes + kEntryBytes) return nullptr;
  if (U16(data) != 0 || U16(data + 2) != type || U16(data + 4) == 0) return nullptr;
  const std::uint8_t* entry = ChooseEntry(data, size, type);
  if (entry == nullptr) return nullptr;
  const std::size_t bytes = U32(entry + 8);
  const std::size_t offset = U32(entry + 12);
  if (offset > size || bytes > size - offset) return nullptr;

  DibImage image;
  if (!ParseDibHeader(data + offset, bytes, 2, &image)) return nullptr;
  const std::size_t colourBytes = DibStride(image.width, image.bitCount) * static_cast<std::size_t>(image.height);
  const std::size_t maskBytes = DibStride(image.width, 1) * static_cast<std::size_t>(image.height);
  if (image.headerBytes > bytes || colourBytes > bytes - image.headerBytes) return nullptr;
  const std::uint8_t* colours = data + offset + image.headerBytes;
  const bool hasMask = maskBytes <= bytes - image.headerBytes - colourBytes;
  const bool useAlpha = image.bitCount == 32 && AnyAlpha(image, colours);
  if (!hasMask && !useAlpha) return nullptr;
  const std::uint8_t* mask = colours + colourBytes;

  auto cursor = std::make_unique<Cursor>();
  cursor->width = image.width;
  cursor->height = image.height;
  if (type == kCursorType) {
    cursor->hotX = std::min(static_cast<int>(U16(entry + 4)), image.width - 1);
    cursor->hotY = std::min(static_cast<int>(U16(entry + 6)), image.height - 1);
  }
  cursor->argb = CursorPixels(image, colours, useAlpha ? nullptr : mask);
  return cursor;
}

HICON gProgramIcon = nullptr;

}  // namespace

std::unique_ptr<Cursor> j3::DecodeCursor(const std::uint8_t* data, std::size_t size) {
  return DecodeIconDirectory(data, size, kCursorType);
}

std::unique_ptr<Cursor> j3::DecodeIcon(const std::uint8_t* data, std::size_t size) {
  return DecodeIconDirectory(data, size, kIconType);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  return instance == nullptr ? nullptr : DecodedResource(instance->icons, name, DecodeIcon);
}

void j3::SetProgramIcon(HICON icon) { gProgramIcon = icon; }

void j3::ShowProgramIcon(DisplayWindow* window) {
  Display* display = GetDisplay();
  if (display == nullptr || gProgramIcon == nullptr || window == nullptr) return;
  display->setIcon(window, gProgramIcon->argb.data(), gProgramIcon->width, gProgramIcon->height);
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr) return name == IDC_ARROW ? &Arrow() : nullptr;
  Cursor* cursor = DecodedResource(instance->cursors, name, DecodeCursor);
  if (cursor != nullptr && GetDisplay() != nullptr) NativeOf(cursor, GetDisplay());
  return cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
  if (cursor == nullptr) return nullptr;  // a cursor that failed to load changes nothing
  HCURSOR old = gCurrent;
  gCurrent = cursor;
  if (!gInPointer) ShowCurrent();
  return old;
}

HCURSOR GetCursor() { return gCurrent; }

void j3::BeginDisplaySession() {
  ++gSession;
  gShown = nullptr;
  gCurrent = nullptr;
}

void j3::BeginPointerCursor() {
  gInPointer = true;
  gCurrent = &Arrow();
}

void j3::EndPointerCursor() {
  gInPointer = false;
  ShowCurrent();
}

bool j3::InPointerCursor() { return gInPointer; }
void j3::RestorePointerCursor(bool inPointer) { gInPointer = inPointer; }
