// A compositor of the test's own (libwayland's server side) that changes its scale
// while the menu is open, as one does when a window moves to another output or the
// user picks another scale: by wp_fractional_scale_v1's preferred scale (1, then 1.5,
// then 2), or by the output's scale (1, then 2, then 3) where there is no fractional
// scale. It keeps every committed buffer's pixels, buffer scale and viewport. After
// each change the menu's buffer is its layout size at the new scale, shown at its
// layout size on the compositor's grid, and holds the pixels the memory display draws
// at that scale; the hand cursor over a button is 32 x 32 on the grid at each scale,
// drawn at the scale (a whole one as the buffer scale, one between through the viewport).
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server.h>

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "display/memory/memory_display.h"
#include "fractional-scale-v1-server-protocol.h"
#include "resources/dialogs/dialogs.h"
#include "tests/support/processes.h"
#include "tests/support/wait.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/main_window.h"
#include "viewporter-server-protocol.h"
#include "win32/dialog_units.h"
#include "xdg-shell-server-protocol.h"

namespace {

// Runs the program against an in-process Wayland server and compares what it commits with pictures
// made beforehand by the memory display. The server runs on its own thread: libwayland calls the
// request handlers there, they reach the server through one global pointer, and what they learn is
// kept per surface. The test thread talks to it in two ways, both under one mutex: it queues a
// change of scale as a task and takes copies of the menu's and cursor's state. For each scale it
// polls such copies until size and pixels match, then checks the details one by one.
constexpr int kFrame = 3;  // the dialog frame drawn around each window
constexpr Milliseconds kWait{10000};

// An unset or empty variable falls back to the path compiled in as J3_PROGRAM.
std::string Program() {
  const char* other = std::getenv("J3_TENSE_PROGRAM");
  return other != nullptr && *other != '\0' ? other : J3_PROGRAM;
}

// Rounds half up from layout pixels to buffer pixels: 3 at 1.5 is 4.5 and gives 5, 101 at 1.25 is
// 126.25 and gives 126.
int Device(int layout, double scale) { return static_cast<int>(std::floor(layout * scale + 0.5)); }

// ---- what the compositor keeps ----------------------------------------------------

// A pool's memory, mapped for as long as a pool or a buffer made from it lives.
struct Mapping {
  // mmap reports failure with MAP_FAILED, not null, so the same value stands for "nothing mapped".
  void* data = MAP_FAILED;
  std::size_t size = 0;
  int fd = -1;
  // Unmaps and closes exactly what it holds. A copy would do both a second time, so a Mapping is
  // shared through shared_ptr and not copied.
  ~Mapping() {
    if (data != MAP_FAILED) munmap(data, size);
    if (fd >= 0) close(fd);
  }
  // Needs fd set first. It drops the old mapping before making the new one, which may land at
  // another address. If mmap fails, size still holds the request, so readers must test data before
  // using it.
  void Map(std::size_t bytes) {
    if (data != MAP_FAILED) munmap(data, size);
    size = bytes;
    data = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  }
};

// Holds its own share of the pool's memory, because a client may destroy the pool while its
// buffers are still in use. The place is kept as an offset, not a pointer, so it stays right when
// a resize maps the pool elsewhere. Offset and stride are in bytes, width and height in pixels.
struct Buffer {
  std::shared_ptr<Mapping> memory;
  int offset = 0, width = 0, height = 0, stride = 0;
};

// A surface as last committed; the pending state beside it.
struct Surface {
  wl_resource* resource = nullptr;
  // These two stay null for a surface without a window role, such as the cursor's; Commit uses
  // toplevel to tell windows from the rest.
  wl_resource* xdg = nullptr;
  wl_resource* toplevel = nullptr;
  // Set at the first commit after the toplevel exists, so that the configure events go out once.
  bool configured = false;
  bool entered = false;
  // Taken and cleared by the next commit that finds it set. The pending scale and destination
  // below stay as they are from one commit to the next, as the protocol has it.
  wl_resource* pendingBuffer = nullptr;
  int pendingScale = 1, pendingDestW = -1, pendingDestH = -1;
  // Committed:
  int width = 0, height = 0;  // the buffer's
  int bufferScale = 1;
  int destinationW = -1, destinationH = -1;  // the viewport's; -1: none
  std::vector<std::uint32_t> pixels;         // 0x00RRGGBB
  // Counts the commits that brought a buffer, not those that changed state alone.
  int commits = 0;
};

// What the test reads of the program's windows and cursor.
struct Seen {
  Surface menu;
  Surface cursor;
  int hotX = 0, hotY = 0;
};

class ScalingCompositor;
// The request handlers are plain functions in C tables, so they find the compositor here. It is
// set before the first global is made and cleared after the clients are destroyed, which allows
// one compositor at a time.
ScalingCompositor* gCompositor = nullptr;

// Serves as the destroy or release entry in the request tables below. Destroying the resource also
// runs its destructor callback, where one was given, and the bookkeeping is undone there.
void Destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

// ---- the compositor ----------------------------------------------------------------

class ScalingCompositor {
 public:
  // fractional: wp_fractional_scale_v1 tells the scale (in 120ths); else the output does.
  ScalingCompositor(bool fractional, double scale) : fractional_(fractional), scale_(scale) {
    // mkdtemp writes the chosen name into this array, so it cannot be a string literal. On failure
    // the constructor leaves without a thread and ready() is false.
    char folder[] = "/tmp/j3-scaling-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    path_ = folder_ + "/socket";
    wl_log_set_handler_server([](const char*, va_list) {});
    display_ = wl_display_create();
    gCompositor = this;
    // The versions offered decide which requests and events may pass. The seat's 5 allows the
    // pointer's frame event, and the output's 3 allows its scale and done events and its release
    // request.
    wl_global_create(display_, &wl_compositor_interface, 4, this, BindCompositor);
    wl_global_create(display_, &wl_shm_interface, 1, this, BindShm);
    wl_global_create(display_, &xdg_wm_base_interface, 1, this, BindShell);
    wl_global_create(display_, &wl_seat_interface, 5, this, BindSeat);
    wl_global_create(display_, &wl_output_interface, 3, this, BindOutput);
    wl_global_create(display_, &wp_viewporter_interface, 1, this, BindViewporter);
    // Left out in the other mode, so that the program finds no fractional scale and has the
    // output's scale to go by.
    if (fractional_)
      wl_global_create(display_, &wp_fractional_scale_manager_v1_interface, 1, this, BindFractionalScales);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy() adds no terminator. The address was zeroed and the last byte is left alone, so the
    // path ends in a zero even when it is cut to fit.
    path_.copy(address.sun_path, sizeof address.sun_path - 1);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0 ||
        wl_display_add_socket_fd(display_, listener) != 0) {
      // The display takes over the descriptor only when wl_display_add_socket_fd succeeds; on each
      // of these failures it is still ours to close.
      close(listener);
      return;
    }
    // Started last, once the globals and the socket are in place. From here until the join in the
    // destructor, libwayland's objects belong to this thread, and the test thread must go through
    // tasks_ or Read().
    thread_ = std::thread([this] {
      wl_event_loop* loop = wl_display_get_event_loop(display_);
      while (!done_) {
        // The 20 ms limit bounds how long a queued task or the stop flag waits when no client
        // sends anything.
        wl_event_loop_dispatch(loop, 20);
        std::vector<std::function<void()>> tasks;
        {
          std::lock_guard lock(mutex_);
          // Takes the whole queue in one step so the tasks run without the lock. The mutex is not
          // recursive, and a task that called a locking method while it was held would hang.
          tasks.swap(tasks_);
        }
        for (auto& task : tasks) task();
        // Events wait in each client's buffer until they are flushed, including those the tasks
        // have just sent.
        wl_display_flush_clients(display_);
      }
    });
  }
  // The order matters. The thread is joined first, so nothing else is using the display.
  // Destroying the clients then runs the resources' destructor callbacks, which go through
  // gCompositor, so that pointer is cleared only afterwards.
  ~ScalingCompositor() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    if (display_ != nullptr) {
      wl_display_destroy_clients(display_);
      wl_display_destroy(display_);
    }
    gCompositor = nullptr;
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  // The thread starts only after each checked step of the constructor has succeeded, so a joinable
  // thread stands for a working socket.
  bool ready() const { return thread_.joinable(); }
  const std::string& path() const { return path_; }

