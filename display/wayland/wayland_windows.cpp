// The wayland driver's windows: xdg-shell toplevels of a fixed size (dialogs name
// their owner as parent), their pixels drawn into shared-memory buffers at the scale
// the compositor prefers for them, and what the shell tells of them; when that scale
// changes, the program is told (Rearranged) and resizes them to it.
#include <algorithm>
#include <cmath>

#include "display/scale/scale_choice.h"
#include "display/uncovered.h"
#include "display/wayland/wayland_driver.h"

namespace j3 {

namespace {

constexpr const char* kAppId = "j3-tense";  // the desktop entry's name, which gives the icon
constexpr int kBuffersPerWindow = 3;
constexpr std::size_t kMostRects = 32;  // beyond which a list of changes is the whole window

WaylandWindow* Of(void* data) { return static_cast<WaylandWindow*>(data); }

void AddRects(std::vector<DisplayRect>* to, const DisplayRect* rects, std::size_t count, int w, int h) {
  if (to->size() == 1 && to->front().x == 0 && to->front().y == 0 && to->front().w == w && to->front().h == h) return;
  to->insert(to->end(), rects, rects + count);
  if (to->size() > kMostRects) *to = {{0, 0, w, h}};
}

void SurfaceEnter(void* data, wl_surface*, wl_output* output) {
  WaylandWindow* w = Of(data);
  if (output == nullptr) return;
  auto* ours = static_cast<WaylandOutput*>(wl_output_get_user_data(output));
  if (ours == nullptr || std::find(w->outputs.begin(), w->outputs.end(), ours) != w->outputs.end()) return;
  w->outputs.push_back(ours);
  w->display->UpdateScale(w);
}
void SurfaceLeave(void* data, wl_surface*, wl_output* output) {
  WaylandWindow* w = Of(data);
  if (output == nullptr) return;
  auto* ours = static_cast<WaylandOutput*>(wl_output_get_user_data(output));
  w->outputs.erase(std::remove(w->outputs.begin(), w->outputs.end(), ours), w->outputs.end());
  w->display->UpdateScale(w);
}
const wl_surface_listener kSurface = {SurfaceEnter, SurfaceLeave};

void XdgConfigure(void* data, xdg_surface* xdg, std::uint32_t serial) {
  xdg_surface_ack_configure(xdg, serial);
  Of(data)->display->Configured(Of(data));
}
const xdg_surface_listener kXdgSurface = {XdgConfigure};

// The size the shell proposes is not taken: the windows have one size, and say so
// (min = max), which also makes tiling compositors float them.
void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void ToplevelClose(void* data, xdg_toplevel*) {
  Of(data)->display->Queue({DisplayEvent::Type::CloseRequest, Handle(Of(data))});
}
void ToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void ToplevelCapabilities(void* data, xdg_toplevel*, wl_array* capabilities) {
  bool minimize = false;
  const auto* first = static_cast<const std::uint32_t*>(capabilities->data);
  for (std::size_t i = 0; i < capabilities->size / sizeof(std::uint32_t); ++i)
    minimize = minimize || first[i] == XDG_TOPLEVEL_WM_CAPABILITIES_MINIMIZE;
  Of(data)->display->SetMinimizeAnswer(minimize);
}
const xdg_toplevel_listener kToplevel = {ToplevelConfigure, ToplevelClose, ToplevelBounds, ToplevelCapabilities};

void PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale120) {
  Of(data)->preferred120 = static_cast<int>(std::min<std::uint32_t>(scale120, 120 * kMaxScale));
  if (Of(data)->display != nullptr) Of(data)->display->Told(Of(data));  // not for the start's probe
}

double StepOf120(int scale120) { return NearestScale(scale120 / 120.0); }
const wp_fractional_scale_v1_listener kFractional = {PreferredScale};

void Released(void* data, wl_buffer*) {
  auto* b = static_cast<ShmBuffer*>(data);
  Of(b->owner)->display->BufferReleased(b);
}
const wl_buffer_listener kBuffer = {Released};

}  // namespace

