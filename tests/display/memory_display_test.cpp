// The memory driver: where input goes, what presenting shows, activation, PNG files.
#include "display/memory/memory_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/processes.h"

using namespace j3;

namespace {

// Two windows, both centred: the small one lies inside the big one and is shown last.
class TwoWindows : public ::testing::Test {
 public:
  // Declared before the window pointers because members are initialised in declaration order and
  // both createWindow calls use it; big comes before small for the same reason.
  MemoryDisplay display;
  DisplayWindow* big = display.createWindow(200, 100, nullptr);  // screen 412,334 .. 612,434
  DisplayWindow* small = display.createWindow(100, 50, big);     // screen 462,359 .. 562,409

  // Showing small last puts it on top and makes it active. The final Drain throws away the events
  // this queues, so each test starts from an empty queue.
  void SetUp() override {
    display.showWindow(big);
    display.showWindow(small);
    Drain();
  }

  // Compares pointer values without following them, so it also works for a window that is already
  // destroyed; null or a foreign window gives "?".
  std::string Name(DisplayWindow* w) const { return w == big ? "big" : w == small ? "small" : "?"; }

  std::string Describe(const DisplayEvent& e) const {
    // Indexed by the numeric value of the event type, so the words must stay in the order of that
    // enumeration, with one entry for each type a test can meet.
    static const char* const kTypes[] = {"move",      "down",      "up",        "key",         "keyup",
                                         "close",     "destroyed", "activated", "deactivated", "exposed",
                                         "minimized", "restored",  "lost",      "shutdown"};
    std::string text(kTypes[static_cast<int>(e.type)]);
    text.append(e.repeat ? " repeat " : " ").append(Name(e.window));
    // Only pointer events show a position; for the other types x and y are left out of the text.
    if (e.type == DisplayEvent::Type::PointerMove || e.type == DisplayEvent::Type::ButtonDown ||
        e.type == DisplayEvent::Type::ButtonUp)
      text.append(" ").append(std::to_string(e.x)).append(",").append(std::to_string(e.y));
    return text;
  }

