// The x11 driver's windows: made and described to the window manager (fixed size, no
// border, which are modal dialogs of which, what each one is), shown, activated,
// iconified, restored, dragged and closed.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/x11/x11_driver.h"
#include "display/x11/x11_properties.h"
#include "display/x11/x11_settings.h"

namespace j3 {

namespace {

constexpr std::string_view kClass("j3-tense\0j3-tense\0", 18);  // WM_CLASS: instance, class

// ICCCM's WM_SIZE_HINTS, as 18 items: flags, four obsolete, then the sizes.
constexpr std::uint32_t kUserPosition = 1, kMinSize = 1 << 4, kMaxSize = 1 << 5;
// WM_HINTS: the window takes the keyboard, and starts in the normal state.
constexpr std::uint32_t kInputHint = 1, kStateHint = 2, kNormalState = 1, kIconicState = 3;
// The Motif hints: only the decorations are given, and they are none.
constexpr std::uint32_t kMotifDecorations = 1 << 1;
// _NET_WM_MOVERESIZE's move, and who asks: an application.
constexpr std::uint32_t kMoveResizeMove = 8, kSourceApplication = 1;

}  // namespace

// Before the first window, as GTK programs choose: the work area is the screen's, the
// desktop's settings are read only when neither --scale nor GDK_SCALE decides.
void X11Display::DecideScale() {
  ScaleSources sources;
  sources.option = start_.option;
  sources.gdkScale = start_.gdkScale ? start_.gdkScale->c_str() : nullptr;
  const X11Desktop desktop = X11ReadDesktop(start_, ScaleAskedFor(sources.option, sources.gdkScale) == 0);
  sources.windowScalingFactor = desktop.windowScalingFactor;
  sources.xftDpi = desktop.xftDpi.empty() ? nullptr : desktop.xftDpi.c_str();
  const WindowSize area = desktop.workArea;
  const ScaleChoice choice = ChooseScale(sources, area, start_.biggest);
  scale_ = choice.scale;
  if (choice.lowered)
    std::fprintf(stderr, "j3-tense: --scale %g does not fit the screen's work area of %dx%d; the windows are %gx\n",
                 sources.option, area.w, area.h, scale_);
}

double X11Display::scale() {
  if (scale_ == 0 && !Lost()) DecideScale();
  return scale_ > 0 ? scale_ : 1;
}

// w x h in the screen's pixels: the program lays its windows out at the scale and
// draws them one for one.
DisplayWindow* X11Display::createWindow(int w, int h, DisplayWindow* owner) {
  if (Lost() || w <= 0 || h <= 0) return nullptr;
  auto* ours = new X11Window;
  ours->w = w;
  ours->h = h;
  const int n = ours->scale;
  const xcb_screen_t* screen = start_.screen;
  // Centred on the screen, as the sdl driver placed them.
  const int x = (screen->width_in_pixels - w * n) / 2, y = (screen->height_in_pixels - h * n) / 2;
  ours->id = xcb_generate_id(C());
  // No background: nothing is painted under the program's own first frame.
  const std::uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP |
                             (current_ != 0 ? XCB_CW_CURSOR : 0);
  const std::uint32_t values[] = {
      XCB_BACK_PIXMAP_NONE, 0,
      XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE |
          XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
          XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
          XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW,
      start_.colormap, current_};
  xcb_create_window(C(), start_.depth, ours->id, screen->root, static_cast<std::int16_t>(x),
                    static_cast<std::int16_t>(y), static_cast<std::uint16_t>(w * n), static_cast<std::uint16_t>(h * n),
                    0, XCB_WINDOW_CLASS_INPUT_OUTPUT, start_.visual, mask, values);
  ours->gc = xcb_generate_id(C());
  const std::uint32_t noExposures = 0;
  xcb_create_gc(C(), ours->gc, ours->id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  if (!AttachImage(ours)) {
    ReleaseImage(ours);
    xcb_free_gc(C(), ours->gc);
    xcb_destroy_window(C(), ours->id);
    delete ours;
    return nullptr;
  }
  ours->owned = owner != nullptr;
  Describe(ours, owner != nullptr ? Ours(owner) : nullptr);
  const std::uint32_t size[18] = {kUserPosition | kMinSize | kMaxSize,
                                  static_cast<std::uint32_t>(x),
                                  static_cast<std::uint32_t>(y),
                                  0,
                                  0,
                                  static_cast<std::uint32_t>(w * n),
                                  static_cast<std::uint32_t>(h * n),
                                  static_cast<std::uint32_t>(w * n),
                                  static_cast<std::uint32_t>(h * n)};
  Replace32(C(), ours->id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, size, 18);
  windows_.push_back(ours);
  return Handle(ours);
}

// What every window tells the manager before it is first shown. Without an owner: a
// normal window of its own, the program's entry among the running programs. With one:
// a modal dialog of the owner, transient for it and kept out of the task bar.
void X11Display::Describe(X11Window* w, X11Window* owner) {
  const std::uint32_t protocols[] = {A(kWmDeleteWindow), A(kNetWmPing)};
  Replace32(C(), w->id, A(kWmProtocols), XCB_ATOM_ATOM, protocols, 2);
  Replace8(C(), w->id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kClass);
  const std::uint32_t hints[9] = {kInputHint | kStateHint, 1, kNormalState};
  Replace32(C(), w->id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints, 9);
  const auto pid = static_cast<std::uint32_t>(getpid());
  Replace32(C(), w->id, A(kNetWmPid), XCB_ATOM_CARDINAL, &pid, 1);
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) == 0) Replace8(C(), w->id, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, host);
  // Whether or not a manager runs yet: one started later reads them too.
  const std::uint32_t borderless[5] = {kMotifDecorations, 0, 0, 0, 0};
  Replace32(C(), w->id, A(kMotifWmHints), A(kMotifWmHints), borderless, 5);
  if (owner == nullptr) {
    const std::uint32_t normal = A(kNetWmWindowTypeNormal);
    Replace32(C(), w->id, A(kNetWmWindowType), XCB_ATOM_ATOM, &normal, 1);
    return;
  }
  // A dialog of its owner: managers asked to activate the owner, or that see it
  // clicked, give the keyboard to its modal dialog instead; only the owner keeps an
  // entry in the task bar.
  const std::uint32_t dialog = A(kNetWmWindowTypeDialog);
  Replace32(C(), w->id, A(kNetWmWindowType), XCB_ATOM_ATOM, &dialog, 1);
  // Not modal to marco: it takes a modal dialog and its owner along to any workspace
  // the user goes to, the owner left iconified there and on the way back. The program
  // raises its modal window itself when the owner is clicked.
  const bool modal = ManagerName() != "Metacity (Marco)";
  const std::uint32_t state[] = {A(kNetWmStateModal), A(kNetWmStateSkipTaskbar)};
  Replace32(C(), w->id, A(kNetWmState), XCB_ATOM_ATOM, modal ? state : state + 1, modal ? 2 : 1);
  Replace32(C(), w->id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, &owner->id, 1);
}

