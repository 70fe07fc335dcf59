/*
 * Plays a window system in memory, with the program on one side and a test on the other. The
 * program draws into a window's pixels, and present copies the named parts to presented, which the
 * state queries read. Test input and window changes become events in queue_, which nextEvent hands
 * out in order. Windows live in stack_, and handles are resolved through find. active_, captured_
 * and moving_ hold bare handles, so whatever takes a window away has to clear them too.
 */
#include "display/memory/memory_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "display/memory/png_writer.h"

namespace j3 {

struct MemoryDisplay::Window {
  std::uint64_t serial = 0;
  int x = 0, y = 0, w = 0, h = 0;
  DisplayWindow* owner = nullptr;
  bool shown = false;
  bool minimized = false;
  std::string title;
  std::string role;
  std::vector<std::uint32_t> icon;
  int iconWidth = 0, iconHeight = 0;
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint32_t> presented;

  // The handle is this object's own address under an opaque type; find compares it and does not
  // cast it back.
  DisplayWindow* handle() { return reinterpret_cast<DisplayWindow*>(this); }
  // The right and bottom edges are outside: x 10 with w 5 covers 10 to 14.
  bool hit(int sx, int sy) const { return shown && !minimized && sx >= x && sy >= y && sx < x + w && sy < y + h; }
};

struct MemoryDisplay::Cursor {
  CursorImage image;
  DisplayCursor* handle() { return reinterpret_cast<DisplayCursor*>(this); }
};

namespace {

// Test-side calls naming a window that is not open stop the process here, so the mistake shows
// where it was made.
[[noreturn]] void Misuse(const char* what) {
  std::fprintf(stderr, "memory display: %s\n", what);
  std::abort();
}

}  // namespace

// A scale below 1 is taken as 1. The arrow becomes the current cursor at once, so currentCursor
// has an answer before the program sets one.
MemoryDisplay::MemoryDisplay(double scale) : arrow_(std::make_unique<Cursor>()), scale_(scale < 1 ? 1 : scale) {
  arrow_->image.arrow = true;
  cursor_ = arrow_->handle();
}

// Defaulted here because deleting through the unique_ptr members needs Window and Cursor complete,
// and the header only declares them.
MemoryDisplay::~MemoryDisplay() = default;

// Adding 0.5 rounds to the nearest pixel: at scale 1.333, 1364.992 becomes 1365 rather than 1364.
int MemoryDisplay::screenWidth() const { return static_cast<int>(kScreenWidth * scale_ + 0.5); }
int MemoryDisplay::screenHeight() const { return static_cast<int>(kScreenHeight * scale_ + 0.5); }

// Compares addresses without dereferencing the argument, so a null or already destroyed handle
// gives nullptr. A later window at the same address would match; serial tells the two apart.
MemoryDisplay::Window* MemoryDisplay::find(DisplayWindow* window) const {
  for (const auto& w : stack_)
    if (w->handle() == window) return w.get();
  return nullptr;
}

// ---- the driver contract ---------------------------------------------------

DisplayWindow* MemoryDisplay::createWindow(int w, int h, DisplayWindow* owner) {
  if (w <= 0 || h <= 0 || refuseWindows_) return nullptr;
  auto window = std::make_unique<Window>();
  window->serial = nextSerial_++;
  window->w = w;
  window->h = h;
  // Centred; a window wider than the screen starts left of it, as 1100 on 1024 gives -38.
  window->x = (screenWidth() - w) / 2;
  window->y = (screenHeight() - h) / 2;
  window->owner = owner;
  const auto size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  window->pixels.assign(size, 0);
  window->presented.assign(size, 0);
  // The new window is on top of the stack but not shown, so hit passes over it until showWindow.
  // The unique_ptr keeps its address, and so its handle, fixed while stack_ grows or reorders.
  stack_.push_back(std::move(window));
  return stack_.back()->handle();
}

Arrangement MemoryDisplay::arrangementFor(int, int) { return arrangement_; }

bool MemoryDisplay::resizeWindow(DisplayWindow* window, int w, int h) {
  Window* ours = find(window);
  if (ours == nullptr || w <= 0 || h <= 0) return false;
  ours->w = w;
  ours->h = h;
  ours->x = (kScreenWidth - w) / 2;
  ours->y = (kScreenHeight - h) / 2;
  // Both buffers start again from zero and may move, so the program has to fetch the framebuffer
  // anew, redraw and present. No event is queued.
  const auto size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  ours->pixels.assign(size, 0);
  ours->presented.assign(size, 0);
  return true;
}

void MemoryDisplay::turn(Arrangement arrangement) {
  arrangement_ = arrangement;
  // A null window marks an event about the whole screen, which queueEvent accepts without a
  // lookup.
  queueEvent({DisplayEvent::Type::Rearranged, nullptr});
}

void MemoryDisplay::rescale(double scale) {
  scale_ = scale;
  queueEvent({DisplayEvent::Type::Rearranged, nullptr});
}

void MemoryDisplay::setRole(DisplayWindow* window, const char* role) {
  if (Window* w = find(window)) w->role = role ? role : "";
}

void MemoryDisplay::destroyWindow(DisplayWindow* window) {
  if (find(window) == nullptr) return;
  // Events still queued for it would point at nothing.
  std::erase_if(queue_, [window](const DisplayEvent& e) { return e.window == window; });
  // The lost activation is not announced, and no other window becomes active in its place.
  if (active_ == window) active_ = nullptr;
  if (captured_ == window) captured_ = nullptr;
  if (moving_ == window) moving_ = nullptr;
  std::erase_if(stack_, [window](const std::unique_ptr<Window>& w) { return w->handle() == window; });
}

void MemoryDisplay::showWindow(DisplayWindow* window) {
  Window* w = find(window);
  if (w == nullptr) return;
  w->shown = true;
  // Unlike restore, this queues no Restored event.
  w->minimized = false;
  bringToFront(w);
  makeActive(w);
}

Framebuffer MemoryDisplay::framebuffer(DisplayWindow* window) {
  Window* w = find(window);
  if (w == nullptr) return {nullptr, 0, 0, 0};
  // Rows are packed, so the pitch is the width in pixels. The pointer is the window's own storage
  // and ends with the next resize or destroy.
  return {w->pixels.data(), w->w, w->h, w->w};
}

void MemoryDisplay::present(DisplayWindow* window, const DisplayRect* rects, int count) {
  Window* w = find(window);
  if (w == nullptr) return;
  ++presents_;
  for (int i = 0; i < count; ++i) {
    // Clips to the window: x -5 with w 20 in a window 10 wide copies columns 0 to 9.
    const int left = std::max(rects[i].x, 0);
    const int top = std::max(rects[i].y, 0);
    const int right = std::min(rects[i].x + rects[i].w, w->w);
    const int bottom = std::min(rects[i].y + rects[i].h, w->h);
    // A rectangle wholly outside would give a reversed range, which must not reach std::copy.
    if (left >= right || top >= bottom) continue;
    for (int y = top; y < bottom; ++y) {
      const auto row = static_cast<std::ptrdiff_t>(y) * w->w;
      std::copy(w->pixels.begin() + row + left, w->pixels.begin() + row + right, w->presented.begin() + row + left);
    }
    // Overlapping rectangles are counted once each, so the total measures copying work, not
    // distinct pixels.
    presentedPixels_ += static_cast<std::uint64_t>(right - left) * static_cast<std::uint64_t>(bottom - top);
  }
  // Runs after the copy, so presented is already up to date, and gets the rectangles as passed in,
  // before clipping.
  if (presentHandler_) presentHandler_(window, {w->pixels.data(), w->w, w->h, w->w}, rects, count);
}

void MemoryDisplay::position(DisplayWindow* window, int* x, int* y) {
  const Window* w = find(window);
  if (x != nullptr) *x = w ? w->x : 0;
  if (y != nullptr) *y = w ? w->y : 0;
}

void MemoryDisplay::setTitle(DisplayWindow* window, const char* title) {
  if (Window* w = find(window)) w->title = title ? title : "";
}

// A window manager says so, whoever asked for it.
void MemoryDisplay::minimize(DisplayWindow* window) {
  Window* w = find(window);
  // A second minimize changes nothing and queues nothing.
  if (w == nullptr || w->minimized) return;
  w->minimized = true;
  if (captured_ == window) captured_ = nullptr;
  if (moving_ == window) moving_ = nullptr;
  if (active_ == window) {
    // Deactivated goes out before Minimized, and no other window is activated.
    queueEvent({DisplayEvent::Type::Deactivated, window});
    active_ = nullptr;
  }
  queueEvent({DisplayEvent::Type::Minimized, window});
}

void MemoryDisplay::restore(DisplayWindow* window) {
  Window* w = find(window);
  // Only a minimized window gets a Restored event; stacking and activation stay as they were.
  if (w == nullptr || !w->minimized) return;
  w->minimized = false;
  queueEvent({DisplayEvent::Type::Restored, window});
}

void MemoryDisplay::raise(DisplayWindow* window) {
  Window* w = find(window);
  if (w == nullptr) return;
  bringToFront(w);
  makeActive(w);
}

// As a window manager does: only while the button that was pressed on the window is held.
void MemoryDisplay::beginMove(DisplayWindow* window) {
  Window* w = find(window);
  // captured_ is set by pressButton and cleared by releaseButton, so a move can only start while a
  // press on this window lasts.
  if (w == nullptr || captured_ != window) return;
  moving_ = window;
  movingFromX_ = w->x;
  movingFromY_ = w->y;
}

bool MemoryDisplay::nextEvent(DisplayEvent* event, bool wait) {
  // The handler is called again each time it returns with the queue still empty, so it must queue
  // something in the end. When the result is false, event is left untouched.
  while (queue_.empty()) {
    if (!wait || !waitHandler_) return false;
    waitHandler_();
  }
  *event = queue_.front();
  queue_.pop_front();
  return true;
}

DisplayCursor* MemoryDisplay::createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) {
  if (argb == nullptr || w <= 0 || h <= 0) return nullptr;
  auto cursor = std::make_unique<Cursor>();
  // The pixels are copied, so the caller's array need not outlive the call. Nothing is removed
  // from cursors_, so the handle stays good as long as the display.
  cursor->image.argb.assign(argb, argb + static_cast<std::ptrdiff_t>(w) * h);
  cursor->image.width = w;
  cursor->image.height = h;
  cursor->image.hotX = hotX;
  cursor->image.hotY = hotY;
  cursors_.push_back(std::move(cursor));
  return cursors_.back()->handle();
}