  // The compositor's scale changes: every surface's preferred scale, or the output's.
  void SetScale(double scale) {
    std::lock_guard lock(mutex_);
    // Runs on the compositor's thread, so scale_ needs no lock and no other thread sends events. A
    // fractional scale travels in 120ths: 1.5 is sent as 180 and 1.25 as 150. An output's scale is
    // a whole number, and the cast would cut off a fraction.
    tasks_.push_back([this, scale] {
      scale_ = scale;
      if (fractional_) {
        for (wl_resource* r : fractionalScales_)
          wp_fractional_scale_v1_send_preferred_scale(r, static_cast<std::uint32_t>(std::lround(scale * 120)));
      } else {
        for (wl_resource* r : outputs_) {
          wl_output_send_scale(r, static_cast<std::int32_t>(scale));
          // The done event closes a group of output changes; clients may hold the new scale back
          // until it comes.
          wl_output_send_done(r);
        }
      }
    });
  }
  // Copies everything, pixels included, under the lock, so the test can compare at leisure while
  // the program goes on committing. A surface that doesn't exist yet, or is gone, leaves its
  // default state with a width of 0.
  Seen Read() {
    std::lock_guard lock(mutex_);
    Seen seen;
    if (Surface* menu = Find(menu_)) seen.menu = *menu;
    if (Surface* cursor = Find(cursor_)) seen.cursor = *cursor;
    seen.hotX = hotX_;
    seen.hotY = hotY_;
    return seen;
  }