  // Everything queued, as "move small 50,25; up small 0,0".
  std::string Drain() {
    std::string all;
    // The false asks nextEvent not to wait, so the loop ends once the queue is empty. Draining
    // consumes the events: the next call reports only what happened since.
    DisplayEvent e{};
    while (display.nextEvent(&e, false)) all += (all.empty() ? "" : "; ") + Describe(e);
    return all;
  }
};

TEST_F(TwoWindows, PointerGoesToTheTopmostShownWindowInItsOwnPixels) {
  struct Case {
    const char* what;
    int x, y;
    const char* expected;
  };
  // Positions are screen pixels, expectations window pixels: 512,384 less small's corner 462,359
  // gives 50,25. Right and bottom edges are exclusive: big starts at 412 and is 200 wide, so 611
  // is its last column and 612 is outside.
  const Case cases[] = {
      {"centre, over both", 512, 384, "move small 50,25"},
      {"small's top-left pixel", 462, 359, "move small 0,0"},
      {"just left of small", 461, 359, "move big 49,25"},
      {"big's bottom-right pixel", 611, 433, "move big 199,99"},
      {"just outside big", 612, 433, ""},
      {"screen corner", 0, 0, ""},
  };
  for (const Case& c : cases) {
    display.movePointer(c.x, c.y);
    EXPECT_EQ(Drain(), c.expected) << c.what;
  }

  // Raising changes both the stacking and the active window, the loser being told first. The same
  // screen point now counts from big's corner: 512 - 412 = 100, 384 - 334 = 50.
  display.raise(big);
  ASSERT_EQ(Drain(), "deactivated small; activated big");
  display.movePointer(512, 384);
  EXPECT_EQ(Drain(), "move big 100,50") << "centre after raising big";

  display.raise(small);
  display.minimize(small);
  // Minimising the active window deactivates it before reporting it minimised, and big is not
  // activated in its place.
  ASSERT_EQ(Drain(), "deactivated big; activated small; deactivated small; minimized small");
  display.movePointer(512, 384);
  EXPECT_EQ(Drain(), "move big 100,50") << "centre with small minimised";
  // Exposing the minimised window is enough for it to take the pointer again; neither a restored
  // nor an activated event comes with it.
  display.expose(small);
  display.movePointer(512, 384);
  EXPECT_EQ(Drain(), "exposed small; move small 50,25") << "centre after restoring small";
}

TEST_F(TwoWindows, AWindowMovesWithThePointerOnlyWhileThePressThatBeganTheMoveHolds) {
  int x = 0, y = 0;
  display.beginMove(small);  // no button held: nothing to follow
  display.movePointer(470, 360);
  display.position(small, &x, &y);
  EXPECT_EQ(x, 462);
  display.pressButton();
  // Asked for first, so that if big were wrongly accepted it would move, and the check of its
  // position below would fail.
  display.beginMove(big);  // the press is small's
  display.beginMove(small);
  // Two steps, to show that the shifts add up: from the press at 470,360 to 590,440 is 120,80,
  // which puts small's corner at 582,439.
  display.movePointer(500, 400);
  display.movePointer(590, 440);
  display.position(small, &x, &y);
  EXPECT_EQ(x, 462 + 120);
  EXPECT_EQ(y, 359 + 80);
  display.position(big, &x, &y);
  EXPECT_EQ(x, 412) << "the other window stays";
  display.releaseButton();
  display.movePointer(600, 450);
  display.position(small, &x, &y);
  EXPECT_EQ(x, 462 + 120) << "moved after the release";
  // The release reads 8,1 like the press, because the window travelled with the pointer: 590 - 582
  // and 440 - 439. The last move counts from the new corner too: 600 - 582 = 18, 450 - 439 = 11.
  EXPECT_EQ(Drain(), "move small 8,1; down small 8,1; up small 8,1; move small 18,11")
      << "the moves while it followed the pointer are not reported";
}

TEST_F(TwoWindows, PressIsCapturedByItsWindowUntilRelease) {
  display.movePointer(470, 360);
  display.pressButton();
  display.movePointer(420, 340);  // over big only
  display.movePointer(5, 5);      // over no window
  display.releaseButton();
  display.movePointer(420, 340);
  // While captured, positions still count from small's corner and may be negative: 420 - 462 =
  // -42, 340 - 359 = -19. After the release the same screen point belongs to big again, as 8,6.
  EXPECT_EQ(Drain(),
            "move small 8,1; down small 8,1; move small -42,-19; move small -457,-354; up small -457,-354; "
            "move big 8,6");

  // The argument arrives as the event's click count. The press is taken from the queue by hand to
  // read it, so the Drain after it sees only the release.
  display.pressButton(2);
  DisplayEvent e{};
  ASSERT_TRUE(display.nextEvent(&e, false));
  EXPECT_EQ(e.clicks, 2) << "a double-click's second press";
  display.releaseButton();
  EXPECT_EQ(Drain(), "up big 8,6");

  display.movePointer(5, 5);
  display.pressButton();
  display.movePointer(470, 360);
  display.releaseButton();
  // The press itself queues nothing, having no window under it, and the release goes to whatever
  // window is under the pointer by then.
  EXPECT_EQ(Drain(), "move small 8,1; up small 8,1") << "a press on the bare screen captures nothing";
}

TEST_F(TwoWindows, ActivationFollowsShowAndRaiseAndKeysGoToTheActiveWindow) {
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture and get the fixture as an argument
    // instead.
    void (*act)(TwoWindows&);
    const char* expected;
  };
  // The steps run in order on one display and each starts from the state the previous one left, so
  // a row cannot be moved or removed alone. After "close small" no row may use small.
  const Step steps[] = {
      {"key while small is active", [](TwoWindows& t) { t.display.pressKey(DisplayKey::Tab, true); },
       "key small; keyup small"},
      {"raise big", [](TwoWindows& t) { t.display.raise(t.big); }, "deactivated small; activated big"},
      {"raise big again", [](TwoWindows& t) { t.display.raise(t.big); }, ""},
      {"key while big is active", [](TwoWindows& t) { t.display.pressKey(DisplayKey::Enter); }, "key big; keyup big"},
      {"show small", [](TwoWindows& t) { t.display.showWindow(t.small); }, "deactivated big; activated small"},
      {"window system deactivates", [](TwoWindows& t) { t.display.deactivate(t.small); }, "deactivated small"},
      {"key with nothing active", [](TwoWindows& t) { t.display.pressKey(DisplayKey::Space); }, ""},
      {"window system activates big", [](TwoWindows& t) { t.display.activate(t.big); }, "activated big"},
      {"key held down on big, repeated",
       [](TwoWindows& t) {
         t.display.keyDown(DisplayKey::Space);
         // A second press without a release between, flagged as a repeat by the last argument.
         t.display.keyDown(DisplayKey::Space, false, true);
       },
       "key big; key repeat big"},
      {"held key let go after small is shown",
       [](TwoWindows& t) {
         t.display.showWindow(t.small);
         // A release goes to the window active at that moment, not to the one that got the press:
         // big saw the key go down, small sees it come up.
         t.display.keyUp(DisplayKey::Space);
       },
       "deactivated big; activated small; keyup small"},
      {"window system activates big again", [](TwoWindows& t) { t.display.activate(t.big); },
       "deactivated small; activated big"},
      {"close small", [](TwoWindows& t) { t.display.destroyWindow(t.small); }, ""},
      {"key after closing", [](TwoWindows& t) { t.display.pressKey(DisplayKey::Escape); }, "key big; keyup big"},
  };
  for (const Step& step : steps) {
    step.act(*this);
    EXPECT_EQ(Drain(), step.expected) << step.what;
  }
  EXPECT_EQ(display.activeWindow(), big);
  EXPECT_EQ(display.windows(), std::vector<DisplayWindow*>{big});
}