DisplayCursor* MemoryDisplay::arrowCursor() { return arrow_->handle(); }

void MemoryDisplay::setCursor(DisplayCursor* cursor) {
  // Null keeps the cursor that is already set.
  if (cursor != nullptr) cursor_ = cursor;
}

void MemoryDisplay::setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) {
  Window* target = find(window);
  // Bad input leaves the earlier icon in place.
  if (target == nullptr || argb == nullptr || w <= 0 || h <= 0) return;
  target->icon.assign(argb, argb + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  target->iconWidth = w;
  target->iconHeight = h;
}

void MemoryDisplay::setClipboardText(const char* utf8) {
  clipboard_ = utf8 != nullptr ? utf8 : "";
  // Counts each call, even one that sets the same text again.
  ++clipboardWrites_;
}

// ---- stacking and activation -----------------------------------------------

void MemoryDisplay::bringToFront(Window* window) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [window](const auto& w) { return w.get() == window; });
  // Moves the window to the end and keeps the order of the rest: A B C with A raised becomes B C
  // A. The window must be in stack_, or it + 1 would step past the end; callers pass what find
  // returned.
  std::rotate(it, it + 1, stack_.end());
}

// A window manager tells the loser first, then the winner.
void MemoryDisplay::makeActive(Window* window) {
  // Raising the window that is already active queues nothing.
  if (active_ == window->handle()) return;
  if (active_ != nullptr) queueEvent({DisplayEvent::Type::Deactivated, active_});
  active_ = window->handle();
  queueEvent({DisplayEvent::Type::Activated, active_});
}

