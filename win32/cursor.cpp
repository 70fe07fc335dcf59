// Cursor state: LoadCursorA from .cur files, SetCursor, and the arrow that each
// pointer move starts from (only the cursor that results from a move reaches the
// display), each cursor made on the display of the current session.
#include "win32/cursor.h"

#include <algorithm>
#include <cmath>

#include "win32/bitmap.h"
#include "win32/device_scale.h"
#include "win32/drawing.h"
#include "win32/icon_decoder.h"
#include "win32/resources.h"

using namespace j3;

namespace {

// Counts the runs on a display: a cursor made in an earlier one is made again.
unsigned gSession = 1;

// The cursor of a run on a display; a new run starts from {}.
struct CursorState {
  HCURSOR current = nullptr;
  HCURSOR shown = nullptr;
  unsigned shownSession = 0;
  bool inPointer = false;
};
CursorState gCursor;

Cursor& Arrow() {
  static Cursor arrow = [] {
    Cursor c;
    c.arrow = true;
    return c;
  }();
  return arrow;
}

// The cursor as the display shows it, at its scale: the cursor of the art set for it,
// filtered down between sets, its alpha with it.
Cursor AtScale(const Cursor& cursor, double scale) {
  const int set = SetForScale(scale);
  const Cursor* source = &cursor;
  int n = 1;
  if (set > 1 && cursor.module != nullptr) {
    const auto& sets = cursor.module->largerCursors;
    const std::size_t k = std::min(static_cast<std::size_t>(set - 2), sets.size() - 1);
    const Cursor* larger =
        DecodedResource(sets[k], MAKEINTRESOURCEA(static_cast<int>(cursor.id + set * kArtSetStride)), DecodeCursor);
    if (larger != nullptr && larger->width == cursor.width * set) source = larger, n = set;
  }
  if (IsSetScale(scale) && n == set) return *source;
  Cursor shown;
  shown.width = static_cast<int>(std::ceil(cursor.width * scale));
  shown.height = static_cast<int>(std::ceil(cursor.height * scale));
  shown.hotX = ToDevice(cursor.hotX, scale);
  shown.hotY = ToDevice(cursor.hotY, scale);
  // Alpha and colour filtered alike: a Bitmap of the colours, the alpha as coverage.
  Bitmap colours;
  colours.width = source->width;
  colours.height = source->height;
  colours.pixels.resize(source->argb.size());
  for (std::size_t i = 0; i < source->argb.size(); ++i)
    colours.pixels[i] = source->argb[i] >> 24 == 0 ? 0 : source->argb[i] & 0xFFFFFF;
  const FilteredPicture filtered =
      FilterDown(colours, 0, source->width, source->height, false, 0, shown.width, shown.height);
  std::vector<std::uint8_t> alpha(source->argb.size());
  for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = source->argb[i] >> 24 != 0;
  const FilteredPicture coverage =
      FilterMaskDown(alpha, source->width, source->height, 0xFFFFFF, shown.width, shown.height);
  shown.argb.resize(filtered.colour.size());
  for (std::size_t i = 0; i < shown.argb.size(); ++i) {
    // The colours were averaged over every sample, transparent ones as black: divide
    // by the coverage to take those out.
    const unsigned a = coverage.coverage[i];
    std::uint32_t c = 0;
    if (a > 0)
      for (int shift : {16, 8, 0})
        c |= std::min<std::uint32_t>(255, ((filtered.colour[i] >> shift & 0xFF) * 255 + a / 2) / a) << shift;
    shown.argb[i] = static_cast<std::uint32_t>(a) << 24 | c;
  }
  return shown;
}

DisplayCursor* NativeOf(Cursor* cursor, Display* display) {
  // Made again where the display's scale has changed since (the window system's
  // cursor picture does not follow a window to another scale).
  const double scale = display->scale();
  if (cursor->native == nullptr || cursor->session != gSession || (!cursor->arrow && cursor->nativeScale != scale)) {
    if (cursor->arrow) {
      cursor->native = display->arrowCursor();
    } else {
      const Cursor shown = AtScale(*cursor, scale);
      cursor->native = display->createCursor(shown.argb.data(), shown.width, shown.height, shown.hotX, shown.hotY);
    }
    cursor->session = gSession;
    cursor->nativeScale = scale;
  }
  return cursor->native;
}

void ShowCurrent() {
  Display* display = GetDisplay();
  if (display == nullptr || gCursor.current == nullptr) return;
  if (gCursor.shown == gCursor.current && gCursor.shownSession == gSession) return;
  DisplayCursor* native = NativeOf(gCursor.current, display);
  if (native == nullptr) return;
  display->setCursor(native);
  gCursor.shown = gCursor.current;
  gCursor.shownSession = gSession;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr) return name == IDC_ARROW ? &Arrow() : nullptr;
  Cursor* cursor = DecodedResource(instance->cursors, name, DecodeCursor);
  if (cursor != nullptr && cursor->module == nullptr) {
    cursor->module = instance;
    cursor->id = FindEmbeddedFile(instance->cursors, name)->id;
  }
  if (cursor != nullptr && GetDisplay() != nullptr) NativeOf(cursor, GetDisplay());
  return cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
  if (cursor == nullptr) return nullptr;  // a cursor that failed to load changes nothing
  HCURSOR old = gCursor.current;
  gCursor.current = cursor;
  if (!gCursor.inPointer) ShowCurrent();
  return old;
}

HCURSOR GetCursor() { return gCursor.current; }

void j3::BeginDisplaySession() {
  ++gSession;
  gCursor = {};
}

void j3::ShowCursorAtScale() {
  gCursor.shown = nullptr;
  if (!gCursor.inPointer) ShowCurrent();
}

void j3::BeginPointerCursor() {
  gCursor.inPointer = true;
  gCursor.current = &Arrow();
}

void j3::EndPointerCursor() {
  gCursor.inPointer = false;
  ShowCurrent();
}

bool j3::InPointerCursor() { return gCursor.inPointer; }
void j3::RestorePointerCursor(bool inPointer) { gCursor.inPointer = inPointer; }
