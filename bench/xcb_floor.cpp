// The lower floor the tutor is measured against: the least a program can do on XCB to
// show a window of the main menu's size. It opens one borderless 353 x 169 window,
// fills an image in shared memory (MIT-SHM), presents it once the window is exposed
// and exits; with --wait-close it then waits for the window system's close request,
// as the tutor does, taking the pointer's and the keys' events the tutor takes.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 353;
constexpr int kHeight = 169;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
  std::free(reply);
  return atom;
}

}  // namespace

int main(int argc, char** argv) {
  const bool waitClose = argc > 1 && std::strcmp(argv[1], "--wait-close") == 0;
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fputs("j3-xcb-floor: no X server\n", stderr);
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                                            XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS |
                                                            XCB_EVENT_MASK_BUTTON_RELEASE |
                                                            XCB_EVENT_MASK_POINTER_MOTION |
                                                            XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<std::int16_t>((1024 - kWidth) / 2),
                    static_cast<std::int16_t>((768 - kHeight) / 2), kWidth, kHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
  const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS"), close = Atom(c, "WM_DELETE_WINDOW");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &close);
  const std::uint32_t borderless[5] = {2, 0, 0, 0, 0};
  const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, borderless);
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, window, 0, nullptr);
  // The frame's pixels in shared memory, 0x00RRGGBB as a 24-bit screen takes them.
  const int id = shmget(IPC_PRIVATE, kWidth * kHeight * 4, IPC_CREAT | 0600);
  auto* pixels = static_cast<std::uint32_t*>(shmat(id, nullptr, 0));
  const xcb_shm_seg_t segment = xcb_generate_id(c);
  xcb_shm_attach(c, segment, static_cast<std::uint32_t>(id), 0);
  for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = 0xF0F0F0;
  xcb_map_window(c, window);
  xcb_flush(c);
  bool presented = false, closed = !waitClose;
  while (!presented || !closed) {
    xcb_generic_event_t* e = xcb_wait_for_event(c);
    if (e == nullptr) break;
    const int type = e->response_type & 0x7f;
    if (type == XCB_EXPOSE && !presented) {
      xcb_shm_put_image(c, window, gc, kWidth, kHeight, 0, 0, kWidth, kHeight, 0, 0, screen->root_depth,
                        XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
      xcb_flush(c);
      presented = true;
      // The image is read by the server: the segment can go once it has been.
      std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
      shmctl(id, IPC_RMID, nullptr);
    }
    if (type == XCB_CLIENT_MESSAGE && reinterpret_cast<xcb_client_message_event_t*>(e)->data.data32[0] == close)
      closed = true;
    std::free(e);
  }
  shmctl(id, IPC_RMID, nullptr);
  xcb_shm_detach(c, segment);
  shmdt(pixels);
  xcb_disconnect(c);
  return presented && closed ? 0 : 1;
}