// ---- the test side ---------------------------------------------------------

void MemoryDisplay::setWaitHandler(std::function<void()> handler) { waitHandler_ = std::move(handler); }

void MemoryDisplay::queueEvent(const DisplayEvent& event) {
  // Checked when queued; destroyWindow removes a window's pending events, so the queue holds no
  // handle of a closed one.
  if (event.window != nullptr && find(event.window) == nullptr) Misuse("event for a window that is not open");
  queue_.push_back(event);
}

void MemoryDisplay::queuePointer(DisplayEvent::Type type, Window* target, int clicks) {
  if (target == nullptr) return;  // over the bare screen: not ours
  DisplayEvent event{type, target->handle()};
  // Events carry window coordinates: pointer 300 over a window at 250 gives 50. With a captured
  // window they can be negative or past its size.
  event.x = pointerX_ - target->x;
  event.y = pointerY_ - target->y;
  event.clicks = clicks;
  queue_.push_back(event);
}

void MemoryDisplay::movePointer(int screenX, int screenY) {
  pointerX_ = screenX;
  pointerY_ = screenY;
  // While a window is dragged, motion moves it and queues no event. The travel is measured from
  // the press: a window at 100, pressed at 150 with the pointer now at 170, goes to 120.
  if (Window* dragged = find(moving_)) {
    dragged->x = movingFromX_ + screenX - pressX_;
    dragged->y = movingFromY_ + screenY - pressY_;
    return;
  }
  // During a press the captured window gets the motion even when the pointer has left it.
  Window* target = captured_ ? find(captured_) : find(windowAt(screenX, screenY));
  queuePointer(DisplayEvent::Type::PointerMove, target, 1);
}