// The name the running window manager gives itself (_NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK names); empty without one.
std::string X11Display::ManagerName() {
  const std::vector<std::uint32_t> check =
      Items32(C(), start_.screen->root, A(kNetSupportingWmCheck), XCB_ATOM_WINDOW, 1);
  if (check.empty() || check[0] == 0) return {};
  return Bytes8(C(), check[0], A(kNetWmName), A(kUtf8String), 256);
}

std::vector<xcb_atom_t> X11Display::Supported() {
  return Items32(C(), start_.screen->root, A(kNetSupported), XCB_ATOM_ATOM, 1024);
}

void X11Display::setRole(DisplayWindow* window, const char* role) {
  if (role != nullptr) Replace8(C(), Ours(window)->id, A(kWmWindowRole), XCB_ATOM_STRING, role);
}

void X11Display::setTitle(DisplayWindow* window, const char* title) {
  const std::string_view text = title != nullptr ? title : "";
  X11Window* w = Ours(window);
  Replace8(C(), w->id, A(kNetWmName), A(kUtf8String), text);
  // WM_NAME is Latin-1: for the managers that read only that, where the title has it.
  std::string latin1;
  Replace8(C(), w->id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, Latin1Of(std::string(text), &latin1) ? latin1 : "");
}

void X11Display::destroyWindow(DisplayWindow* window) {
  X11Window* w = Ours(window);
  auto it = std::find(windows_.begin(), windows_.end(), w);
  if (it == windows_.end()) return;
  windows_.erase(it);
  if (pressed_.window == w) pressed_ = {};
  if (moving_.window == w) moving_ = {};
  if (pending_ && pending_->window == window) pending_.reset();
  ReleaseImage(w);
  xcb_free_gc(C(), w->gc);
  if (!w->gone) xcb_destroy_window(C(), w->id);
  xcb_flush(C());
  delete w;
}

void X11Display::showWindow(DisplayWindow* window) {
  xcb_map_window(C(), Ours(window)->id);
  raise(window);
}

