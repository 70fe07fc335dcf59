// The x11 driver's start and end: the connection, the visual the windows are drawn in,
// what the server offers (shared memory, XKB, RENDER), the atoms, all asked at once.
#include <xcb/render.h>
#include <xkbcommon/xkbcommon-x11.h>
#include "display/x11/xkb_header.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "display/x11/x11_display.h"
#include "display/x11/x11_driver.h"

namespace j3 {

namespace {

// clang-format off
constexpr const char* kAtomNames[kAtomCount] = {
  "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE", "WM_WINDOW_ROLE", "UTF8_STRING",
  "_NET_WM_NAME", "_NET_WM_ICON", "_NET_WM_PID", "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
  "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_STATE", "_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR",
  "_NET_WM_STATE_HIDDEN", "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_NET_WM_MOVERESIZE",
  "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_XSETTINGS_SETTINGS", nullptr /* _XSETTINGS_S<screen> */, "J3_TENSE_TIME",
  "CLIPBOARD", "TARGETS", "TIMESTAMP", "MULTIPLE", "ATOM_PAIR", "TEXT", "text/plain", "text/plain;charset=utf-8",
  "CLIPBOARD_MANAGER", "SAVE_TARGETS", "J3_TENSE_SAVED",
};
// clang-format on

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// XCB allocates replies with malloc and leaves them to the caller to free; a null reply is held as
// null and nothing is freed.
template <typename T>
Reply<T> Owned(T* reply) {
  return Reply<T>(reply, &std::free);
}

// visual points into the connection's setup data, so it must not be freed or used after the
// disconnect.
struct VisualFound {
  const xcb_visualtype_t* visual = nullptr;
  int depth = 0;
};

// The visual with this id on the screen, and its depth.
VisualFound FindVisual(const xcb_screen_t* screen, xcb_visualid_t id) {
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == id) return {v.data, d.data->depth};
  // Nothing found is a null visual with depth 0, which Drawable refuses.
  return {};
}

// A depth says how many bits count, this how many a pixel takes up: depth 24 is commonly stored in
// 32. The 0 for a depth without a format makes LayoutOf refuse it.
int BitsPerPixel(const xcb_setup_t* setup, int depth) {
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == depth) return f.data->bits_per_pixel;
  return 0;
}

bool Drawable(const xcb_setup_t* setup, const VisualFound& found, PixelLayout* layout) {
  if (found.visual == nullptr || found.visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR) return false;
  if (!LayoutOf(found.visual->red_mask, found.visual->green_mask, found.visual->blue_mask, found.depth,
                BitsPerPixel(setup, found.depth), layout))
    return false;
  // A server of the other byte order (over a network) takes each pixel's bytes reversed.
  constexpr bool kLittleEndian = std::endian::native == std::endian::little;
  // Two equal orders need no swap: a least-significant-first server and a little-endian program
  // give true != true, which is false.
  layout->swapped = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != kLittleEndian;
  return true;
}

// The screen's own visual where its layout is one we draw (24, 30, 16, 15 bits of true
// colour); else a 24- or 32-bit true-colour visual of the same screen; else nothing,
// with the reason.
bool ChooseVisual(xcb_connection_t* c, X11Start* start, std::string* problem) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const VisualFound own = FindVisual(start->screen, start->screen->root_visual);
  if (Drawable(setup, own, &start->layout)) {
    start->visual = own.visual->visual_id;
    start->depth = static_cast<std::uint8_t>(own.depth);
    start->colormap = start->screen->default_colormap;
    return true;
  }
  VisualFound best;
  for (auto d = xcb_screen_allowed_depths_iterator(start->screen); d.rem; xcb_depth_next(&d)) {
    if (d.data->depth != 24 && d.data->depth != 32) continue;
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      const VisualFound candidate{v.data, d.data->depth};
      PixelLayout layout;
      // The smaller depth wins, so 24 is taken over 32, and among equals the first one found
      // stays.
      if (Drawable(setup, candidate, &layout) && (best.visual == nullptr || candidate.depth < best.depth))
        best = candidate;
    }
  }
  // When the root visual was not found own.depth is 0, and the message gives the screen's
  // root_depth instead.
  if (best.visual == nullptr) {
    *problem = "the display's depth of " + std::to_string(own.depth != 0 ? own.depth : start->screen->root_depth) +
               " bits cannot be drawn, and its screen offers no 24- or 32-bit true-colour visual";
    return false;
  }
  // The search filled a layout of its own for each candidate, so the winner's is worked out again,
  // this time into start.
  Drawable(setup, best, &start->layout);
  start->visual = best.visual->visual_id;
  start->depth = static_cast<std::uint8_t>(best.depth);
  // A window whose visual differs from its parent's cannot use the parent's colormap, so one is
  // made for the chosen visual. ownColormap makes the destructor free it, which must not happen to
  // the screen's default one.
  start->colormap = xcb_generate_id(c);
  xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, start->colormap, start->screen->root, start->visual);
  start->ownColormap = true;
  return true;
}