void MemoryDisplay::pressButton(int clicks) {
  Window* target = find(windowAt(pointerX_, pointerY_));
  // A press on the bare screen captures nothing. Pressing neither raises nor activates the window.
  captured_ = target ? target->handle() : nullptr;
  // movePointer measures a drag from this point, even if beginMove comes after further motion.
  pressX_ = pointerX_;
  pressY_ = pointerY_;
  queuePointer(DisplayEvent::Type::ButtonDown, target, clicks);
}

void MemoryDisplay::releaseButton() {
  // The target is picked before captured_ is cleared, so a release outside the pressed window
  // still reaches it.
  Window* target = captured_ ? find(captured_) : find(windowAt(pointerX_, pointerY_));
  captured_ = nullptr;
  moving_ = nullptr;
  queuePointer(DisplayEvent::Type::ButtonUp, target, 1);
}

void MemoryDisplay::pressKey(DisplayKey key, bool shift, bool ctrl) {
  keyDown(key, shift, false, ctrl);
  keyUp(key);
}

void MemoryDisplay::keyDown(DisplayKey key, bool shift, bool repeat, bool ctrl) {
  // With no active window the key is dropped.
  if (active_ == nullptr) return;
  DisplayEvent event{DisplayEvent::Type::Key, active_};
  event.key = key;
  event.shift = shift;
  event.repeat = repeat;
  event.ctrl = ctrl;
  queue_.push_back(event);
}

void MemoryDisplay::keyUp(DisplayKey key) {
  if (active_ == nullptr) return;
  DisplayEvent event{DisplayEvent::Type::KeyUp, active_};
  event.key = key;
  queue_.push_back(event);
}

void MemoryDisplay::destroyFromOutside(DisplayWindow* window) {
  Window* w = find(window);
  if (w == nullptr) Misuse("destroyFromOutside: the window is not open");
  // Hidden but kept in stack_, so the Destroyed event passes queueEvent's check and the program
  // can still call destroyWindow.
  w->shown = false;
  if (active_ == window) active_ = nullptr;
  if (captured_ == window) captured_ = nullptr;
  if (moving_ == window) moving_ = nullptr;
  queueEvent({DisplayEvent::Type::Destroyed, window});
}

// Only asks; the window stays open until the program destroys it.
void MemoryDisplay::requestClose(DisplayWindow* window) { queueEvent({DisplayEvent::Type::CloseRequest, window}); }

void MemoryDisplay::activate(DisplayWindow* window) {
  Window* w = find(window);
  if (w == nullptr) Misuse("activate: the window is not open");
  bringToFront(w);
  makeActive(w);
}

void MemoryDisplay::deactivate(DisplayWindow* window) {
  // Without the null test, null would equal an empty active_ and queue an event for no window.
  if (window == nullptr || active_ != window) return;
  queueEvent({DisplayEvent::Type::Deactivated, window});
  active_ = nullptr;
}

void MemoryDisplay::expose(DisplayWindow* window) {
  Window* w = find(window);
  if (w == nullptr) Misuse("expose: the window is not open");
  w->minimized = false;
  queueEvent({DisplayEvent::Type::Exposed, window});
}

