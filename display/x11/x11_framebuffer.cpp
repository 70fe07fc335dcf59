// The x11 driver's pixels: each window's framebuffer, and its way to the screen through
// an image in the visual's layout at the window's scale, shared with the server where
// it takes shared memory, sent in put-image requests where it does not.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>

#include "display/upscale.h"
#include "display/x11/x11_driver.h"

namespace j3 {

bool X11Display::AttachImage(X11Window* w) {
  const int n = w->scale;
  w->imagePitch = (w->w * n * start_.layout.bytes + 3) / 4 * 4;
  const std::size_t size = static_cast<std::size_t>(w->imagePitch) * static_cast<std::size_t>(w->h * n);
  if (start_.shm) {
    w->shmId = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    void* at = w->shmId >= 0 ? shmat(w->shmId, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (at != reinterpret_cast<void*>(-1)) {
      w->segment = xcb_generate_id(C());
      xcb_generic_error_t* error = xcb_request_check(C(), xcb_shm_attach_checked(C(), w->segment, w->shmId, 0));
      // Marked for removal at once: it goes when both sides have let go, whatever ends us.
      shmctl(w->shmId, IPC_RMID, nullptr);
      if (error == nullptr && !Lost()) {
        w->image = static_cast<std::uint8_t*>(at);
        w->direct = n == 1 && start_.layout.ours();
        if (!w->direct) w->pixels.assign(static_cast<std::size_t>(w->w) * static_cast<std::size_t>(w->h), 0);
        return true;
      }
      std::free(error);
      shmdt(at);
    } else if (w->shmId >= 0) {
      shmctl(w->shmId, IPC_RMID, nullptr);
    }
    // A server that cannot reach our memory (another machine's, say): plain requests
    // from now on, for every window.
    w->shmId = -1;
    w->segment = 0;
    start_.shm = false;
  }
  w->plainImage.assign(size, 0);
  w->image = w->plainImage.data();
  w->pixels.assign(static_cast<std::size_t>(w->w) * static_cast<std::size_t>(w->h), 0);
  return !Lost();
}

void X11Display::ReleaseImage(X11Window* w) {
  if (w->segment != 0) {
    xcb_shm_detach(C(), w->segment);
    shmdt(w->image);
  }
  w->segment = 0;
  w->shmId = -1;
  w->image = nullptr;
  w->direct = false;
  std::vector<std::uint8_t>().swap(w->plainImage);
  std::vector<std::uint32_t>().swap(w->pixels);
}

Framebuffer X11Display::framebuffer(DisplayWindow* window) {
  X11Window* w = Ours(window);
  if (w->direct) return {reinterpret_cast<std::uint32_t*>(w->image), w->w, w->h, w->imagePitch / 4};
  return {w->pixels.data(), w->w, w->h, w->w};
}

void X11Display::present(DisplayWindow* window, const DisplayRect* rects, int count) {
  X11Window* w = Ours(window);
  if (w->gone || w->image == nullptr || Lost()) return;
  const int n = w->scale;
  const Framebuffer ours = framebuffer(window);
  const int imageW = w->w * n, imageH = w->h * n;
  // The server may still be reading the last shared image: the answer to a round trip
  // says it is done (rarely needed: any event since then says so too).
  if (w->segment != 0 && !w->direct && static_cast<std::int32_t>(lastSequence_ - w->lastPut) < 0) {
    xcb_get_input_focus_reply_t* done = xcb_get_input_focus_reply(C(), xcb_get_input_focus(C()), nullptr);
    std::free(done);
    lastSequence_ = w->lastPut;
  }
  const int bytes = start_.layout.bytes;
  bool put = false;
  for (const DisplayRect& asked : Uncovered(rects, count)) {
    const int x0 = std::max(asked.x, 0), y0 = std::max(asked.y, 0);
    const int x1 = std::min(asked.x + asked.w, w->w), y1 = std::min(asked.y + asked.h, w->h);
    if (x1 <= x0 || y1 <= y0) continue;
    const DisplayRect r{x0, y0, x1 - x0, y1 - y0};
    if (!w->direct) ToScreen(ours, r, n, start_.layout, w->image, imageW, imageH, w->imagePitch);
    const auto sx = static_cast<std::int16_t>(r.x * n), sy = static_cast<std::int16_t>(r.y * n);
    const int sw = r.w * n, sh = r.h * n;
    put = true;
    if (w->segment != 0) {
      w->lastPut =
          xcb_shm_put_image(C(), w->id, w->gc, static_cast<std::uint16_t>(imageW), static_cast<std::uint16_t>(imageH),
                            static_cast<std::uint16_t>(sx), static_cast<std::uint16_t>(sy),
                            static_cast<std::uint16_t>(sw), static_cast<std::uint16_t>(sh), sx, sy, start_.depth,
                            XCB_IMAGE_FORMAT_Z_PIXMAP, 0, w->segment, 0)
              .sequence;
      continue;
    }
    // Plain requests carry the rows of the rectangle, as many as one request holds.
    const int rowBytes = (sw * bytes + 3) / 4 * 4;
    const int rowsPerRequest = std::max(1, static_cast<int>((start_.maxRequestBytes - 64) / rowBytes));
    std::vector<std::uint8_t> rows;
    for (int top = 0; top < sh; top += rowsPerRequest) {
      const int take = std::min(rowsPerRequest, sh - top);
      rows.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(take), 0);
      for (int y = 0; y < take; ++y)
        std::copy_n(w->image + static_cast<std::ptrdiff_t>(sy + top + y) * w->imagePitch + sx * bytes, sw * bytes,
                    rows.data() + static_cast<std::ptrdiff_t>(y) * rowBytes);
      xcb_put_image(C(), XCB_IMAGE_FORMAT_Z_PIXMAP, w->id, w->gc, static_cast<std::uint16_t>(sw),
                    static_cast<std::uint16_t>(take), sx, static_cast<std::int16_t>(sy + top), 0, start_.depth,
                    static_cast<std::uint32_t>(rows.size()), rows.data());
    }
  }
  if (w->direct && put) {
    // The program draws into the image the server reads: it goes on once the server
    // has read it, as the answer to a round trip after the puts says.
    std::free(xcb_get_input_focus_reply(C(), xcb_get_input_focus(C()), nullptr));
    return;
  }
  xcb_flush(C());
}

}  // namespace j3
