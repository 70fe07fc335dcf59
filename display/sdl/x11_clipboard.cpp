/*
 * Serves copied text to other X programs from an unmapped window on SDL's own connection.
 * X11OfferClipboard stores the text in gClipboard and takes the selection; from then on
 * X11ClipboardEvent passes SDL's raw X events to Handle, which answers requests through Answer and
 * Convert. X11HandOverClipboard ends this with a short event loop of its own, which uses the same
 * Handle, and must run while SDL's connection is still open. Raw events arrive only once
 * SDL_SYSWMEVENT is enabled.
 */
#include "display/sdl/x11_clipboard.h"

#include "display/latin1.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace j3 {

namespace {

// The text goes in one property: rows are a few hundred bytes, far below what one
// request may carry, so the incremental transfer (INCR) is never needed.
constexpr std::size_t kMostBytes = 64 * 1024;
// The bound on the whole exchange with the clipboard manager, not on each wait in it.
constexpr int kHandOverMilliseconds = 1000;

struct Atoms {
  Atom clipboard, targets, timestamp, multiple, atomPair, utf8, text, plain, plainUtf8, manager, saveTargets,
      saveProperty, stamp;
};

// The display belongs to SDL and is never closed here; the window is ours to destroy. The text
// stays after another program takes the clipboard, and owned alone decides whether it is still
// given out.
struct Clipboard {
  Display* display = nullptr;
  Window window = None;  // ours, never mapped: it owns the selection and receives its events
  Atoms atoms{};
  Time time = CurrentTime;  // when the program took the clipboard
  std::string utf8;
  std::string latin1;
  bool hasLatin1 = false;
  bool owned = false;
};

Clipboard gClipboard;

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// Makes the window and the atoms on first use and keeps them for later copies on the same
// connection. On another connection everything starts anew, since windows and atoms mean nothing
// outside their server.
bool Start(Display* display) {
  if (gClipboard.display == display && gClipboard.window != None) return true;
  gClipboard = {};
  gClipboard.display = display;
  XSetWindowAttributes attributes{};
  // ServerTime waits for a PropertyNotify on this window; without this mask the server would not
  // send it and the wait would never end.
  attributes.event_mask = PropertyChangeMask;
  gClipboard.window = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, InputOnly,
                                    CopyFromParent, CWEventMask, &attributes);
  Atoms& a = gClipboard.atoms;
  a.clipboard = Intern(display, "CLIPBOARD");
  a.targets = Intern(display, "TARGETS");
  a.timestamp = Intern(display, "TIMESTAMP");
  a.multiple = Intern(display, "MULTIPLE");
  a.atomPair = Intern(display, "ATOM_PAIR");
  a.utf8 = Intern(display, "UTF8_STRING");
  a.text = Intern(display, "TEXT");
  a.plain = Intern(display, "text/plain");
  a.plainUtf8 = Intern(display, "text/plain;charset=utf-8");
  a.manager = Intern(display, "CLIPBOARD_MANAGER");
  a.saveTargets = Intern(display, "SAVE_TARGETS");
  a.saveProperty = Intern(display, "J3_TENSE_SAVED");
  a.stamp = Intern(display, "J3_TENSE_TIME");
  return gClipboard.window != None;
}

// A server time to own the selection with (ICCCM: not CurrentTime): the time of a
// property change on our own window.
Time ServerTime() {
  Display* display = gClipboard.display;
  unsigned char nothing = 0;
  // Appending zero bytes leaves the property's content as it is, yet the server still reports a
  // change, and that report carries its time.
  XChangeProperty(display, gClipboard.window, gClipboard.atoms.stamp, XA_INTEGER, 8, PropModeAppend, &nothing, 0);
  XEvent event;
  // Blocks until the matching event comes and takes only that one out; other events stay queued in
  // their order for SDL.
  XIfEvent(
      display, &event,
      [](Display*, XEvent* e, XPointer) -> Bool {
        return e->type == PropertyNotify && e->xproperty.window == gClipboard.window &&
               e->xproperty.atom == gClipboard.atoms.stamp;
      },
      nullptr);
  return event.xproperty.time;
}