// The scale asked for (--scale, GDK_SCALE), fixed for the run; else the compositor's:
// its preferred scale for a surface (fractional: 1.5 is drawn at 1.5 and shown through
// a viewport), else that of the densest output. The program lays its windows out at
// it and draws their pixels one for one with the buffers.
double WaylandDisplay::scale() {
  if (scale_ != 0) return scale_;
  if (askedScale_ >= kMinScale) return scale_ = std::clamp(askedScale_, 1.0 * kMinScale, 1.0 * kMaxScale);
  if (globals_.fractionalScale != nullptr && globals_.viewporter != nullptr && !lost_) {
    // Asked of a surface made for it alone, before any window is.
    WaylandWindow probe;
    probe.surface = wl_compositor_create_surface(globals_.compositor);
    wp_fractional_scale_v1* fractional =
        wp_fractional_scale_manager_v1_get_fractional_scale(globals_.fractionalScale, probe.surface);
    wp_fractional_scale_v1_add_listener(fractional, &kFractional, &probe);
    constexpr int kAnswerMs = 1000;
    Roundtrip(kAnswerMs);
    wp_fractional_scale_v1_destroy(fractional);
    wl_surface_destroy(probe.surface);
    probe.surface = nullptr;
    told120_ = probe.preferred120;
  }
  return scale_ = CompositorScale();
}

// What the compositor prefers now: the preferred scale it told last, else the densest
// output the windows are on, else the densest output there is.
double WaylandDisplay::CompositorScale() const {
  if (told120_ > 0) return StepOf120(told120_);
  int densest = 0;
  for (const WaylandWindow* w : windows_)
    for (const WaylandOutput* o : w->outputs) densest = std::max(densest, o->scale);
  if (densest == 0)
    for (const auto& o : outputs_) densest = std::max(densest, o->scale);
  return std::clamp(densest, kMinScale, kMaxScale);
}

// The compositor's scale changed (a window moved to another output, the user set
// another): the program is told, and resizes each window to the new scale.
void WaylandDisplay::FollowCompositor() {
  if (scale_ == 0 || askedScale_ >= kMinScale || lost_) return;
  const double now = CompositorScale();
  if (now == scale_) return;
  scale_ = now;
  Queue({DisplayEvent::Type::Rearranged, nullptr});
}

void WaylandDisplay::Told(WaylandWindow* w) {
  if (w->preferred120 <= 0) return;
  told120_ = w->preferred120;
  FollowCompositor();
}

bool WaylandDisplay::Fractional(const WaylandWindow* w) { return w->drawn != std::floor(w->drawn); }

DisplayWindow* WaylandDisplay::createWindow(int w, int h, DisplayWindow* owner) {
  if (lost_ || w <= 0 || h <= 0) return nullptr;
  const double n = scale();
  auto* ours = new WaylandWindow;
  ours->display = this;
  ours->drawn = n;
  ours->owner = owner != nullptr ? Ours(owner) : nullptr;
  ours->w = w;
  ours->h = h;
  ours->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  ours->surface = wl_compositor_create_surface(globals_.compositor);
  wl_surface_add_listener(ours->surface, &kSurface, ours);
  ours->xdg = xdg_wm_base_get_xdg_surface(globals_.shell, ours->surface);
  xdg_surface_add_listener(ours->xdg, &kXdgSurface, ours);
  ours->toplevel = xdg_surface_get_toplevel(ours->xdg);
  xdg_toplevel_add_listener(ours->toplevel, &kToplevel, ours);
  if (ours->owner != nullptr) xdg_toplevel_set_parent(ours->toplevel, ours->owner->toplevel);
  xdg_toplevel_set_app_id(ours->toplevel, kAppId);
  // Sizes on the compositor's logical grid: the buffer's pixels at the scale.
  ours->surfaceW = static_cast<int>(std::lround(w / n));
  ours->surfaceH = static_cast<int>(std::lround(h / n));
  xdg_toplevel_set_min_size(ours->toplevel, ours->surfaceW, ours->surfaceH);
  xdg_toplevel_set_max_size(ours->toplevel, ours->surfaceW, ours->surfaceH);
  if (globals_.viewporter != nullptr) ours->viewport = wp_viewporter_get_viewport(globals_.viewporter, ours->surface);
  if (globals_.fractionalScale != nullptr && ours->viewport != nullptr) {
    ours->fractional = wp_fractional_scale_manager_v1_get_fractional_scale(globals_.fractionalScale, ours->surface);
    wp_fractional_scale_v1_add_listener(ours->fractional, &kFractional, ours);
  }
  ours->scale = ScaleFor(ours);
  windows_.push_back(ours);
  return Handle(ours);
}

// Wayland has no window roles; window rules match the app id, which is the desktop
// entry's, and the title.
void WaylandDisplay::setRole(DisplayWindow*, const char*) {}