void MemoryDisplay::minimizeFromOutside(DisplayWindow* window) {
  // minimize quietly ignores an unknown handle, so the test's mistake has to be caught first.
  if (find(window) == nullptr) Misuse("minimizeFromOutside: the window is not open");
  minimize(window);
}

void MemoryDisplay::restoreFromOutside(DisplayWindow* window) {
  Window* w = find(window);
  if (w == nullptr) Misuse("restoreFromOutside: the window is not open");
  // Restored is queued before the Deactivated and Activated events that makeActive may add.
  restore(window);
  bringToFront(w);
  makeActive(w);
}

// ---- state -----------------------------------------------------------------

std::vector<DisplayWindow*> MemoryDisplay::windows() const {
  std::vector<DisplayWindow*> all;
  for (const auto& w : stack_) all.push_back(w->handle());
  return all;
}

bool MemoryDisplay::isOpen(DisplayWindow* window) const { return find(window) != nullptr; }

std::uint64_t MemoryDisplay::serial(DisplayWindow* window) const {
  const Window* w = find(window);
  // Serials start at 1, so 0 means not open.
  return w ? w->serial : 0;
}

DisplayWindow* MemoryDisplay::windowAt(int screenX, int screenY) const {
  // The top of the stack is at the end, so the search runs backwards; hit leaves out hidden and
  // minimized windows.
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if ((*it)->hit(screenX, screenY)) return (*it)->handle();
  return nullptr;
}

DisplayWindow* MemoryDisplay::owner(DisplayWindow* window) const {
  const Window* w = find(window);
  return w ? w->owner : nullptr;
}

bool MemoryDisplay::isShown(DisplayWindow* window) const {
  const Window* w = find(window);
  return w && w->shown && !w->minimized;
}

bool MemoryDisplay::isMinimized(DisplayWindow* window) const {
  const Window* w = find(window);
  return w && w->minimized;
}

std::string MemoryDisplay::title(DisplayWindow* window) const {
  const Window* w = find(window);
  return w ? w->title : std::string();
}

std::string MemoryDisplay::role(DisplayWindow* window) const {
  const Window* w = find(window);
  return w ? w->role : std::string();
}

// Both w and h are written unconditionally and must not be null, unlike in position.
std::vector<std::uint32_t> MemoryDisplay::icon(DisplayWindow* window, int* w, int* h) const {
  const Window* target = find(window);
  *w = target ? target->iconWidth : 0;
  *h = target ? target->iconHeight : 0;
  return target ? target->icon : std::vector<std::uint32_t>();
}

int MemoryDisplay::width(DisplayWindow* window) const {
  const Window* w = find(window);
  return w ? w->w : 0;
}

int MemoryDisplay::height(DisplayWindow* window) const {
  const Window* w = find(window);
  return w ? w->h : 0;
}

std::uint32_t MemoryDisplay::presentedPixel(DisplayWindow* window, int x, int y) const {
  const Window* w = find(window);
  // Outside the window the answer is 0, the same as for a black pixel.
  if (w == nullptr || x < 0 || y < 0 || x >= w->w || y >= w->h) return 0;
  return w->presented[static_cast<std::size_t>(y) * static_cast<std::size_t>(w->w) + static_cast<std::size_t>(x)];
}

Framebuffer MemoryDisplay::presented(DisplayWindow* window) const {
  Window* w = find(window);
  if (w == nullptr) return {nullptr, 0, 0, 0};
  return {w->presented.data(), w->w, w->h, w->w};
}

bool MemoryDisplay::savePng(DisplayWindow* window, const std::string& path) const {
  // For a window that is not open this is a null 0 x 0 picture, for which WritePng reports false.
  const Framebuffer shown = presented(window);
  return WritePng(path, shown.pixels, shown.width, shown.height, shown.pitch);
}

const MemoryDisplay::CursorImage* MemoryDisplay::cursorImage(DisplayCursor* cursor) const {
  // The arrow is held apart from cursors_, so it is compared first.
  if (cursor == arrow_->handle()) return &arrow_->image;
  for (const auto& c : cursors_)
    if (c->handle() == cursor) return &c->image;
  return nullptr;
}

// The clipboard count is not reset here.
void MemoryDisplay::resetCounters() {
  presents_ = 0;
  presentedPixels_ = 0;
}

}  // namespace j3