std::vector<Atom> Targets() {
  const Atoms& a = gClipboard.atoms;
  std::vector<Atom> targets{a.targets, a.timestamp, a.multiple, a.utf8, a.plainUtf8, a.text, a.plain};
  // STRING means Latin-1 in ICCCM, so it is offered only when the whole text could be converted;
  // Convert keeps the same condition, so the list and the answers agree.
  if (gClipboard.hasLatin1) targets.push_back(XA_STRING);
  return targets;
}

// Writes one target into the requestor's property; false when it is not one we give.
bool Convert(Window requestor, Atom target, Atom property) {
  Display* display = gClipboard.display;
  const Atoms& a = gClipboard.atoms;
  if (target == a.targets) {
    const std::vector<Atom> targets = Targets();
    // Xlib takes format 32 data as an array of long, eight bytes an item on 64-bit Linux, and Atom
    // has that size; an array of 32-bit integers would be misread.
    XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets.data()), static_cast<int>(targets.size()));
    return true;
  }
  if (target == a.timestamp) {
    const long time = static_cast<long>(gClipboard.time);
    XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&time), 1);
    return true;
  }
  const std::string* text = nullptr;
  // The property's type is the requested target itself, except for TEXT, which is answered as
  // UTF8_STRING.
  Atom type = target;
  if (target == a.utf8 || target == a.text) {
    text = &gClipboard.utf8;
    type = a.utf8;  // TEXT: the owner picks the encoding
  } else if (target == a.plainUtf8 || target == a.plain) {
    text = &gClipboard.utf8;
  } else if (target == XA_STRING && gClipboard.hasLatin1) {
    text = &gClipboard.latin1;
  }
  // An unknown target and a text above the limit end the same way: nothing is written, and the
  // requestor is told of a refusal.
  if (text == nullptr || text->size() > kMostBytes) return false;
  XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text->data()), static_cast<int>(text->size()));
  return true;
}

