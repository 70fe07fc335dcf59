/*
 * Drives windows on a web page: the program draws into pixel buffers held here, and present passes
 * the given rectangles on to the page. A window's handle is the address of its WebWindow, while
 * the page knows the same window by a number; windows_ joins the two and owns the buffers. Pixels
 * go from framebuffer through present to the page, after which the presented hook is told. Events
 * come back carrying a page number, which nextEvent turns into a handle. A handle holds until
 * destroyWindow, a framebuffer only until its window is resized or destroyed.
 */
#include "display/web/web_display.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Calls into web_display.js; windows and cursors are numbered there.
EM_JS(void, j3web_start, (int w, int h, double largestScale), { J3Web.start(w, h, largestScale); });
EM_JS(double, j3web_device_scale, (), { return J3Web.deviceScale(); });
EM_JS(int, j3web_create, (int w, int h, int owner), { return J3Web.create(w, h, owner); });
EM_JS(void, j3web_set_role, (int id, const char* role), { J3Web.setRole(id, UTF8ToString(role)); });
EM_JS(void, j3web_destroy, (int id), { J3Web.destroy(id); });
EM_JS(void, j3web_show, (int id), { J3Web.show(id); });
// pixels is the start of the window's whole buffer, not of the rectangle, and pitch counts pixels,
// not bytes; x and y find the rectangle within it.
EM_JS(void, j3web_present, (int id, const std::uint32_t* pixels, int pitch, int x, int y, int w, int h),
      { J3Web.present(id, pixels, pitch, x, y, w, h); });
EM_JS(void, j3web_position, (int id, int* out), { J3Web.position(id, out); });
EM_JS(void, j3web_set_title, (int id, const char* title), { J3Web.setTitle(id, UTF8ToString(title)); });
EM_JS(void, j3web_minimize, (int id), { J3Web.minimize(id); });
EM_JS(void, j3web_restore, (int id), { J3Web.restore(id); });
EM_JS(void, j3web_begin_move, (int id), { J3Web.beginMove(id); });
EM_JS(void, j3web_raise, (int id), { J3Web.raise(id); });
// Returns 0 when no event is queued; otherwise out must have room for the nine ints nextEvent
// reads.
EM_JS(int, j3web_take, (int* out), { return J3Web.take(out); });
// Suspends the C++ stack until the promise resolves, which lets the browser run its event handlers
// meanwhile.
EM_ASYNC_JS(void, j3web_wait, (), { await J3Web.wait(); });
EM_JS(int, j3web_create_cursor, (const std::uint32_t* argb, int w, int h, int hotX, int hotY),
      { return J3Web.createCursor(argb, w, h, hotX, hotY); });
EM_JS(void, j3web_set_cursor, (int n), { J3Web.setCursor(n); });
EM_JS(void, j3web_set_icon, (int id, const std::uint32_t* argb, int w, int h), { J3Web.setIcon(id, argb, w, h); });
EM_JS(int, j3web_arrangement_for, (int w, int h), { return J3Web.arrangementFor(w, h); });
EM_JS(void, j3web_resize, (int id, int w, int h), { J3Web.resize(id, w, h); });
EM_JS(void, j3web_set_clipboard, (const char* text), { J3Web.setClipboard(UTF8ToString(text)); });

}  // namespace

namespace j3 {

namespace {

// The rows of pixels lie without gaps, so w is also the pitch; w, h and the size of pixels must
// change together.
struct WebWindow {
  int id = 0;
  int w = 0;
  int h = 0;
  std::vector<std::uint32_t> pixels;
  std::string role;
};

// The handle is only a renamed pointer: nothing checks it, so it must come from Handle and its
// window must still exist.
WebWindow* Ours(DisplayWindow* window) { return reinterpret_cast<WebWindow*>(window); }
DisplayWindow* Handle(WebWindow* window) { return reinterpret_cast<DisplayWindow*>(window); }

// A cursor is its number in web_display.js; 0 is the browser's arrow.
DisplayCursor* CursorHandle(int n) { return reinterpret_cast<DisplayCursor*>(static_cast<std::uintptr_t>(n)); }
int CursorNumber(DisplayCursor* c) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(c)); }

// The arrow needs a handle that is not null; no cursor of ours is numbered this high.
constexpr int kArrow = 0x7fff0000;

class WebDisplay : public Display {
 public:
  WebDisplay(int largestW, int largestH, WebPresentedHook presented, double largestScale) : presented_(presented) {
    // The page is started before its scale is asked for, since the scale depends on the sizes
    // given here.
    j3web_start(largestW, largestH, largestScale);
    scale_ = j3web_device_scale();
  }

  ~WebDisplay() override {
    // Only the page's half is ended here; the WebWindow objects go when windows_ itself is
    // destroyed.
    for (auto& [id, w] : windows_) j3web_destroy(id);
  }

  // The page's scale for its windows times the screen's density, taken at the start
  // (web_display.js): the windows are drawn in device pixels at it, each canvas shown at
  // its CSS size. A window the page later shows larger or smaller is that canvas resized.
  double scale() override { return scale_; }

  DisplayWindow* createWindow(int w, int h, DisplayWindow* owner) override {
    if (w <= 0 || h <= 0) return nullptr;
    auto made = std::make_unique<WebWindow>();
    WebWindow* ours = made.get();
    ours->w = w;
    ours->h = h;
    ours->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    // Number 0 tells the page that the window has no owner.
    ours->id = j3web_create(w, h, owner != nullptr ? Ours(owner)->id : 0);
    // Moving the unique_ptr leaves the WebWindow where it is, and so does a rehash of the map, so
    // the handle stays good as windows come and go.
    windows_[ours->id] = std::move(made);
    return Handle(ours);
  }

