/*
 * Produces the two sides of a pixel comparison: ExpectedControl composes a control from pictures
 * decoded by EmbeddedPicture, while PresentedControl reads the same area back from the session.
 * Both give rows top to bottom, so the results can be compared pixel by pixel. Lookups that find
 * nothing record a test failure and still return a value, so the calling test runs on unless it
 * checks.
 */
#include "tests/tutor/window_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "pictures/picture_catalog.h"
#include "resources/program_module.h"
#include "tutor/main_window.h"
#include "win32/dialog_units.h"
#include "win32/module.h"
#include "win32/window.h"

using namespace j3;

int RunProgram() {
  const int result = WinMain(ProgramInstance(), nullptr, nullptr, 0);
  // The program loads its strips once and keeps them to its end, the end of its
  // process; a test process that runs it many times frees each run's strips itself.
  for (HIMAGELIST* strip :
       {&LogoStrip, &AboutStrip, &MenuStrip, &PassiveWordStrip, &TamilWordStrip, &TenseLabelStrip, &FrameButtonStrip}) {
    // The strip variables are globals that outlive the run, so each is cleared after its list is
    // destroyed and no freed handle is left for the next run.
    ImageList_Destroy(*strip);
    *strip = nullptr;
  }
  return result;
}

HWND OpenFromMenu(UiSession& session, int menuButton) {
  session.clickControl(MainWindow, menuButton);
  HWND window = session.activeWindow();
  // EXPECT does not stop the test: when nothing opened, the caller gets MainWindow back and its
  // later clicks go there.
  EXPECT_NE(window, MainWindow) << "menu button " << menuButton << " opened no window";
  return window;
}

Picture EmbeddedPicture(int bitmapId, int n) {
  const HINSTANCE module = ProgramInstance();
  const std::span<const EmbeddedFile> files =
      n == 1 ? module->bitmaps : module->largerBitmaps[static_cast<std::size_t>(n - 2)];
  // Scale 1 uses the plain id, not one stride more; n = 2 reads largerBitmaps[0] and looks for
  // bitmapId plus two strides.
  const long id = n == 1 ? bitmapId : bitmapId + n * kArtSetStride;
  for (const EmbeddedFile& file : files) {
    if (file.id != id) continue;
    std::string error;
    const test_bmp::Dib dib = test_bmp::ReadBmp({file.data, file.size}, &error);
    if (!error.empty()) ADD_FAILURE() << "bitmap " << bitmapId << ": " << error;
    return PictureOf(dib);
  }
  ADD_FAILURE() << "bitmap " << bitmapId << " is not embedded at " << n << "x";
  return {};
}

Picture ExpectedControl(int width, int height, int firstBitmapId, std::span<const PicturePlacement> placements,
                        std::uint32_t mask, std::uint32_t ground, int n) {
  width *= n;
  height *= n;
  Picture control{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), ground)};
  for (const PicturePlacement& placement : placements) {
    const Picture picture = EmbeddedPicture(firstBitmapId + placement.picture, n);
    for (int y = 0; y < picture.height && y < height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        // Placements carry only an x and start at the top row. With x = -3 at n = 2 the picture
        // begins at -6, so its first six columns are dropped. Later placements paint over earlier
        // ones.
        const int cx = placement.x * n + x;
        if (cx < 0 || cx >= width || picture.at(x, y) == mask) continue;
        control.pixels[static_cast<std::size_t>(y * width + cx)] = picture.at(x, y);
      }
  }
  return control;
}

Picture PresentedControl(const UiSession& session, HWND control) {
  const SIZE size = ClientSize(control);
  // Halves round up: 100 client pixels at scale 2.625 are 262.5, giving 263 device pixels.
  const auto device = [&session](int v) { return static_cast<int>(std::floor(v * session.scale() + 0.5)); };
  Picture picture{device(size.cx), device(size.cy), {}};
  picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(session.devicePixel(control, x, y));
  return picture;
}

void SavePngIfAsked(const UiSession& session, HWND topLevel, const std::string& name) {
  const std::string folder = AskedPngFolder();
  if (folder.empty()) return;
  const std::string path = (std::filesystem::path(folder) / name).string();
  EXPECT_TRUE(session.savePng(topLevel, path)) << "cannot write " << path;
}

std::string WindowText(HWND window) {
  // Text beyond 255 characters is cut, as the last byte holds the terminator.
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

SIZE ClientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Position and size are converted to pixels separately and the size halved only afterwards, so
// each conversion rounds on its own.
POINT ControlCentre(const j3::DialogTemplate& layout, int id) {
  for (const j3::DialogItemTemplate& item : layout.items)
    if (item.id == id)
      return {j3::kFrameWidth + j3::DialogUnitsToPixelsX(item.x) + j3::DialogUnitsToPixelsX(item.cx) / 2,
              j3::kFrameWidth + j3::DialogUnitsToPixelsY(item.y) + j3::DialogUnitsToPixelsY(item.cy) / 2};
  ADD_FAILURE() << layout.name << " has no control " << id;
  return {0, 0};
}
