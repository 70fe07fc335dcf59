// The wayland driver's clipboard and activation: the text the program copies,
// offered as a data source on the seat the user last used, and a window brought
// forward through xdg-activation where the compositor has it, both on the serial of
// the user's latest press or key, which is what the compositor grants them for.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "display/wayland/wayland_driver.h"

namespace j3 {

namespace {

// What a pasting program may ask for; all of them the same UTF-8 text.
constexpr const char* kTextTypes[] = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "TEXT", "STRING"};
constexpr int kSendDeadlineMs = 1000;  // a reader that takes no more cannot hold the program

void Target(void*, wl_data_source*, const char*) {}
void Send(void* data, wl_data_source* source, const char*, std::int32_t fd) {
  static_cast<WaylandDisplay*>(data)->SendClipboard(source, fd);
}
void Cancelled(void* data, wl_data_source* source) { static_cast<WaylandDisplay*>(data)->ClipboardCancelled(source); }
void DropPerformed(void*, wl_data_source*) {}
void Finished(void*, wl_data_source*) {}
void Action(void*, wl_data_source*, std::uint32_t) {}
const wl_data_source_listener kSource = {Target, Send, Cancelled, DropPerformed, Finished, Action};

// What other programs offer (their selections, a drag passing over a window): the
// tutor pastes nothing, but an offer is let go only once another takes its place (or
// the drag leaves), as weston cancels the source of an offer let go while it is current
// (the tutor's own rows among them).
void Replace(wl_data_offer** held, wl_data_offer* offer) {
  if (*held != nullptr) wl_data_offer_destroy(*held);
  *held = offer;
}
void DataOffer(void*, wl_data_device*, wl_data_offer*) {}
void DragEnter(void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer) {
  Replace(&static_cast<WaylandSeat*>(data)->dragOffer, offer);
}
void DragLeave(void* data, wl_data_device*) { Replace(&static_cast<WaylandSeat*>(data)->dragOffer, nullptr); }
void DragMotion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void Drop(void* data, wl_data_device*) { Replace(&static_cast<WaylandSeat*>(data)->dragOffer, nullptr); }
void Selection(void* data, wl_data_device*, wl_data_offer* offer) {
  Replace(&static_cast<WaylandSeat*>(data)->selectionOffer, offer);
}

void TokenDone(void* data, xdg_activation_token_v1*, const char* token) {
  auto* activation = static_cast<WaylandActivation*>(data);
  activation->display->Activate(activation, token);
}
const xdg_activation_token_v1_listener kToken = {TokenDone};

// Writes it all within the deadline; a reader gone away is no signal to end the program.
void WriteAll(int fd, const std::string& text) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  std::size_t done = 0;
  const std::time_t start = std::time(nullptr);
  while (done < text.size() && std::time(nullptr) - start <= kSendDeadlineMs / 1000) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && errno == EAGAIN) {
      pollfd room{fd, POLLOUT, 0};
      poll(&room, 1, kSendDeadlineMs);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  // A SIGPIPE raised meanwhile is taken here, not delivered once unblocked.
  const timespec now{0, 0};
  while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

const wl_data_device_listener kDataDevice = {DataOffer, DragEnter, DragLeave, DragMotion, Drop, Selection};

void WaylandDisplay::setClipboardText(const char* utf8) {
  WaylandSeat* seat = lastSeat_;
  if (seat == nullptr || seat->dataDevice == nullptr || globals_.dataDevices == nullptr || lost_) return;
  ReleaseClipboard();
  clipboardText_ = utf8 != nullptr ? utf8 : "";
  clipboard_ = wl_data_device_manager_create_data_source(globals_.dataDevices);
  wl_data_source_add_listener(clipboard_, &kSource, this);
  for (const char* type : kTextTypes) wl_data_source_offer(clipboard_, type);
  wl_data_device_set_selection(seat->dataDevice, clipboard_, lastSerial_);
  wl_display_flush(connection_);
}

void WaylandDisplay::SendClipboard(wl_data_source* source, int fd) {
  if (source == clipboard_) WriteAll(fd, clipboardText_);
  close(fd);
}

// Another program took the clipboard.
void WaylandDisplay::ClipboardCancelled(wl_data_source* source) {
  wl_data_source_destroy(source);
  if (source == clipboard_) clipboard_ = nullptr;
}

void WaylandDisplay::ReleaseClipboard() {
  if (clipboard_ != nullptr) wl_data_source_destroy(clipboard_);
  clipboard_ = nullptr;
}

// A compositor without xdg-activation gives the keyboard to the windows it maps and
// to the one clicked; this is what a program can ask beyond that.
void WaylandDisplay::raise(DisplayWindow* window) {
  WaylandWindow* w = Ours(window);
  if (globals_.activation == nullptr || !w->shown || lost_) return;
  auto activation = std::make_unique<WaylandActivation>();
  activation->display = this;
  activation->window = w;
  activation->token = xdg_activation_v1_get_activation_token(globals_.activation);
  xdg_activation_token_v1_add_listener(activation->token, &kToken, activation.get());
  if (lastSeat_ != nullptr) xdg_activation_token_v1_set_serial(activation->token, lastSerial_, lastSeat_->seat);
  for (const auto& seat : seats_)
    if (seat->keyboardOn != nullptr) {
      xdg_activation_token_v1_set_surface(activation->token, seat->keyboardOn->surface);
      break;
    }
  xdg_activation_token_v1_set_app_id(activation->token, "j3-tense");
  xdg_activation_token_v1_commit(activation->token);
  activations_.push_back(std::move(activation));
}

void WaylandDisplay::Activate(WaylandActivation* activation, const char* token) {
  if (activation->window != nullptr && token != nullptr)
    xdg_activation_v1_activate(globals_.activation, token, activation->window->surface);
  xdg_activation_token_v1_destroy(activation->token);
  for (auto it = activations_.begin(); it != activations_.end(); ++it)
    if (it->get() == activation) {
      activations_.erase(it);
      return;
    }
}

}  // namespace j3