// In the window's own pixels, as everything the program sees: the screen's divided by the scale.
void X11Display::position(DisplayWindow* window, int* x, int* y) {
  X11Window* w = Ours(window);
  int px = 0, py = 0;
  xcb_translate_coordinates_reply_t* at =
      xcb_translate_coordinates_reply(C(), xcb_translate_coordinates(C(), w->id, start_.screen->root, 0, 0), nullptr);
  if (at != nullptr) {
    px = at->dst_x;
    py = at->dst_y;
    std::free(at);
  }
  if (x != nullptr) *x = Unscale(px, w->scale);
  if (y != nullptr) *y = Unscale(py, w->scale);
}

void X11Display::minimize(DisplayWindow* window) {
  // ICCCM's request to iconify; without a manager nobody answers, and nothing changes.
  const std::uint32_t iconic[5] = {kIconicState, 0, 0, 0, 0};
  SendToManager(C(), start_.screen->root, Ours(window)->id, A(kWmChangeState), iconic);
  xcb_flush(C());
}

void X11Display::restore(DisplayWindow* window) {
  // Mapped again, as a task bar does; the manager restores it, and says so in its state.
  X11Window* w = Ours(window);
  if (w->gone) return;
  xcb_map_window(C(), w->id);
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(C(), w->id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_flush(C());
}

bool X11Display::IsIconic(xcb_window_t id) {
  const std::vector<std::uint32_t> state = Items32(C(), id, A(kWmState), A(kWmState), 2);
  return !state.empty() && state[0] == kIconicState;
}

void X11Display::raise(DisplayWindow* window) {
  X11Window* w = Ours(window);
  if (w->gone) return;
  // Not shown yet: once it is, as no manager activates a window it has not mapped.
  if (!w->mapped) {
    w->wantsFocus = true;
    return;
  }
  // Iconic but not minimised: on another workspace. Asked to activate it, managers
  // bring it (marco, its owner with it) to the workspace the user went to.
  if (!w->iconic && IsIconic(w->id)) return;
  Activate(w);
}

void X11Display::Activate(X11Window* w) {
  w->wantsFocus = false;
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(C(), w->id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  // A manager activates the window when asked, with the time of the user's last press
  // or key (managers refuse or log a request without one); before any, with the
  // server's time of a change to our windows' properties (their description).
  const xcb_timestamp_t time = userTime_ != 0 ? userTime_ : serverTime_ != 0 ? serverTime_ : ServerTime(w->id);
  const std::uint32_t active[5] = {kSourceApplication, time, 0, 0, 0};
  SendToManager(C(), start_.screen->root, w->id, A(kNetActiveWindow), active);
  // Without a manager nobody answers, and when the window that had the keyboard closes,
  // X gives it to nobody: our own windows pass the keyboard among themselves. At the
  // server's present time (CurrentTime): any time of ours may be older than the last
  // change of the focus (a window that just closed), and the server would ignore it.
  xcb_set_input_focus(C(), XCB_INPUT_FOCUS_PARENT, w->id, XCB_CURRENT_TIME);
  xcb_flush(C());
}

void X11Display::beginMove(DisplayWindow* window) {
  X11Window* w = Ours(window);
  if (w->gone || pressed_.window != w) return;
  const std::vector<xcb_atom_t> supported = Supported();
  if (std::find(supported.begin(), supported.end(), A(kNetWmMoveResize)) != supported.end()) {
    // The manager moves it, as it moves a window by its title bar (and as Xwayland's
    // compositors only do): it takes the pointer, and the release with it, which the
    // program is told of now.
    xcb_ungrab_pointer(C(), pressed_.time);
    const std::uint32_t move[5] = {static_cast<std::uint32_t>(pressed_.rootX),
                                   static_cast<std::uint32_t>(pressed_.rootY), kMoveResizeMove, 1, kSourceApplication};
    SendToManager(C(), start_.screen->root, w->id, A(kNetWmMoveResize), move);
    xcb_flush(C());
    pending_ = DisplayEvent{DisplayEvent::Type::ButtonUp, window, Unscale(pressed_.x, w->scale),
                            Unscale(pressed_.y, w->scale)};
    managerMoves_ = true;
    pressed_ = {};
    return;
  }
  // Elsewhere the window follows the pointer, from the events of the press's grab.
  int x = 0, y = 0;
  xcb_translate_coordinates_reply_t* at =
      xcb_translate_coordinates_reply(C(), xcb_translate_coordinates(C(), w->id, start_.screen->root, 0, 0), nullptr);
  if (at != nullptr) {
    x = at->dst_x;
    y = at->dst_y;
    std::free(at);
  }
  moving_ = {w, pressed_.rootX, pressed_.rootY, x, y};
}

X11Window* X11Display::ById(xcb_window_t id) const {
  if (id == 0) return nullptr;
  for (X11Window* w : windows_)
    if (w->id == id) return w;
  return nullptr;
}

}  // namespace j3