// MULTIPLE: the requestor's property holds pairs of target and property; each pair
// we cannot convert has its property replaced by None.
bool ConvertMultiple(Window requestor, Atom property) {
  Display* display = gClipboard.display;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The pairs can only be in a property the requestor named, so None is refused here. Format 32 is
  // required before the data is read as atoms.
  if (property == None ||
      XGetWindowProperty(display, requestor, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success ||
      data == nullptr || format != 32) {
    if (data != nullptr) XFree(data);
    return false;
  }
  std::vector<Atom> pairs(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
  XFree(data);
  // A last item without a partner is skipped: with five items, the pairs at 0 and 2 are converted
  // and item 4 is left as it was. A MULTIPLE inside a MULTIPLE is refused, so the conversion
  // cannot recurse.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == gClipboard.atoms.multiple || !Convert(requestor, pairs[i], pairs[i + 1])) pairs[i + 1] = None;
  // The list goes back even when some pairs failed, because the None entries in it are how the
  // requestor learns which ones.
  XChangeProperty(display, requestor, property, gClipboard.atoms.atomPair, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
  return true;
}

// Sends a reply to every request, refused ones included, since the requestor would otherwise wait
// for its timeout. A request stamped earlier than our taking of the clipboard was meant for the
// previous owner and is refused; CurrentTime carries no time to compare and is accepted.
void Answer(const XSelectionRequestEvent& request) {
  // Obsolete requestors name no property: the target is the property then.
  const Atom property = request.property != None ? request.property : request.target;
  bool given = false;
  if (gClipboard.owned && request.selection == gClipboard.atoms.clipboard &&
      (request.time == CurrentTime || request.time >= gClipboard.time))
    given = request.target == gClipboard.atoms.multiple ? ConvertMultiple(request.requestor, request.property)
                                                        : Convert(request.requestor, request.target, property);
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = request.display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  // None tells the requestor that it was refused. The data is already in the property by now,
  // because the requestor may read it as soon as this event arrives.
  reply.xselection.property = given ? property : None;
  reply.xselection.time = request.time;
  XSendEvent(gClipboard.display, request.requestor, False, NoEventMask, &reply);
  XFlush(gClipboard.display);
}

// True when the event was for our window, and handled.
bool Handle(const XEvent& event) {
  if (gClipboard.window == None) return false;
  switch (event.type) {
    case SelectionRequest:
      if (event.xselectionrequest.owner != gClipboard.window) return false;
      Answer(event.xselectionrequest);
      return true;
    case SelectionClear:
      // Losing some other selection is still an event of our window, so it counts as handled but
      // leaves the clipboard owned.
      if (event.xselectionclear.window != gClipboard.window) return false;
      if (event.xselectionclear.selection == gClipboard.atoms.clipboard) gClipboard.owned = false;
      return true;
    case PropertyNotify:
    // Leftovers of our own property changes and conversions: nothing to do, but the caller need
    // not look at them further.
    case SelectionNotify: return event.xany.window == gClipboard.window;
    default: return false;
  }
}

}  // namespace

bool X11OfferClipboard(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  if (!Start(info.info.x11.display)) return false;
  // Text and time are in place before the selection is taken, so the first request already finds
  // them.
  gClipboard.utf8 = utf8;
  gClipboard.hasLatin1 = Latin1Of(utf8, &gClipboard.latin1);
  gClipboard.time = ServerTime();
  XSetSelectionOwner(gClipboard.display, gClipboard.atoms.clipboard, gClipboard.window, gClipboard.time);
  // The server silently ignores a claim older than the selection's last change, so asking who owns
  // it is the only way to know. The result goes into owned; the return value says only that the
  // X11 path was used.
  gClipboard.owned = XGetSelectionOwner(gClipboard.display, gClipboard.atoms.clipboard) == gClipboard.window;
  XFlush(gClipboard.display);
  return true;
}

bool X11ClipboardEvent(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  return Handle(event.syswm.msg->msg.x11.event);
}

void X11HandOverClipboard() {
  Display* display = gClipboard.display;
  if (display == nullptr || gClipboard.window == None) return;
  const Atoms& a = gClipboard.atoms;
  // The server is asked as well as owned, because a SelectionClear may still be waiting unread in
  // the queue.
  if (gClipboard.owned && XGetSelectionOwner(display, a.clipboard) == gClipboard.window &&
      XGetSelectionOwner(display, a.manager) != None) {
    // The manager asks for TARGETS and then for the targets it keeps, from us, before
    // it tells us it is done; SDL's loop no longer runs, so this one answers.
    XConvertSelection(display, a.manager, a.saveTargets, a.saveProperty, gClipboard.window, gClipboard.time);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandOverMilliseconds);
    for (bool done = false; !done;) {
      // Xlib may already have read events into its own queue, where poll on the socket cannot see
      // them, so the queue is emptied before each wait.
      while (!done && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // The manager's answer ends the wait whether it saved the text or refused. Everything else
        // goes to Handle, including the requests by which the manager fetches the text.
        if (event.type == SelectionNotify && event.xselection.requestor == gClipboard.window &&
            event.xselection.selection == a.manager)
          done = true;
        else
          Handle(event);
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (done || left <= 0) break;
      pollfd wait{ConnectionNumber(display), POLLIN, 0};
      // Waits only for what remains: after 300 ms of exchange, at most 700 ms more.
      poll(&wait, 1, static_cast<int>(left));
    }
  }
  // Destroying the owner window makes the server drop a selection it still holds. Clearing
  // gClipboard afterwards makes Handle ignore late events and a second call return at once.
  XDestroyWindow(display, gClipboard.window);
  XFlush(display);
  gClipboard = {};
}

}  // namespace j3