// Waits for the server unless the answer is already there, which is why OpenX11Display prefetches.
// The data belongs to XCB's cache and is not freed.
bool Present(xcb_connection_t* c, xcb_extension_t* extension) {
  const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, extension);
  return data != nullptr && data->present;
}

}  // namespace

// Sends both questions without waiting and keeps only their sequence numbers, from which
// X11ArgbFormat rebuilds the cookies to collect the answers. Without RENDER nothing is sent.
void X11AskForCursorFormats(xcb_connection_t* c, X11Start* start) {
  if (!Present(c, &xcb_render_id)) return;
  start->renderVersion = xcb_render_query_version(c, 0, 11).sequence;
  start->renderFormats = xcb_render_query_pict_formats(c).sequence;
}

// Finds the RENDER format whose pixels are 0xAARRGGBB, or gives 0 when there is none. Both replies
// are taken before either is judged, so that none is left waiting in the connection. It must
// follow X11AskForCursorFormats on the same start.
std::uint32_t X11ArgbFormat(xcb_connection_t* c, const X11Start& start) {
  if (start.renderVersion == 0) return 0;
  Reply<xcb_render_query_version_reply_t> version =
      Owned(xcb_render_query_version_reply(c, {start.renderVersion}, nullptr));
  Reply<xcb_render_query_pict_formats_reply_t> formats =
      Owned(xcb_render_query_pict_formats_reply(c, {start.renderFormats}, nullptr));
  // Cursors made from pictures came with RENDER 0.5, so 0.4 is refused while 0.11 and 1.0 pass.
  if (!version || (version->major_version == 0 && version->minor_version < 5) || !formats) return 0;
  for (auto f = xcb_render_query_pict_formats_formats_iterator(formats.get()); f.rem;
       xcb_render_pictforminfo_next(&f)) {
    const xcb_render_directformat_t& d = f.data->direct;
    if (f.data->type == XCB_RENDER_PICT_TYPE_DIRECT && f.data->depth == 32 && d.alpha_shift == 24 &&
        d.alpha_mask == 0xFF && d.red_shift == 16 && d.red_mask == 0xFF && d.green_shift == 8 && d.green_mask == 0xFF &&
        d.blue_shift == 0 && d.blue_mask == 0xFF)
      return f.data->id;
  }
  return 0;
}