void WaylandDisplay::destroyWindow(DisplayWindow* window) {
  WaylandWindow* w = Ours(window);
  auto it = std::find(windows_.begin(), windows_.end(), w);
  if (it == windows_.end()) return;
  windows_.erase(it);
  ForgetWindow(w);
  for (WaylandWindow* other : windows_)
    if (other->owner == w) {
      other->owner = nullptr;
      xdg_toplevel_set_parent(other->toplevel, nullptr);
    }
  Close(w);
  wl_display_flush(connection_);
}

void WaylandDisplay::Close(WaylandWindow* w) {
  if (w->fractional != nullptr) wp_fractional_scale_v1_destroy(w->fractional);
  if (w->viewport != nullptr) wp_viewport_destroy(w->viewport);
  xdg_toplevel_destroy(w->toplevel);
  xdg_surface_destroy(w->xdg);
  wl_surface_destroy(w->surface);
  delete w;  // its buffers with it
}

void WaylandDisplay::showWindow(DisplayWindow* window) {
  WaylandWindow* w = Ours(window);
  if (!w->shown) {
    // A commit with no buffer asks the shell for the first configure; the pixels
    // follow it (Configured).
    w->shown = true;
    wl_surface_commit(w->surface);
  }
  raise(window);
}

void WaylandDisplay::Configured(WaylandWindow* w) {
  if (w->configured) {
    wl_surface_commit(w->surface);
    return;
  }
  w->configured = true;
  const DisplayRect all{0, 0, w->w, w->h};
  present(Handle(w), &all, 1);
}

Framebuffer WaylandDisplay::framebuffer(DisplayWindow* window) {
  WaylandWindow* w = Ours(window);
  return {w->pixels.data(), w->w, w->h, w->w};
}

// The framebuffer's pixels into the buffer, one for one: the program drew them at the
// scale the buffer is shown at.
void WaylandDisplay::DrawInto(const WaylandWindow* w, ShmBuffer* buffer, const DisplayRect& rect) const {
  const Framebuffer to = FramebufferOf(*buffer);
  const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const int right = std::min({rect.x + rect.w, w->w, to.width}), bottom = std::min({rect.y + rect.h, w->h, to.height});
  for (int y = top; y < bottom; ++y)
    std::copy_n(w->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w->w) + left, right - left,
                to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch + left);
}

ShmBuffer* WaylandDisplay::FreeBuffer(WaylandWindow* w) {
  for (auto& b : w->buffers)
    if (!b->busy) return b.get();
  if (w->buffers.size() >= kBuffersPerWindow) return nullptr;
  std::unique_ptr<ShmBuffer> b = CreateShmBuffer(globals_.shm, w->w, w->h, false);
  if (!b) return nullptr;
  b->owner = w;
  b->stale = {{0, 0, w->w, w->h}};  // new memory holds nothing yet
  wl_buffer_add_listener(b->buffer, &kBuffer, b.get());
  w->buffers.push_back(std::move(b));
  return w->buffers.back().get();
}

void WaylandDisplay::present(DisplayWindow* window, const DisplayRect* rects, int count) {
  WaylandWindow* w = Ours(window);
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  ShmBuffer* b = w->shown && w->configured && !lost_ ? FreeBuffer(w) : nullptr;
  if (b == nullptr) {  // shown once the shell has configured it, or a buffer comes free
    AddRects(&w->unpresented, rects, n, w->w, w->h);
    return;
  }
  std::vector<DisplayRect> changed = std::move(w->unpresented);
  w->unpresented.clear();
  changed.insert(changed.end(), rects, rects + n);
  // The other buffers miss these changes until they are drawn into next.
  for (auto& other : w->buffers)
    if (other.get() != b) AddRects(&other->stale, changed.data(), changed.size(), w->w, w->h);
  std::vector<DisplayRect> drawn = std::move(b->stale);
  b->stale.clear();
  drawn.insert(drawn.end(), changed.begin(), changed.end());
  for (const DisplayRect& r : Uncovered(drawn.data(), static_cast<int>(drawn.size()))) DrawInto(w, b, r);
  wl_surface_attach(w->surface, b->buffer, 0, 0);
  for (const DisplayRect& r : Uncovered(changed.data(), static_cast<int>(changed.size())))
    wl_surface_damage_buffer(w->surface, r.x, r.y, r.w, r.h);
  if (w->viewport != nullptr && Fractional(w)) {
    // Drawn at a fractional scale: the buffer fitted to the window's size on the
    // compositor's grid, which is the output's pixels.
    wl_surface_set_buffer_scale(w->surface, 1);
    wp_viewport_set_destination(w->viewport, w->surfaceW, w->surfaceH);
  } else {
    // The buffer's pixels are the output's at a whole scale, which the compositor
    // shows unfiltered where the output's scale is the same.
    if (w->viewport != nullptr) wp_viewport_set_destination(w->viewport, -1, -1);
    wl_surface_set_buffer_scale(w->surface, w->scale);
  }
  wl_surface_commit(w->surface);
  b->busy = true;
}