  void setRole(DisplayWindow* window, const char* role) override {
    Ours(window)->role = role ? role : "";
    j3web_set_role(Ours(window)->id, Ours(window)->role.c_str());
  }

  void destroyWindow(DisplayWindow* window) override {
    // The number is copied out first because erase frees the window it is read from.
    const int id = Ours(window)->id;
    if (windows_.erase(id) == 0) return;
    j3web_destroy(id);
  }

  void showWindow(DisplayWindow* window) override { j3web_show(Ours(window)->id); }

  Framebuffer framebuffer(DisplayWindow* window) override {
    WebWindow* w = Ours(window);
    return {w->pixels.data(), w->w, w->h, w->w};
  }

  // Clips each rectangle to the window before the page sees it. In a window 100 wide, x = -5 with
  // w = 20 becomes columns 0 to 15, and x = 90 with w = 20 becomes 90 to 100; what is left empty
  // is skipped.
  void present(DisplayWindow* window, const DisplayRect* rects, int count) override {
    WebWindow* w = Ours(window);
    for (int i = 0; i < count; ++i) {
      int x0 = rects[i].x < 0 ? 0 : rects[i].x;
      int y0 = rects[i].y < 0 ? 0 : rects[i].y;
      int x1 = rects[i].x + rects[i].w > w->w ? w->w : rects[i].x + rects[i].w;
      int y1 = rects[i].y + rects[i].h > w->h ? w->h : rects[i].y + rects[i].h;
      if (x1 <= x0 || y1 <= y0) continue;
      j3web_present(w->id, w->pixels.data(), w->w, x0, y0, x1 - x0, y1 - y0);
    }
    // Called once for the whole present, not once a rectangle, and even when count is 0 or
    // clipping left nothing.
    if (presented_ != nullptr) presented_(window, w->id, w->role.c_str());
  }

  void position(DisplayWindow* window, int* x, int* y) override {
    int at[2] = {0, 0};
    j3web_position(Ours(window)->id, at);
    if (x != nullptr) *x = at[0];
    if (y != nullptr) *y = at[1];
  }

  void setTitle(DisplayWindow* window, const char* title) override {
    j3web_set_title(Ours(window)->id, title ? title : "");
  }
  void minimize(DisplayWindow* window) override { j3web_minimize(Ours(window)->id); }
  void restore(DisplayWindow* window) override { j3web_restore(Ours(window)->id); }
  void beginMove(DisplayWindow* window) override { j3web_begin_move(Ours(window)->id); }
  void raise(DisplayWindow* window) override { j3web_raise(Ours(window)->id); }

  // Takes events until one can be delivered. With wait false it returns false once the queue is
  // empty; with wait true it sleeps and then looks again, since waking does not itself hand over
  // an event.
  bool nextEvent(DisplayEvent* event, bool wait) override {
    for (;;) {
      int e[9];
      if (j3web_take(e) == 0) {
        if (!wait) return false;
        j3web_wait();
        continue;
      }
      // This event belongs to no window, so it must be dealt with before the lookup by number,
      // which would drop it.
      if (static_cast<DisplayEvent::Type>(e[0]) == DisplayEvent::Type::Rearranged) {
        *event = {DisplayEvent::Type::Rearranged, nullptr};
        return true;
      }
      auto found = windows_.find(e[1]);
      if (found == windows_.end()) continue;  // a window already gone
      *event = {static_cast<DisplayEvent::Type>(e[0]), Handle(found->second.get()), e[2], e[3]};
      event->clicks = e[4];
      event->key = static_cast<DisplayKey>(e[5]);
      event->shift = e[6] != 0;
      event->repeat = e[7] != 0;
      event->ctrl = e[8] != 0;
      return true;
    }
  }

  DisplayCursor* createCursor(const std::uint32_t* argb, int w, int h, int hotX, int hotY) override {
    if (argb == nullptr || w <= 0 || h <= 0) return nullptr;
    return CursorHandle(j3web_create_cursor(argb, w, h, hotX, hotY));
  }
  DisplayCursor* arrowCursor() override { return CursorHandle(kArrow); }
  void setCursor(DisplayCursor* cursor) override {
    // A null handle, which createCursor gives for a missing or empty picture, leaves the present
    // cursor in place.
    if (cursor == nullptr) return;
    const int n = CursorNumber(cursor);
    j3web_set_cursor(n == kArrow ? 0 : n);
  }

  void setIcon(DisplayWindow* window, const std::uint32_t* argb, int w, int h) override {
    if (argb != nullptr && w > 0 && h > 0) j3web_set_icon(Ours(window)->id, argb, w, h);
  }

  void setClipboardText(const char* utf8) override { j3web_set_clipboard(utf8 != nullptr ? utf8 : ""); }

  Arrangement arrangementFor(int w, int h) override { return static_cast<Arrangement>(j3web_arrangement_for(w, h)); }

  // Resizing clears the buffer to zeros and may move it, so the caller must fetch the framebuffer
  // again and redraw. A size that is not positive changes nothing and returns false.
  bool resizeWindow(DisplayWindow* window, int w, int h) override {
    WebWindow* ours = Ours(window);
    if (w <= 0 || h <= 0) return false;
    ours->w = w;
    ours->h = h;
    ours->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    j3web_resize(ours->id, w, h);
    return true;
  }

 private:
  WebPresentedHook presented_;
  double scale_ = 1;
  // Keyed by the page's number, because that is what an event carries.
  std::unordered_map<int, std::unique_ptr<WebWindow>> windows_;
};

}  // namespace

std::unique_ptr<Display> OpenWebDisplay(int largestW, int largestH, WebPresentedHook presented, double largestScale) {
  return std::make_unique<WebDisplay>(largestW, largestH, presented, largestScale);
}

}  // namespace j3
