// Another program on the same X display that means the tutor harm: it sends the
// selection requests and the events a careless or hostile client may send. One attack
// a run, named by the first argument; what it saw goes to standard output.
//
//   multiple              MULTIPLE with pairs naming a property atom that does not exist,
//                         the property None, and a good one: prints each pair's answer
//                         ("given" or "refused")
//   none                  a request with the property None: prints the answer
//   synthetic-request     a SelectionRequest sent as an event, naming a property atom
//                         that does not exist
//   synthetic-destroy ID  a DestroyNotify for the window, sent as an event to it
//   synthetic-unmap ID    an UnmapNotify for the window, sent as an event to it
//   flood SECONDS         owns CLIPBOARD_MANAGER and never answers its SAVE_TARGETS;
//                         from that request on, asks for the clipboard as fast as it
//                         can, for SECONDS; says "ready" on standard error once it owns
//                         CLIPBOARD_MANAGER, and "saving" when the request came
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

Display* gDisplay = nullptr;
Window gWindow = None;

// Our own requests may fail too (an atom that does not exist): that is the point.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

Atom A(const char* name) { return XInternAtom(gDisplay, name, False); }

// An atom number the server has never given out.
Atom Unknown() { return static_cast<Atom>(0x1FFFFFF0); }

// The answer to a request of ours, or nothing within the wait.
bool AwaitNotify(XSelectionEvent* answer, int milliseconds = 3000) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (Clock::now() < deadline) {
    while (XPending(gDisplay) > 0) {
      XEvent event;
      XNextEvent(gDisplay, &event);
      if (event.type == SelectionNotify && event.xselection.requestor == gWindow) {
        *answer = event.xselection;
        return true;
      }
    }
    pollfd wait{ConnectionNumber(gDisplay), POLLIN, 0};
    poll(&wait, 1, 20);
  }
  return false;
}

int Multiple() {
  const long pairs[] = {static_cast<long>(A("UTF8_STRING")), static_cast<long>(Unknown()),
                        static_cast<long>(A("UTF8_STRING")), static_cast<long>(None),
                        static_cast<long>(A("UTF8_STRING")), static_cast<long>(A("J3_HOSTILE_TEXT"))};
  XChangeProperty(gDisplay, gWindow, A("J3_HOSTILE_PAIRS"), A("ATOM_PAIR"), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(pairs), 6);
  XConvertSelection(gDisplay, A("CLIPBOARD"), A("MULTIPLE"), A("J3_HOSTILE_PAIRS"), gWindow, CurrentTime);
  XFlush(gDisplay);
  XSelectionEvent answer{};
  if (!AwaitNotify(&answer) || answer.property == None) {
    std::puts("no answer");
    return 0;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(gDisplay, gWindow, A("J3_HOSTILE_PAIRS"), 0, 64, False, AnyPropertyType, &type, &format, &count,
                     &after, &data);
  for (unsigned long i = 1; data != nullptr && format == 32 && i < count; i += 2)
    std::puts(reinterpret_cast<const long*>(data)[i] != None ? "given" : "refused");
  if (data != nullptr) XFree(data);
  return 0;
}

int NoProperty() {
  XConvertSelection(gDisplay, A("CLIPBOARD"), A("UTF8_STRING"), None, gWindow, CurrentTime);
  XFlush(gDisplay);
  XSelectionEvent answer{};
  if (!AwaitNotify(&answer))
    std::puts("no answer");
  else
    std::puts(answer.property != None ? "given" : "refused");
  return 0;
}

int SyntheticRequest() {
  const Window owner = XGetSelectionOwner(gDisplay, A("CLIPBOARD"));
  if (owner == None) return 1;
  XEvent event{};
  event.xselectionrequest = {SelectionRequest, 0,         True,       gDisplay, owner, gWindow, A("CLIPBOARD"),
                             A("UTF8_STRING"), Unknown(), CurrentTime};
  XSendEvent(gDisplay, owner, False, NoEventMask, &event);
  XSync(gDisplay, False);
  return 0;
}

int SyntheticStructure(bool destroy, Window target) {
  XEvent event{};
  if (destroy) {
    event.xdestroywindow.type = DestroyNotify;
    event.xdestroywindow.event = target;
    event.xdestroywindow.window = target;
  } else {
    event.xunmap.type = UnmapNotify;
    event.xunmap.event = target;
    event.xunmap.window = target;
  }
  XSendEvent(gDisplay, target, False, StructureNotifyMask, &event);
  XSync(gDisplay, False);
  return 0;
}

int Flood(int seconds) {
  XSetSelectionOwner(gDisplay, A("CLIPBOARD_MANAGER"), gWindow, CurrentTime);
  XSync(gDisplay, False);
  std::fputs("ready\n", stderr);
  const Atom targets = A("TARGETS"), clipboard = A("CLIPBOARD"), property = A("J3_HOSTILE_FLOOD");
  bool saving = false;
  Clock::time_point end{};
  for (;;) {
    while (XPending(gDisplay) > 0) {
      XEvent event;
      XNextEvent(gDisplay, &event);
      if (!saving && event.type == SelectionRequest && event.xselectionrequest.target == A("SAVE_TARGETS")) {
        saving = true;
        end = Clock::now() + std::chrono::seconds(seconds);
        std::fputs("saving\n", stderr);
      }
    }
    if (saving) {
      if (Clock::now() > end) return 0;
      for (int i = 0; i < 64; ++i) XConvertSelection(gDisplay, clipboard, targets, property, gWindow, CurrentTime);
      XFlush(gDisplay);
      continue;
    }
    pollfd wait{ConnectionNumber(gDisplay), POLLIN, 0};
    poll(&wait, 1, 20);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  gDisplay = XOpenDisplay(nullptr);
  if (gDisplay == nullptr) return 1;
  XSetErrorHandler(IgnoreErrors);
  gWindow = XCreateSimpleWindow(gDisplay, DefaultRootWindow(gDisplay), 0, 0, 1, 1, 0, 0, 0);
  const std::string attack = argv[1];
  int result = 2;
  if (attack == "multiple") result = Multiple();
  if (attack == "none") result = NoProperty();
  if (attack == "synthetic-request") result = SyntheticRequest();
  if ((attack == "synthetic-destroy" || attack == "synthetic-unmap") && argc > 2)
    result = SyntheticStructure(attack == "synthetic-destroy", std::strtoul(argv[2], nullptr, 0));
  if (attack == "flood" && argc > 2) result = Flood(std::atoi(argv[2]));
  XCloseDisplay(gDisplay);
  return result;
}
