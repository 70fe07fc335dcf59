// The memory driver: offscreen windows on a virtual screen (1024 x 768 layout pixels
// at the scale a test sets, 1 unless it sets one), input queued by a test in screen
// device pixels, and a "presented" copy of each window that changes only when the
// program presents, so a test sees what a person would.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"

namespace j3 {

class MemoryDisplay : public Display {
 public:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  struct CursorImage {
    std::vector<std::uint32_t> argb;  // empty for the arrow
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    bool arrow = false;
  };

  // scale: device pixels per layout pixel, as a screen of that density reports it;
  // the screen is 1024 x 768 times it.
  explicit MemoryDisplay(double scale = 1);
  ~MemoryDisplay() override;

  int screenWidth() const;
  int screenHeight() const;

  // ---- the driver contract ----
  double scale() override { return scale_; }
  DisplayWindow* createWindow(int w, int h, DisplayWindow* owner) override;
  void setRole(DisplayWindow* window, const char* role) override;
  void destroyWindow(DisplayWindow* window) override;
  void showWindow(DisplayWindow* window) override;
  Framebuffer framebuffer(DisplayWindow* window) override;
  void present(DisplayWindow* window, const DisplayRect* rects, int count) override;
  void position(DisplayWindow* window, int* x, int* y) override;
  void setTitle(DisplayWindow* window, const char* title) override;
  void minimize(DisplayWindow* window) override;
  void restore(DisplayWindow* window) override;
  void beginMove(DisplayWindow* window) override;
  void raise(DisplayWindow* window) override;
  // With wait and nothing queued, calls the wait handler until something is queued;
  // without a handler it returns false rather than block a single-threaded caller.
  bool nextEvent(DisplayEvent* event, bool wait) override;
  DisplayCursor* createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) override;
  DisplayCursor* arrowCursor() override;
  void setCursor(DisplayCursor* cursor) override;
  void setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) override;
  void setClipboardText(const char* utf8) override;
  // What the test turned the screen to (turn); the size does not matter here.
  Arrangement arrangementFor(int w, int h) override;
  bool resizeWindow(DisplayWindow* window, int w, int h) override;

  // ---- the test side: input, as the window system would deliver it ----
  // Called on the program's side when it waits with an empty queue; returns once
  // something is queued (or the handler gives up).
  void setWaitHandler(std::function<void()> handler);
  // Called after each present with the window's framebuffer and the rectangles shown,
  // as a benchmark that weighs what a driver would do with them.
  using PresentHandler = std::function<void(DisplayWindow*, const Framebuffer&, const DisplayRect*, int)>;
  void setPresentHandler(PresentHandler handler) { presentHandler_ = std::move(handler); }
  // Pointer events go to the topmost shown window under the pointer, or to the
  // window holding the press until the release.
  void movePointer(int screenX, int screenY);
  void pressButton(int clicks = 1);
  void releaseButton();
  // A key tapped: down and up, to the active window; ctrl as with Ctrl held.
  void pressKey(DisplayKey key, bool shift = false, bool ctrl = false);
  // A key held: down, or with repeat the window system's auto-repeat of a held key;
  // then up. Each goes to the window active at that moment, as keys do.
  void keyDown(DisplayKey key, bool shift = false, bool repeat = false, bool ctrl = false);
  void keyUp(DisplayKey key);
  void requestClose(DisplayWindow* window);
  // Another program destroys the window: it vanishes from the screen at once and the
  // program is told; the program still owns it until it calls destroyWindow.
  void destroyFromOutside(DisplayWindow* window);
  // Makes createWindow fail from now on, as a display that refuses new windows.
  void refuseWindows(bool refuse) { refuseWindows_ = refuse; }
  // Brings the window to the front and makes it active, as a click on its task-bar entry.
  void activate(DisplayWindow* window);
  // The active window loses activation, as when another program takes it.
  void deactivate(DisplayWindow* window);
  // Restores a minimised window and asks for its pixels again.
  void expose(DisplayWindow* window);
  // Iconifies the window, as a window manager's minimise does.
  void minimizeFromOutside(DisplayWindow* window);
  // Shows an iconified window again, brought to the front and active, as a click on
  // its task-bar entry does.
  void restoreFromOutside(DisplayWindow* window);
  // The screen turned, as a phone's: from now on arrangementFor answers arrangement,
  // and the program is told the screen changed its shape.
  void turn(Arrangement arrangement);
  // The screen's density changed (a window moved to another screen): from now on
  // scale answers scale, and a Rearranged event is queued.
  void rescale(double scale);
  void queueEvent(const DisplayEvent& event);
  std::size_t pendingEvents() const { return queue_.size(); }

  // ---- state ----
  // Every open window, bottom of the stack first.
  std::vector<DisplayWindow*> windows() const;
  bool isOpen(DisplayWindow* window) const;
  // A number never reused, to tell a window from a later one at the same address.
  std::uint64_t serial(DisplayWindow* window) const;
  DisplayWindow* activeWindow() const { return active_; }
  DisplayWindow* windowAt(int screenX, int screenY) const;  // topmost hit, or nullptr
  DisplayWindow* owner(DisplayWindow* window) const;
  bool isShown(DisplayWindow* window) const;
  bool isMinimized(DisplayWindow* window) const;
  std::string title(DisplayWindow* window) const;
  std::string role(DisplayWindow* window) const;
  // The window's icon, 0xAARRGGBB row after row; empty when it has none.
  std::vector<std::uint32_t> icon(DisplayWindow* window, int* w, int* h) const;
  int width(DisplayWindow* window) const;
  int height(DisplayWindow* window) const;
  // What the screen shows of the window: pixel (x, y) as last presented, 0x00RRGGBB.
  std::uint32_t presentedPixel(DisplayWindow* window, int x, int y) const;
  Framebuffer presented(DisplayWindow* window) const;
  bool savePng(DisplayWindow* window, const std::string& path) const;
  // Whether a window is being dragged by its caption, as beginMove asked.
  bool moving() const { return moving_ != nullptr; }
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }

  // What the program last put on the clipboard, and how many times it did.
  const std::string& clipboardText() const { return clipboard_; }
  int clipboardWrites() const { return clipboardWrites_; }

  DisplayCursor* currentCursor() const { return cursor_; }
  const CursorImage* cursorImage(DisplayCursor* cursor) const;

  // Counters for tests and benchmarks.
  std::uint64_t presentCount() const { return presents_; }
  std::uint64_t presentedPixelCount() const { return presentedPixels_; }
  void resetCounters();

 private:
  struct Window;
  struct Cursor;
  Window* find(DisplayWindow* window) const;
  void bringToFront(Window* window);
  void makeActive(Window* window);
  void queuePointer(DisplayEvent::Type type, Window* target, int clicks);

  std::vector<std::unique_ptr<Window>> stack_;  // bottom first
  std::vector<std::unique_ptr<Cursor>> cursors_;
  std::unique_ptr<Cursor> arrow_;
  std::deque<DisplayEvent> queue_;
  std::function<void()> waitHandler_;
  PresentHandler presentHandler_;
  DisplayWindow* active_ = nullptr;
  DisplayWindow* captured_ = nullptr;
  DisplayCursor* cursor_ = nullptr;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t presents_ = 0;
  std::uint64_t presentedPixels_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  int pressX_ = 0;  // where the button last went down
  int pressY_ = 0;
  DisplayWindow* moving_ = nullptr;  // dragged by its caption since that press
  int movingFromX_ = 0;              // its position at the press
  int movingFromY_ = 0;
  bool refuseWindows_ = false;
  double scale_ = 1;
  Arrangement arrangement_ = Arrangement::AsDesigned;
  std::string clipboard_;
  int clipboardWrites_ = 0;
};

}  // namespace j3
