#include "pictures/picture_catalog.h"

#include <map>
#include <utility>

HIMAGELIST LogoStrip = nullptr;
HIMAGELIST AboutStrip = nullptr;
HIMAGELIST MenuStrip = nullptr;
HIMAGELIST PassiveWordStrip = nullptr;
HIMAGELIST TamilWordStrip = nullptr;
HIMAGELIST TenseLabelStrip = nullptr;
HIMAGELIST FrameButtonStrip = nullptr;
HCURSOR HandCursor = nullptr;
HCURSOR ArrowCursor = nullptr;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr int kHandCursorId = 1000;
// The resource id of bitmap n in the art set of scale s is n + s * kArtSetStride.
constexpr int kArtSetStride = 1000;

// What a strip is made of, so that the same strip can be made from a larger set.
struct StripRecipe {
  int width, height, room, first, last;
  COLORREF mask;
};

HINSTANCE CatalogModule = nullptr;
std::map<HIMAGELIST, StripRecipe> Recipes;
std::map<std::pair<HIMAGELIST, int>, HIMAGELIST> LargerStrips;
PictureDrawer Drawer = nullptr;

// Adds bitmaps first..last, in ascending id order, so picture k is bitmap first + k.
void AddBitmaps(HINSTANCE module, HIMAGELIST strip, int first, int last, COLORREF mask, int idOffset = 0) {
  for (int id = first; id <= last; ++id)
    ImageList_AddMasked(strip, LoadBitmapA(module, MAKEINTRESOURCEA(id + idOffset)), mask);
}

HIMAGELIST MakeStrip(HINSTANCE module, const StripRecipe& r) {
  HIMAGELIST strip = ImageList_Create(r.width, r.height, ILC_MASK, r.room, 0);
  AddBitmaps(module, strip, r.first, r.last, r.mask);
  Recipes[strip] = r;
  // A strip made again where an earlier run's was has none of its larger strips.
  for (int set = 2; set <= 4; ++set) LargerStrips.erase({strip, set});
  return strip;
}

}  // namespace

void LoadPictureCatalog(HINSTANCE module) {
  CatalogModule = module;
  LogoStrip = MakeStrip(module, {180, 99, 1, 94, 94, kWhite});
  AboutStrip = MakeStrip(module, {132, 37, 5, 95, 99, kWhite});
  MenuStrip = MakeStrip(module, {121, 24, 8, 86, 93, kWhite});
  // Both word strips are made with room for 56 pictures, more than they hold.
  PassiveWordStrip = MakeStrip(module, {250, 16, 56, 71, 85, kWhite});
  TamilWordStrip = MakeStrip(module, {122, 16, 56, 1, 53, kWhite});
  TenseLabelStrip = MakeStrip(module, {89, 18, 15, 54, 68, kWhite});
  HandCursor = LoadCursorA(module, MAKEINTRESOURCEA(kHandCursorId));
  ArrowCursor = LoadCursorA(nullptr, IDC_ARROW);
  // The frame faces have no black, so masking black draws them whole, white border included.
  FrameButtonStrip = MakeStrip(module, {14, 14, 2, 69, 70, kBlack});
}

void DrawPicture(HIMAGELIST strip, int k, HDC dc, int x, int y) {
  if (Drawer != nullptr)
    Drawer(strip, k, dc, x, y);
  else
    ImageList_Draw(strip, k, dc, x, y, ILD_TRANSPARENT);
}

void SetPictureDrawer(PictureDrawer drawer) { Drawer = drawer; }

HIMAGELIST StripAtSet(HIMAGELIST strip, int set) {
  const auto recipe = Recipes.find(strip);
  if (set <= 1 || recipe == Recipes.end()) return strip;
  HIMAGELIST& larger = LargerStrips[{strip, set}];
  if (larger == nullptr) {
    const StripRecipe& r = recipe->second;
    larger = ImageList_Create(r.width * set, r.height * set, ILC_MASK, r.room, 0);
    AddBitmaps(CatalogModule, larger, r.first, r.last, r.mask, set * kArtSetStride);
  }
  return larger;
}