TEST_F(TwoWindows, AWindowDestroyedFromOutsideVanishesAndThePointerFallsThrough) {
  display.destroyFromOutside(small);
  // Small was active, yet no deactivation is reported, only the destruction.
  EXPECT_EQ(Drain(), "destroyed small");
  EXPECT_FALSE(display.isShown(small));
  EXPECT_TRUE(display.isOpen(small)) << "the program still owns it until destroyWindow";
  display.movePointer(512, 384);
  EXPECT_EQ(Drain(), "move big 100,50");
  display.destroyWindow(small);
  EXPECT_EQ(display.windows(), std::vector<DisplayWindow*>{big});

  // From here createWindow returns null, the failure a caller has to check for.
  display.refuseWindows(true);
  EXPECT_EQ(display.createWindow(10, 10, nullptr), nullptr) << "a display that refuses windows";
}

TEST(MemoryDisplayTest, PresentShowsOnlyTheGivenRectangles) {
  MemoryDisplay display;
  DisplayWindow* w = display.createWindow(40, 30, nullptr);
  int x = 0, y = 0;
  display.position(w, &x, &y);
  EXPECT_EQ(x, (1024 - 40) / 2);
  EXPECT_EQ(y, (768 - 30) / 2);

  const Framebuffer fb = display.framebuffer(w);
  ASSERT_EQ(fb.width, 40);
  ASSERT_EQ(fb.height, 30);
  // The whole frame is painted, so a presented pixel that still reads 0 was held back by the
  // rectangles and not by missing drawing. The pitch counts pixels, not bytes.
  for (int row = 0; row < fb.height; ++row)
    for (int col = 0; col < fb.width; ++col) fb.pixels[row * fb.pitch + col] = 0x123456;
  // The second rectangle sticks out of the 40 x 30 window and is cut to 5 x 5.
  const DisplayRect rects[] = {{2, 3, 4, 5}, {35, 25, 10, 10}, {50, 50, 5, 5}};  // the last is off the window
  display.present(w, rects, 3);

  struct Case {
    int x, y;
    std::uint32_t expected;
  };
  // The first rectangle covers columns 2 to 5 and rows 3 to 7, so 5,7 is its last pixel while 6,7
  // and 5,8 lie just past it.
  const Case cases[] = {{2, 3, 0x123456},   {5, 7, 0x123456},   {6, 7, 0},   {5, 8, 0},  {1, 3, 0},
                        {35, 25, 0x123456}, {39, 29, 0x123456}, {34, 29, 0}, {20, 15, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(display.presentedPixel(w, c.x, c.y), c.expected) << "pixel " << c.x << "," << c.y;
  // One call counts once, however many rectangles it is given.
  EXPECT_EQ(display.presentCount(), 1u);
  EXPECT_EQ(display.presentedPixelCount(), 4u * 5u + 5u * 5u) << "only pixels inside the window count";

  // Pixel 2,3 was presented earlier, so this shows that the presented picture is kept apart from
  // the framebuffer: it holds the old colour until the next present.
  fb.pixels[3 * fb.pitch + 2] = 0xABCDEF;
  EXPECT_EQ(display.presentedPixel(w, 2, 3), 0x123456u) << "drawing alone shows nothing";
}

TEST(MemoryDisplayTest, CursorsAreRecordedAndWaitingWithoutAHandlerReturns) {
  MemoryDisplay display;
  const std::uint32_t hand[4] = {0xFF000000, 0, 0, 0xFFFFFFFF};
  DisplayCursor* cursor = display.createCursor(hand, 2, 2, 1, 0);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(display.currentCursor(), display.arrowCursor());
  display.setCursor(cursor);
  EXPECT_EQ(display.currentCursor(), cursor);
  const MemoryDisplay::CursorImage* image = display.cursorImage(cursor);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->argb, std::vector<std::uint32_t>(hand, hand + 4));
  EXPECT_EQ(image->hotX, 1);
  EXPECT_TRUE(display.cursorImage(display.arrowCursor())->arrow);

  DisplayEvent e{};
  // Asked to wait on an empty queue with no handler set, the driver returns false instead of
  // blocking, so a test cannot hang here.
  EXPECT_FALSE(display.nextEvent(&e, true));
  int waits = 0;
  // The handler stands in for the outside world: it runs when a wait finds the queue empty, and
  // the event it queues is what that same nextEvent call returns.
  display.setWaitHandler([&] {
    display.queueEvent({DisplayEvent::Type::Shutdown, nullptr});
    ++waits;
  });
  ASSERT_TRUE(display.nextEvent(&e, true));
  EXPECT_EQ(e.type, DisplayEvent::Type::Shutdown);
  EXPECT_EQ(waits, 1);
}

TEST(MemoryDisplayTest, SavedPngReadsBackWithTheSizeAndPixelsPresented) {
  if (!InPath("identify") || !InPath("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  MemoryDisplay display;
  // Wide enough that the image data needs more than one stored deflate block.
  constexpr int kW = 300, kH = 90;
  DisplayWindow* w = display.createWindow(kW, kH, nullptr);
  const Framebuffer fb = display.framebuffer(w);
  // Each channel varies in its own way, so swapped channels, swapped axes or shifted rows would
  // show. Red and blue wrap at 256: pixel 299,89 is 0x2BB284. At three bytes a pixel the image is
  // 81000 bytes, over the 65535 a stored block can hold.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      fb.pixels[y * fb.pitch + x] = static_cast<std::uint32_t>((x & 0xFF) << 16 | (y * 2) << 8 | ((x + y) & 0xFF));
  const DisplayRect all{0, 0, kW, kH};
  // Needed before saving, since the file is compared with the presented pixels and not with the
  // framebuffer.
  display.present(w, &all, 1);

  // The process id keeps test runs going on at the same time from sharing a file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("j3_display_test_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(display.savePng(w, path));
  const CommandResult identify = RunCommand({"identify", "-format", "%w %h", path}, {}, Milliseconds(10000));
  // Error output is joined on, so a complaint about the file fails the test even when the size is
  // right.
  EXPECT_EQ(identify.out + identify.err, "300 90");

  const std::string ppm = RunCommand({"convert", path, "-depth", "8", "ppm:-"}, {}, Milliseconds(10000)).out;
  const std::string header = "P6\n300 90\n255\n";
  // Removed before the assertions below, which leave the test at once when they fail and would
  // leave the file behind.
  std::filesystem::remove(path);
  // 14 header bytes and 81000 of pixels; the exact size also keeps the indexing below inside the
  // string.
  ASSERT_EQ(ppm.size(), header.size() + kW * kH * 3) << "decoded image of the wrong size";
  ASSERT_EQ(ppm.substr(0, header.size()), header);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::size_t at = header.size() + static_cast<std::size_t>((y * kW + x) * 3);
      // Through unsigned char because plain char may be signed: a byte such as 0xB2 would turn
      // negative and its sign bits would spoil the higher channels.
      const std::uint32_t got = static_cast<std::uint32_t>(static_cast<unsigned char>(ppm[at]) << 16 |
                                                           static_cast<unsigned char>(ppm[at + 1]) << 8 |
                                                           static_cast<unsigned char>(ppm[at + 2]));
      // Stops at the first wrong pixel instead of reporting up to 27000 of them.
      ASSERT_EQ(got, display.presentedPixel(w, x, y)) << "pixel " << x << "," << y;
    }
}

}  // namespace