void WaylandDisplay::BufferReleased(ShmBuffer* buffer) {
  WaylandWindow* w = Of(buffer->owner);
  for (auto it = w->retired.begin(); it != w->retired.end(); ++it)
    if (it->get() == buffer) {
      w->retired.erase(it);
      return;
    }
  buffer->busy = false;
  if (!w->unpresented.empty()) present(Handle(w), nullptr, 0);
}

// The buffer scale of a window drawn at a whole scale; 1 between, where a viewport
// fits the buffer to the window's size instead.
int WaylandDisplay::ScaleFor(const WaylandWindow* w) {
  return w->drawn >= 1 && !Fractional(w) ? static_cast<int>(w->drawn) : 1;
}

// The program resizes a window after the scale changed (its layout size stays, so its
// size on the compositor's grid does): new buffers, of the new size, shown at the new
// scale once the program has drawn them.
bool WaylandDisplay::resizeWindow(DisplayWindow* window, int w, int h) {
  WaylandWindow* ours = Ours(window);
  if (lost_ || w <= 0 || h <= 0 || std::find(windows_.begin(), windows_.end(), ours) == windows_.end()) return false;
  const double n = scale();
  ours->drawn = n;
  ours->scale = ScaleFor(ours);
  ours->w = w;
  ours->h = h;
  ours->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  ours->unpresented.clear();
  for (auto& b : ours->buffers)
    if (b->busy) ours->retired.push_back(std::move(b));
  ours->buffers.clear();
  ours->surfaceW = static_cast<int>(std::lround(w / n));
  ours->surfaceH = static_cast<int>(std::lround(h / n));
  xdg_toplevel_set_min_size(ours->toplevel, ours->surfaceW, ours->surfaceH);
  xdg_toplevel_set_max_size(ours->toplevel, ours->surfaceW, ours->surfaceH);
  for (auto& seat : seats_)
    if (seat->pointerOn == ours) ShowCursor(seat.get());
  return true;
}

void WaylandDisplay::UpdateScale(WaylandWindow*) { FollowCompositor(); }

void WaylandDisplay::ForgetOutput(WaylandOutput* output) {
  for (WaylandWindow* w : windows_)
    w->outputs.erase(std::remove(w->outputs.begin(), w->outputs.end(), output), w->outputs.end());
}

void WaylandDisplay::OutputChanged() { FollowCompositor(); }

WaylandWindow* WaylandDisplay::WindowOf(wl_surface* surface) const {
  if (surface == nullptr) return nullptr;
  for (WaylandWindow* w : windows_)
    if (w->surface == surface) return w;
  return nullptr;
}

// Wayland keeps where a window stands from its client: each window is at the origin
// of its own grid, and the program's pointer never crosses between them (the
// compositor gives a press's moves to the window it went down on).
void WaylandDisplay::position(DisplayWindow*, int* x, int* y) {
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = 0;
}

void WaylandDisplay::setTitle(DisplayWindow* window, const char* title) {
  xdg_toplevel_set_title(Ours(window)->toplevel, title != nullptr ? title : "");
}

// Only where the shell says it can (xdg-shell 5): a shell that does not say may
// have no way back (weston's has none), and a window lost for good is an invisible
// program. Nothing tells a client it was minimised or shown again.
void WaylandDisplay::minimize(DisplayWindow* window) {
  if (globals_.minimizeAnswered && globals_.canMinimize) xdg_toplevel_set_minimized(Ours(window)->toplevel);
}

void WaylandDisplay::restore(DisplayWindow* window) { raise(window); }

// The task bar draws the desktop entry's icon, which the app id names; Wayland has no
// request for a window's own.
void WaylandDisplay::setIcon(DisplayWindow*, const std::uint32_t*, int, int) {}

}  // namespace j3