namespace {

void AskForAtoms(xcb_connection_t* c, const X11Start& start, xcb_intern_atom_cookie_t (&cookies)[kAtomCount]) {
  const std::string settings = "_XSETTINGS_S" + std::to_string(start.screenNumber);
  for (int i = 0; i < kAtomCount; ++i) {
    // The settings selection is named after the screen, _XSETTINGS_S0 on screen 0, so its place in
    // the table is null and must not reach strlen.
    const char* name = i == kXSettingsSelection ? settings.c_str() : kAtomNames[i];
    cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  }
}

// Goes on after a failure so that each cookie's reply is still collected; an atom that got no
// answer becomes None.
bool InternAtoms(xcb_connection_t* c, X11Start* start, const xcb_intern_atom_cookie_t (&cookies)[kAtomCount]) {
  bool all = true;
  for (int i = 0; i < kAtomCount; ++i) {
    Reply<xcb_intern_atom_reply_t> reply = Owned(xcb_intern_atom_reply(c, cookies[i], nullptr));
    start->atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    all = all && reply != nullptr;
  }
  return all;
}

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<Display> OpenX11Display(std::string* error, double scale, WindowSize biggest) {
  auto fail = [&](const std::string& why, xcb_connection_t* c) -> std::unique_ptr<Display> {
    if (error != nullptr) *error = why;
    // A connection that failed to open is still an object XCB must release, so the failures after
    // xcb_connect pass c here.
    if (c != nullptr) xcb_disconnect(c);
    return nullptr;
  };
  if (!Set("DISPLAY")) return fail("DISPLAY is not set", nullptr);
  X11Start start;
  xcb_connection_t* c = xcb_connect(nullptr, &start.screenNumber);
  if (xcb_connection_has_error(c)) return fail(std::string("no X server answers at ") + std::getenv("DISPLAY"), c);
  start.connection = c;
  const xcb_setup_t* setup = xcb_get_setup(c);
  auto screens = xcb_setup_roots_iterator(setup);
  // If the server has fewer screens than the number asked for, the iterator runs out and rem is 0,
  // which the next check reports.
  for (int i = 0; i < start.screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) return fail(std::string("the X server at ") + std::getenv("DISPLAY") + " has no such screen", c);
  start.screen = screens.data;
  // Everything asked at once, and the answers taken after: two waits for the server
  // in all, whatever its distance.
  xcb_prefetch_extension_data(c, &xcb_shm_id);
  xcb_prefetch_extension_data(c, &xcb_render_id);
  xcb_prefetch_extension_data(c, &xcb_xkb_id);
  xcb_prefetch_maximum_request_length(c);
  std::string problem;
  if (!ChooseVisual(c, &start, &problem)) return fail(problem, c);
  xcb_intern_atom_cookie_t atoms[kAtomCount];
  AskForAtoms(c, start, atoms);
  // Shared memory where the server can read ours: not over a network, and not where it
  // was built or started without the extension.
  const bool shm = Present(c, &xcb_shm_id);
  // The empty cookie only fills the variable; its reply is asked for only when shm is true.
  const xcb_shm_query_version_cookie_t shmVersion = shm ? xcb_shm_query_version(c) : xcb_shm_query_version_cookie_t{};
  X11AskForCursorFormats(c, &start);
  const bool xkb = Present(c, &xcb_xkb_id);
  const xcb_xkb_use_extension_cookie_t useXkb =
      xkb ? xcb_xkb_use_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION)
          : xcb_xkb_use_extension_cookie_t{};
  // All the requests above are sent before this first reply is taken, so the replies read below
  // share this one wait. A request moved below this line would cost another round trip.
  if (!InternAtoms(c, &start, atoms))
    return fail("the X server at " + std::string(std::getenv("DISPLAY")) + " stopped answering", c);
  start.shm = shm && Owned(xcb_shm_query_version_reply(c, shmVersion, nullptr)) != nullptr;
  // The server gives the length in units of four bytes: 65535 units are 262140 bytes.
  start.maxRequestBytes = xcb_get_maximum_request_length(c) * 4;
  Reply<xcb_xkb_use_extension_reply_t> used = Owned(xkb ? xcb_xkb_use_extension_reply(c, useXkb, nullptr) : nullptr);
  if (!used || !used->supported)
    return fail("the X server at " + std::string(std::getenv("DISPLAY")) + " has no keyboard extension (XKB)", c);
  // The server assigns extension event codes at run time, so XKB's events can be recognised only
  // from this base. The data is there, since the reply checked above came from the extension.
  start.xkbEvent = xcb_get_extension_data(c, &xcb_xkb_id)->first_event;
  start.option = scale;
  if (const char* gdk = std::getenv("GDK_SCALE")) start.gdkScale = gdk;
  start.biggest = biggest;
  // From here the X11Display holds the connection, and its destructor closes it.
  return std::make_unique<X11Display>(start);
}

// ---- the driver's life ---------------------------------------------------------------

X11Display::X11Display(const X11Start& start) : start_(start) { StartKeyboard(); }

// The clipboard goes first, because handing it over still needs a working connection and reads
// queue_. The disconnect comes last, since the releases before it send their requests through the
// connection. A window marked gone gets no destroy request, but its image and its object are still
// released.
X11Display::~X11Display() {
  HandOverClipboard();
  for (X11Window* w : windows_) {
    ReleaseImage(w);
    if (!w->gone) xcb_destroy_window(C(), w->id);
    delete w;
  }
  for (xcb_cursor_t cursor : cursors_) xcb_free_cursor(C(), cursor);
  if (arrow_ != 0) xcb_free_cursor(C(), arrow_);
  if (start_.ownColormap) xcb_free_colormap(C(), start_.colormap);
  for (xcb_generic_event_t* e : queue_) std::free(e);
  if (keyState_ != nullptr) xkb_state_unref(keyState_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  if (xkb_ != nullptr) xkb_context_unref(xkb_);
  xcb_disconnect(C());
}

// XCB never clears a connection's error, so once this is true it stays true.
bool X11Display::Lost() const { return xcb_connection_has_error(C()) != 0; }

}  // namespace j3