  // ---- the requests, on the compositor's thread ----
  Surface* Find(wl_resource* surface) {
    for (auto& s : surfaces_)
      if (s->resource == surface) return s.get();
    return nullptr;
  }
  void AddSurface(wl_resource* surface) {
    std::lock_guard lock(mutex_);
    auto s = std::make_unique<Surface>();
    s->resource = surface;
    surfaces_.push_back(std::move(s));
  }
  void RemoveSurface(wl_resource* surface) {
    std::lock_guard lock(mutex_);
    std::erase_if(surfaces_, [&](const auto& s) { return s->resource == surface; });
    // Forgets the role too: a later surface may get the same address, and would otherwise be taken
    // for the old menu or cursor.
    if (menu_ == surface) menu_ = nullptr;
    if (cursor_ == surface) cursor_ = nullptr;
  }
  // Runs change under the lock if the surface is still listed, and does nothing otherwise. The
  // callback must not call a method that locks.
  template <typename F>
  void Change(wl_resource* surface, F change) {
    std::lock_guard lock(mutex_);
    if (Surface* s = Find(surface)) change(*s);
  }
  // Makes the pending state current in one step under the lock, so Read() sees a buffer's pixels
  // together with the scale and destination committed with it. What has to be sent is noted in
  // local flags and goes out after the lock is released.
  void Commit(wl_resource* surface) {
    wl_resource* released = nullptr;
    bool configure = false, drawnFirst = false, enter = false;
    Surface copy;
    {
      std::lock_guard lock(mutex_);
      Surface* s = Find(surface);
      if (s == nullptr) return;
      s->bufferScale = s->pendingScale;
      s->destinationW = s->pendingDestW;
      s->destinationH = s->pendingDestH;
      // A toplevel's first commit carries no buffer: under xdg-shell the client has to wait for a
      // configure event before it attaches one.
      if (s->toplevel != nullptr && !s->configured) configure = s->configured = true;
      if (s->pendingBuffer != nullptr) {
        const auto* b = static_cast<const Buffer*>(wl_resource_get_user_data(s->pendingBuffer));
        s->width = b->width;
        s->height = b->height;
        // Sizes the picture and fills it with zeros. If the mapping failed or the buffer runs past
        // its end, the copy below is skipped and the picture stays black.
        s->pixels.assign(static_cast<std::size_t>(b->width) * static_cast<std::size_t>(b->height), 0);
        if (b->memory->data != MAP_FAILED &&
            static_cast<std::size_t>(b->offset + b->stride * b->height) <= b->memory->size)
          for (int y = 0; y < b->height; ++y) {
            // Offset and stride count bytes, so the row's start is found on a char pointer before
            // it is read as 32-bit pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(b->memory->data) +
                                                                     b->offset + y * b->stride);
            // Dropping the top byte, alpha in one format and unused in the other, makes both
            // comparable with the expected picture.
            for (int x = 0; x < b->width; ++x) s->pixels[y * b->width + x] = row[x] & 0xFFFFFF;
          }
        ++s->commits;
        // The pixels have been copied, so the buffer can go back to the client at once.
        released = s->pendingBuffer;
        s->pendingBuffer = nullptr;
        // The first toplevel to commit a buffer becomes the menu. Later windows don't replace it
        // while it exists.
        if (s->toplevel != nullptr && menu_ == nullptr) drawnFirst = true, menu_ = surface;
        if (s->toplevel != nullptr && !s->entered) enter = s->entered = true;
      }
      copy.xdg = s->xdg;
      copy.toplevel = s->toplevel;
    }
    if (configure) {
      wl_array states;
      wl_array_init(&states);
      // A size of 0 x 0 leaves the choice to the client. The xdg_surface configure closes the
      // sequence and so has to follow the toplevel's.
      xdg_toplevel_send_configure(copy.toplevel, 0, 0, &states);
      wl_array_release(&states);
      xdg_surface_send_configure(copy.xdg, wl_display_next_serial(display_));
    }
    if (released != nullptr) wl_buffer_send_release(released);
    // Tells the window which output it is on, from which a client can take its scale. An event may
    // name only objects of the same client, hence the comparison.
    if (enter)
      for (wl_resource* o : outputs_)
        if (wl_resource_get_client(o) == wl_resource_get_client(surface)) wl_surface_send_enter(surface, o);
    if (drawnFirst) PointerOverTheMenu();
  }
  // Once the menu is drawn, the pointer enters it over Active Voice.
  void PointerOverTheMenu() {
    // Pointer positions are in the surface's own coordinates, which don't grow with the buffer, so
    // the layout position serves at each scale.
    const POINT over = ControlCentre(MAINDLG, IDC_ACTIVE_VOICE);
    for (wl_resource* pointer : pointers_) {
      wl_pointer_send_enter(pointer, wl_display_next_serial(display_), menu_, wl_fixed_from_int(over.x),
                            wl_fixed_from_int(over.y));
      wl_pointer_send_frame(pointer);
      // One pixel further down, so that the program gets a real move after the entry. Each frame
      // event closes the group before it.
      wl_pointer_send_motion(pointer, 10, wl_fixed_from_int(over.x), wl_fixed_from_int(over.y + 1));
      wl_pointer_send_frame(pointer);
    }
  }
  void SetCursor(wl_resource* surface, int hotX, int hotY) {
    std::lock_guard lock(mutex_);
    // A null surface, with which a client hides the cursor, is kept as it is; Read() then gives a
    // cursor of width 0.
    cursor_ = surface;
    hotX_ = hotX;
    hotY_ = hotY;
  }
  // The lists of pointers, outputs and fractional scales take no lock: they are used on the
  // compositor's thread, and after the join by the destructor.
  void AddPointer(wl_resource* pointer) { pointers_.push_back(pointer); }
  void RemovePointer(wl_resource* pointer) { std::erase(pointers_, pointer); }
  void AddFractionalScale(wl_resource* r) {
    fractionalScales_.push_back(r);
    // A client needs the scale as soon as it asks. scale_ holds the latest one, so an object made
    // after a change gets the new value.
    wp_fractional_scale_v1_send_preferred_scale(r, static_cast<std::uint32_t>(std::lround(scale_ * 120)));
  }
  void RemoveFractionalScale(wl_resource* r) { std::erase(fractionalScales_, r); }
  void RemoveOutput(wl_resource* r) { std::erase(outputs_, r); }

 private:
  static void BindCompositor(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void BindShm(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void BindShell(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void BindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void BindOutput(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void BindViewporter(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void BindFractionalScales(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);

  bool fractional_;
  double scale_;
  wl_display* display_ = nullptr;
  std::string folder_, path_;
  std::thread thread_;
  // Atomic because the loop reads it without taking the mutex.
  std::atomic<bool> done_{false};
  std::mutex mutex_;  // what the test reads, and its tasks
  std::vector<std::function<void()>> tasks_;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  wl_resource* menu_ = nullptr;
  wl_resource* cursor_ = nullptr;
  int hotX_ = 0, hotY_ = 0;
  std::vector<wl_resource*> pointers_, fractionalScales_;

 public:
  std::vector<wl_resource*> outputs_;
};

// ---- the interfaces ------------------------------------------------------------------

void Attach(wl_client*, wl_resource* surface, wl_resource* buffer, std::int32_t, std::int32_t) {
  // Only noted here; Commit copies the pixels. A null buffer counts as none, so the next commit
  // keeps the last size and picture.
  gCompositor->Change(surface, [&](Surface& s) { s.pendingBuffer = buffer; });
}
// Ignored, since Commit copies the whole buffer whatever part is said to have changed.
void Damage(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
// Answers at once instead of at the next refresh, so a client that paces its drawing by frame
// callbacks doesn't wait.
void Frame(wl_client* client, wl_resource*, std::uint32_t id) {
  wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
  wl_callback_send_done(callback, 0);
  wl_resource_destroy(callback);
}
void Region(wl_client*, wl_resource*, wl_resource*) {}
void Commit(wl_client*, wl_resource* surface) { gCompositor->Commit(surface); }
void Transform(wl_client*, wl_resource*, std::int32_t) {}
void BufferScale(wl_client*, wl_resource* surface, std::int32_t scale) {
  gCompositor->Change(surface, [&](Surface& s) { s.pendingScale = scale; });
}
void Offset(wl_client*, wl_resource*, std::int32_t, std::int32_t) {}
// The entries follow the protocol's order of requests, and libwayland calls them by position.
// Requests with the same arguments share a handler: Region takes the opaque and the input region,
// Damage both kinds of damage.
const struct wl_surface_interface kSurface = {Destroy, Attach,    Damage,      Frame,  Region, Region,
                                              Commit,  Transform, BufferScale, Damage, Offset};

void RegionAdd(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
const struct wl_region_interface kRegion = {Destroy, RegionAdd, RegionAdd};

void CreateSurface(wl_client* client, wl_resource* compositor, std::uint32_t id) {
  wl_resource* surface = wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(compositor), id);
  // The destructor callback runs on a destroy request and also when the client disconnects, so the
  // surface leaves the list either way.
  wl_resource_set_implementation(surface, &kSurface, nullptr, [](wl_resource* r) { gCompositor->RemoveSurface(r); });
  gCompositor->AddSurface(surface);
}
void CreateRegion(wl_client* client, wl_resource*, std::uint32_t id) {
  wl_resource* region = wl_resource_create(client, &wl_region_interface, 1, id);
  wl_resource_set_implementation(region, &kRegion, nullptr, nullptr);
}
const struct wl_compositor_interface kCompositor = {CreateSurface, CreateRegion};

const struct wl_buffer_interface kBuffer = {Destroy};
void CreateBuffer(wl_client* client, wl_resource* pool, std::uint32_t id, std::int32_t offset, std::int32_t width,
                  std::int32_t height, std::int32_t stride, std::uint32_t) {
  // Copies the pool's shared_ptr, which is what keeps the memory mapped after the pool is gone.
  // The callback below deletes the Buffer together with its resource.
  auto* b = new Buffer{*static_cast<std::shared_ptr<Mapping>*>(wl_resource_get_user_data(pool)), offset, width, height,
                       stride};
  wl_resource* buffer = wl_resource_create(client, &wl_buffer_interface, 1, id);
  wl_resource_set_implementation(buffer, &kBuffer, b,
                                 [](wl_resource* r) { delete static_cast<Buffer*>(wl_resource_get_user_data(r)); });
}
// Maps again inside the shared Mapping, so buffers made before the resize read from the new
// mapping too.
void ResizePool(wl_client*, wl_resource* pool, std::int32_t size) {
  (*static_cast<std::shared_ptr<Mapping>*>(wl_resource_get_user_data(pool)))->Map(static_cast<std::size_t>(size));
}
const struct wl_shm_pool_interface kPool = {CreateBuffer, Destroy, ResizePool};
void CreatePool(wl_client* client, wl_resource*, std::uint32_t id, std::int32_t fd, std::int32_t size) {
  // User data is a bare pointer, so the shared_ptr itself lives on the heap. The descriptor passed
  // in is now ours; it is stored before Map, which needs it, and Mapping closes it.
  auto* memory = new std::shared_ptr<Mapping>(std::make_shared<Mapping>());
  (*memory)->fd = fd;
  (*memory)->Map(static_cast<std::size_t>(size));
  wl_resource* pool = wl_resource_create(client, &wl_shm_pool_interface, 1, id);
  // Gives up the pool's share alone; the mapping lasts until the last buffer's share is gone.
  wl_resource_set_implementation(pool, &kPool, memory, [](wl_resource* r) {
    delete static_cast<std::shared_ptr<Mapping>*>(wl_resource_get_user_data(r));
  });
}
const struct wl_shm_interface kShm = {CreatePool};

void SetParent(wl_client*, wl_resource*, wl_resource*) {}
void SetText(wl_client*, wl_resource*, const char*) {}
void WindowMenu(wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::int32_t, std::int32_t) {}
void Move(wl_client*, wl_resource*, wl_resource*, std::uint32_t) {}
void ResizeToplevel(wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::uint32_t) {}
void Size(wl_client*, wl_resource*, std::int32_t, std::int32_t) {}
void Plain(wl_client*, wl_resource*) {}
void Fullscreen(wl_client*, wl_resource*, wl_resource*) {}
const struct xdg_toplevel_interface kToplevel = {Destroy, SetParent,      SetText, SetText, WindowMenu,
                                                 Move,    ResizeToplevel, Size,    Size,    Plain,
                                                 Plain,   Fullscreen,     Plain,   Plain};

void GetToplevel(wl_client* client, wl_resource* xdg, std::uint32_t id) {
  wl_resource* toplevel = wl_resource_create(client, &xdg_toplevel_interface, wl_resource_get_version(xdg), id);
  wl_resource_set_implementation(toplevel, &kToplevel, nullptr, nullptr);
  auto* surface = static_cast<wl_resource*>(wl_resource_get_user_data(xdg));
  // Gives the surface its window role. Its next commit sees the toplevel and sends the configure
  // events.
  gCompositor->Change(surface, [&](Surface& s) {
    s.xdg = xdg;
    s.toplevel = toplevel;
  });
}
void GetPopup(wl_client*, wl_resource*, std::uint32_t, wl_resource*, wl_resource*) {}
void Geometry(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void Ack(wl_client*, wl_resource*, std::uint32_t) {}
const struct xdg_surface_interface kXdgSurface = {Destroy, GetToplevel, GetPopup, Geometry, Ack};

void Positioner(wl_client*, wl_resource*, std::uint32_t) {}
void GetXdgSurface(wl_client* client, wl_resource* shell, std::uint32_t id, wl_resource* surface) {
  wl_resource* xdg = wl_resource_create(client, &xdg_surface_interface, wl_resource_get_version(shell), id);
  // Keeps the wl_surface as user data, because GetToplevel is handed only the xdg_surface and has
  // to find the surface's entry.
  wl_resource_set_implementation(xdg, &kXdgSurface, surface, nullptr);
}
void Pong(wl_client*, wl_resource*, std::uint32_t) {}
const struct xdg_wm_base_interface kShell = {Destroy, Positioner, GetXdgSurface, Pong};

void SetCursor(wl_client*, wl_resource*, std::uint32_t, wl_resource* surface, std::int32_t x, std::int32_t y) {
  gCompositor->SetCursor(surface, x, y);
}
const struct wl_pointer_interface kPointer = {SetCursor, Destroy};
const struct wl_keyboard_interface kKeyboard = {Destroy};
void GetPointer(wl_client* client, wl_resource* seat, std::uint32_t id) {
  wl_resource* pointer = wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(seat), id);
  wl_resource_set_implementation(pointer, &kPointer, nullptr, [](wl_resource* r) { gCompositor->RemovePointer(r); });
  gCompositor->AddPointer(pointer);
}
// The seat announces a keyboard, so one can be had, but it sends no keymap and no keys.
void GetKeyboard(wl_client* client, wl_resource* seat, std::uint32_t id) {
  wl_resource* keyboard = wl_resource_create(client, &wl_keyboard_interface, wl_resource_get_version(seat), id);
  wl_resource_set_implementation(keyboard, &kKeyboard, nullptr, nullptr);
}
void GetTouch(wl_client*, wl_resource*, std::uint32_t) {}
const struct wl_seat_interface kSeat = {GetPointer, GetKeyboard, GetTouch, Destroy};

const struct wl_output_interface kOutput = {Destroy};

void SetSource(wl_client*, wl_resource*, wl_fixed_t, wl_fixed_t, wl_fixed_t, wl_fixed_t) {}
void SetDestination(wl_client*, wl_resource* viewport, std::int32_t width, std::int32_t height) {
  auto* surface = static_cast<wl_resource*>(wl_resource_get_user_data(viewport));
  gCompositor->Change(surface, [&](Surface& s) {
    // Held until the surface's commit. The protocol unsets a destination with -1 and -1, the same
    // values that mean none in Surface.
    s.pendingDestW = width;
    s.pendingDestH = height;
  });
}
const struct wp_viewport_interface kViewport = {Destroy, SetSource, SetDestination};
void GetViewport(wl_client* client, wl_resource*, std::uint32_t id, wl_resource* surface) {
  wl_resource* viewport = wl_resource_create(client, &wp_viewport_interface, 1, id);
  wl_resource_set_implementation(viewport, &kViewport, surface, nullptr);
}
const struct wp_viewporter_interface kViewporter = {Destroy, GetViewport};

const struct wp_fractional_scale_v1_interface kFractionalScale = {Destroy};
// The surface is not kept, as one scale goes to all these objects alike.
void GetFractionalScale(wl_client* client, wl_resource*, std::uint32_t id, wl_resource*) {
  wl_resource* scale = wl_resource_create(client, &wp_fractional_scale_v1_interface, 1, id);
  wl_resource_set_implementation(scale, &kFractionalScale, nullptr,
                                 [](wl_resource* r) { gCompositor->RemoveFractionalScale(r); });
  gCompositor->AddFractionalScale(scale);
}
const struct wp_fractional_scale_manager_v1_interface kFractionalScales = {Destroy, GetFractionalScale};

void ScalingCompositor::BindCompositor(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  wl_resource* r = wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kCompositor, data, nullptr);
}
void ScalingCompositor::BindShm(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  wl_resource* r = wl_resource_create(client, &wl_shm_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kShm, data, nullptr);
  // Both formats have 32 bits a pixel with the colours in the same places, which is what Commit
  // relies on.
  wl_shm_send_format(r, WL_SHM_FORMAT_ARGB8888);
  wl_shm_send_format(r, WL_SHM_FORMAT_XRGB8888);
}
void ScalingCompositor::BindShell(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  wl_resource* r = wl_resource_create(client, &xdg_wm_base_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kShell, data, nullptr);
}
void ScalingCompositor::BindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  wl_resource* r = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kSeat, data, nullptr);
  // A client asks for its pointer and keyboard once it has seen these; without the pointer there
  // would be no hover and no hand.
  wl_seat_send_capabilities(r, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
}
void ScalingCompositor::BindOutput(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  auto* self = static_cast<ScalingCompositor*>(data);
  wl_resource* r = wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kOutput, data, [](wl_resource* o) { gCompositor->RemoveOutput(o); });
  wl_output_send_geometry(r, 0, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "j3", "test", WL_OUTPUT_TRANSFORM_NORMAL);
  wl_output_send_mode(r, WL_OUTPUT_MODE_CURRENT, 3840, 2160, 60000);
  // Stays at 1 in the fractional mode, so a scale such as 1.5 can reach the program by the
  // fractional protocol alone.
  wl_output_send_scale(r, self->fractional_ ? 1 : static_cast<std::int32_t>(self->scale_));
  wl_output_send_done(r);
  self->outputs_.push_back(r);
}
void ScalingCompositor::BindViewporter(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  wl_resource* r = wl_resource_create(client, &wp_viewporter_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kViewporter, data, nullptr);
}
void ScalingCompositor::BindFractionalScales(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  wl_resource* r = wl_resource_create(client, &wp_fractional_scale_manager_v1_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kFractionalScales, data, nullptr);
}

// ---- the test ----------------------------------------------------------------------

// What the memory display presents of the menu at scale, the pointer over Active Voice,
// drawn whole (as after a change of scale).
Picture MenuAt(double scale) {
  UiSession session{RunProgram, scale};
  session.moveToControl(MainWindow, IDC_ACTIVE_VOICE);
  // Asks for the whole window again after the move, so the picture doesn't rest on a partial
  // redraw of the button.
  session.expose(MainWindow);
  const j3::Framebuffer shown = session.display().presented(session.displayWindow(MainWindow));
  Picture picture{shown.width, shown.height, {}};
  // Rows lie pitch pixels apart, which may be more than the width, so they are packed one by one.
  // The mask matches the one in Commit.
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) picture.pixels.push_back(shown.pixels[y * shown.pitch + x] & 0xFFFFFF);
  session.closeRequest(MainWindow);
  return picture;
}

// The name becomes part of the test's name, so it must be letters, digits or underscores.
struct ScaleCase {
  const char* name;
  bool fractional;
  std::vector<double> scales;  // the first at the start, then each in turn
};

// googletest finds this by its name and prints the case with it instead of dumping its bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class CompositorChangesScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CompositorChangesScale, TheMenuAndTheHandAreDrawnAgainAtEachScale) {
  const ScaleCase& c = GetParam();
  std::vector<Picture> expected;
  // Drawn before the program starts, so this work takes nothing from the time allowed for each
  // scale.
  for (double scale : c.scales) expected.push_back(MenuAt(scale));
  ScalingCompositor compositor(c.fractional, c.scales.front());
  ASSERT_TRUE(compositor.ready());
  char runtime[] = "/tmp/j3-scaling-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  // Removes the folder on each way out, a failed ASSERT included. Locals are destroyed in reverse
  // order, so the ChildProcess declared below goes before the folder and the compositor do.
  struct Removed {
    const char* folder;
    ~Removed() { std::filesystem::remove_all(folder); }
  } removed{runtime};
  // An absolute path in WAYLAND_DISPLAY is used as it stands, not looked up under XDG_RUNTIME_DIR,
  // so the socket and the runtime folder can lie apart.
  ChildProcess program({Program()}, {"WAYLAND_DISPLAY=" + compositor.path(), "XDG_RUNTIME_DIR=" + std::string(runtime),
                                     "DISPLAY", "GDK_SCALE", "XCURSOR_SIZE"});
  ASSERT_TRUE(program.started());
  // The layout size at 1x, with the frame on both sides: the dialog's own pixels plus 6 each way.
  const int w = j3::DialogUnitsToPixelsX(MAINDLG.cx) + 2 * kFrame;
  const int h = j3::DialogUnitsToPixelsY(MAINDLG.cy) + 2 * kFrame;
  for (std::size_t i = 0; i < c.scales.size(); ++i) {
    const double scale = c.scales[i];
    const std::string at = " at " + std::to_string(scale) + "x";
    // The first scale was given to the constructor, so the program starts with it and sees no
    // change.
    if (i > 0) compositor.SetScale(scale);
    const bool whole = scale == std::floor(scale);
    // 32 becomes 40 at 1.25, 48 at 1.5 and 64 at 2.
    const int cursorSize = static_cast<int>(std::ceil(32 * scale));
    // Every part of the state the scale asks for, at once: the menu's buffer and its
    // pixels, and the hand.
    Seen seen;
    // This text remains if no menu of the right width turns up beside a cursor of the right width,
    // and then fails the check on difference below.
    std::string difference = "no menu drawn";
    WaitUntil(
        [&] {
          // The menu and the hand are committed separately, so a single read may catch one at the
          // new scale and the other at the old. Polling goes on until one copy has both right.
          // When time runs out, seen holds the last copy, and the expectations below say which
          // part is off.
          seen = compositor.Read();
          if (seen.menu.width != Device(w, scale) || seen.cursor.width != cursorSize) return false;
          difference = Difference(expected[i], Picture{seen.menu.width, seen.menu.height, seen.menu.pixels});
          return difference.empty();
        },
        kWait);
    EXPECT_EQ(seen.menu.width, Device(w, scale)) << at << " " << program.standardError();
    EXPECT_EQ(seen.menu.height, Device(h, scale)) << at;
    EXPECT_EQ(difference, "") << "the menu" << at;
    // On the compositor's grid the menu keeps its layout size.
    if (whole) {
      EXPECT_EQ(seen.menu.bufferScale, scale) << at;
      EXPECT_EQ(seen.menu.destinationW, -1) << at;
    } else {
      // A buffer scale is a whole number and can't express 1.5. The buffer is then declared at
      // scale 1 and the viewport shrinks it to the layout size.
      EXPECT_EQ(seen.menu.bufferScale, 1) << at;
      EXPECT_EQ(seen.menu.destinationW, w) << at;
      EXPECT_EQ(seen.menu.destinationH, h) << at;
    }
    // The hand: drawn at the scale, 32 x 32 on the grid, its hot spot where it is at 1x.
    EXPECT_EQ(seen.cursor.width, cursorSize) << at;
    EXPECT_EQ(seen.cursor.height, cursorSize) << at;
    if (whole) {
      EXPECT_EQ(seen.cursor.bufferScale, scale) << at;
      EXPECT_EQ(seen.cursor.destinationW, -1) << at;
    } else {
      EXPECT_EQ(seen.cursor.bufferScale, 1) << at;
      EXPECT_EQ(seen.cursor.destinationW, 32) << at;
      EXPECT_EQ(seen.cursor.destinationH, 32) << at;
    }
    EXPECT_EQ(seen.hotX, 4) << at;
    EXPECT_EQ(seen.hotY, 8) << at;
  }
  // The pictures can all be right and the program still die after the last one, or complain on the
  // way; text on its standard error fails the test as well.
  EXPECT_TRUE(program.running()) << program.standardError();
  EXPECT_EQ(program.standardError(), "");
}

// Covers going up and going down, with 1.25 and 1.5 between whole scales. The output's case keeps
// to whole numbers, as its event carries an integer.
INSTANTIATE_TEST_SUITE_P(Compositors, CompositorChangesScale,
                         ::testing::Values(ScaleCase{"FractionalScale", true, {1, 1.5, 2}},
                                           ScaleCase{"FractionalScaleDown", true, {2, 1.25, 1}},
                                           ScaleCase{"OutputScale", false, {1, 2, 3}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
