// ATK objects for the windows, and the desktop's ATK bridge (libatk-bridge-2.0) that
// puts them on AT-SPI. Only ATK's and GLib's headers are used here, for their types:
// every function is looked up in the libraries when the bridge starts, so the program
// links none of them, and a desktop without a session bus never loads them.
//
// The mirror is kept up to date from the window objects when the program is about to
// wait (the wait hook's prepare), never in the middle of a change: the layer's
// accessibility events (SetWinEventHook) only say that something changed, and which
// window went. The differences found are told as ATK's signals, which the bridge sends
// as AT-SPI's events (focus, states, names, children, window activation).
#include "platform/linux/atk_bridge.h"

// The layer's <windows.h> first: GLib defines TRUE and FALSE only where they are not.
#include "platform/linux/accessible_tree.h"

// Deprecated or not, atk_focus_tracker_notify is what makes the bridge send "focus:".
#define ATK_DISABLE_DEPRECATION_WARNINGS
#include <atk-bridge.h>
#include <atk/atk.h>
#include <dlfcn.h>
#include <glib-object.h>
#include <glib.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "display/wait_hook.h"

namespace j3 {

namespace {

// ---- the libraries' functions, found at run time -----------------------------------

// clang-format off
#define J3_ATK_FUNCTIONS(X) \
  X(g_main_context_default) \
  X(g_main_context_acquire) \
  X(g_main_context_prepare) \
  X(g_main_context_query) \
  X(g_main_context_check) \
  X(g_main_context_dispatch) \
  X(g_strdup) \
  X(g_strndup) \
  X(g_malloc0) \
  X(g_slist_prepend) \
  X(g_type_register_static) \
  X(g_type_add_interface_static) \
  X(g_type_class_ref) \
  X(g_object_new) \
  X(g_object_ref) \
  X(g_object_unref) \
  X(g_signal_emit_by_name) \
  X(atk_object_get_type) \
  X(atk_util_get_type) \
  X(atk_component_get_type) \
  X(atk_text_get_type) \
  X(atk_window_get_type) \
  X(atk_object_set_name) \
  X(atk_object_set_description) \
  X(atk_object_set_role) \
  X(atk_object_set_parent) \
  X(atk_object_notify_state_change) \
  X(atk_state_set_new) \
  X(atk_state_set_add_state) \
  X(atk_focus_tracker_notify) \
  X(atk_bridge_adaptor_init) \
  X(atk_bridge_adaptor_cleanup)
// clang-format on

struct Functions {
#define J3_DECLARE(name) decltype(&::name) name = nullptr;
  J3_ATK_FUNCTIONS(J3_DECLARE)
#undef J3_DECLARE
};
Functions fn;

bool LoadFunctions() {
  // The bridge brings ATK, GLib and libdbus with it; its handle finds their symbols too.
  void* bridge = dlopen("libatk-bridge-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (bridge == nullptr) return false;
  bool all = true;
#define J3_LOAD(name)                                                  \
  fn.name = reinterpret_cast<decltype(&::name)>(dlsym(bridge, #name)); \
  all = all && fn.name != nullptr;
  J3_ATK_FUNCTIONS(J3_LOAD)
#undef J3_LOAD
  return all;  // the handle stays open: the types registered below live in these libraries
}

// ---- the mirror --------------------------------------------------------------------

struct Node {
  enum class Kind { Application, Frame, Button, Row };
  Kind kind = Kind::Button;
  AtkObject* atk = nullptr;
  Node* parent = nullptr;
  std::vector<Node*> children;
  AccessibleWindow window;    // a frame's state as last told
  AccessibleControl control;  // a button's or a row's
  std::string text;           // a row's text: the English, a line break, the Tamil
  int tamilStart = 0;         // in characters
  bool defunct = false;
};

// The GObject behind each node: an AtkObject that knows its node.
struct J3Object {
  AtkObject parent;
  Node* node;
};
struct J3ObjectClass {
  AtkObjectClass parent;
};

Node* NodeOf(gpointer object) { return object != nullptr ? reinterpret_cast<J3Object*>(object)->node : nullptr; }

Node gApplication;
std::vector<std::unique_ptr<Node>> gNodes;  // frames and controls, alive while shown
bool gDirty = true;

// ---- AtkObject -----------------------------------------------------------------------

gint GetNChildren(AtkObject* object) {
  const Node* node = NodeOf(object);
  return node != nullptr ? static_cast<gint>(node->children.size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint i) {
  const Node* node = NodeOf(object);
  if (node == nullptr || i < 0 || i >= static_cast<gint>(node->children.size())) return nullptr;
  return static_cast<AtkObject*>((fn.g_object_ref)(node->children[static_cast<std::size_t>(i)]->atk));
}

gint GetIndexInParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node == nullptr || node->parent == nullptr) return -1;
  const auto& siblings = node->parent->children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == node) return static_cast<gint>(i);
  return -1;
}

AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* set = fn.atk_state_set_new();
  const Node* node = NodeOf(object);
  if (node == nullptr || node->defunct) {
    fn.atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  const auto add = [set](AtkStateType state) { fn.atk_state_set_add_state(set, state); };
  switch (node->kind) {
    case Node::Kind::Application: break;
    case Node::Kind::Frame:
      if (node->window.enabled) {
        add(ATK_STATE_ENABLED);
        add(ATK_STATE_SENSITIVE);
      }
      add(ATK_STATE_VISIBLE);
      if (!node->window.iconic) add(ATK_STATE_SHOWING);
      if (node->window.iconic) add(ATK_STATE_ICONIFIED);
      if (node->window.active) add(ATK_STATE_ACTIVE);
      if (node->window.dialog) add(ATK_STATE_MODAL);
      break;
    case Node::Kind::Button:
    case Node::Kind::Row:
      add(ATK_STATE_VISIBLE);
      if (node->parent != nullptr && !node->parent->window.iconic) add(ATK_STATE_SHOWING);
      if (node->control.enabled) {
        add(ATK_STATE_ENABLED);
        add(ATK_STATE_SENSITIVE);
      }
      if (node->kind == Node::Kind::Button && node->control.enabled) add(ATK_STATE_FOCUSABLE);
      if (node->control.focused) add(ATK_STATE_FOCUSED);
      if (node->kind == Node::Kind::Row) {
        add(ATK_STATE_MULTI_LINE);
        add(ATK_STATE_READ_ONLY);
      }
      break;
  }
  return set;
}

// ---- AtkComponent --------------------------------------------------------------------

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* w, gint* h, AtkCoordType coordinates) {
  const Node* node = NodeOf(component);
  RECT r{};
  RECT frame{};
  if (node != nullptr && !node->defunct) {
    r = node->kind == Node::Kind::Frame ? node->window.screen : node->control.screen;
    frame = node->kind == Node::Kind::Frame ? node->window.screen
            : node->parent != nullptr       ? node->parent->window.screen
                                            : RECT{};
  }
  const int dx = coordinates == ATK_XY_WINDOW ? frame.left : 0, dy = coordinates == ATK_XY_WINDOW ? frame.top : 0;
  if (x != nullptr) *x = r.left - dx;
  if (y != nullptr) *y = r.top - dy;
  if (w != nullptr) *w = r.right - r.left;
  if (h != nullptr) *h = r.bottom - r.top;
}

void ComponentInit(gpointer iface, gpointer) { static_cast<AtkComponentIface*>(iface)->get_extents = GetExtents; }

// ---- AtkText, for the rows -----------------------------------------------------------

// Byte offsets of each character of a UTF-8 text, and one past the end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

const std::string* RowText(AtkText* text) {
  const Node* node = NodeOf(text);
  return node != nullptr && !node->defunct && node->kind == Node::Kind::Row ? &node->text : nullptr;
}

// Characters start to end (-1: to the end), clamped.
gchar* Slice(const std::string& text, gint start, gint end) {
  const std::vector<std::size_t> at = CharacterStarts(text);
  const gint count = static_cast<gint>(at.size()) - 1;
  if (end < 0 || end > count) end = count;
  if (start < 0) start = 0;
  if (start > end) start = end;
  return (fn.g_strndup)(text.data() + at[static_cast<std::size_t>(start)],
                        at[static_cast<std::size_t>(end)] - at[static_cast<std::size_t>(start)]);
}

gchar* GetText(AtkText* text, gint start, gint end) {
  const std::string* row = RowText(text);
  return row != nullptr ? Slice(*row, start, end) : (fn.g_strdup)("");
}

gint GetCharacterCount(AtkText* text) {
  const std::string* row = RowText(text);
  return row != nullptr ? static_cast<gint>(CharacterStarts(*row).size()) - 1 : 0;
}

gint GetCaretOffset(AtkText*) { return 0; }

gunichar GetCharacterAtOffset(AtkText* text, gint offset) {
  const std::string* row = RowText(text);
  if (row == nullptr) return 0;
  const std::vector<std::size_t> at = CharacterStarts(*row);
  if (offset < 0 || offset + 1 >= static_cast<gint>(at.size())) return 0;
  // Decoded by hand: the text is ours and valid UTF-8.
  const auto* p = reinterpret_cast<const unsigned char*>(row->data() + at[static_cast<std::size_t>(offset)]);
  const std::size_t n = at[static_cast<std::size_t>(offset) + 1] - at[static_cast<std::size_t>(offset)];
  gunichar c = n == 1 ? p[0] : n == 2 ? p[0] & 0x1F : n == 3 ? p[0] & 0x0F : p[0] & 0x07;
  for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (p[i] & 0x3F);
  return c;
}

// The part of the row around offset: the character, the word (between blanks and the
// line break) or the line (the English, or the Tamil), as start and end characters.
gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  const std::string* row = RowText(text);
  const Node* node = NodeOf(text);
  gint s = 0, e = 0;
  if (row != nullptr) {
    const std::vector<std::size_t> at = CharacterStarts(*row);
    const gint count = static_cast<gint>(at.size()) - 1;
    if (offset < 0) offset = 0;
    if (offset > count) offset = count;
    const auto isBreak = [&](gint i, bool blanks) {
      const char c = (*row)[at[static_cast<std::size_t>(i)]];
      return c == '\n' || (blanks && c == ' ');
    };
    switch (granularity) {
      case ATK_TEXT_GRANULARITY_CHAR:
        s = offset;
        e = offset < count ? offset + 1 : offset;
        break;
      case ATK_TEXT_GRANULARITY_WORD:
        s = offset;
        while (s > 0 && !isBreak(s - 1, true)) --s;
        e = offset;
        while (e < count && !isBreak(e, true)) ++e;
        break;
      default:  // a sentence, a line and a paragraph are each half of the row
        s = offset < node->tamilStart ? 0 : node->tamilStart;
        e = offset < node->tamilStart ? node->tamilStart : count;
        break;
    }
  }
  if (start != nullptr) *start = s;
  if (end != nullptr) *end = e;
  return row != nullptr ? Slice(*row, s, e) : (fn.g_strdup)("");
}

gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  const AtkTextGranularity granularity =
      boundary == ATK_TEXT_BOUNDARY_CHAR                                                   ? ATK_TEXT_GRANULARITY_CHAR
      : boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END ? ATK_TEXT_GRANULARITY_WORD
                                                                                           : ATK_TEXT_GRANULARITY_LINE;
  return GetStringAtOffset(text, offset, granularity, start, end);
}

AtkAttributeSet* Language(AtkAttributeSet* set, const char* language) {
  auto* attribute = static_cast<AtkAttribute*>((fn.g_malloc0)(sizeof(AtkAttribute)));
  attribute->name = (fn.g_strdup)("language");
  attribute->value = (fn.g_strdup)(language);
  return fn.g_slist_prepend(set, attribute);
}

// The row's English is English and its Tamil Tamil: a screen reader that switches
// voices by the text's language reads each with its own.
AtkAttributeSet* GetRunAttributes(AtkText* text, gint offset, gint* start, gint* end) {
  const Node* node = NodeOf(text);
  const gint count = GetCharacterCount(text);
  const bool tamil = node != nullptr && offset >= node->tamilStart;
  if (start != nullptr) *start = tamil ? node->tamilStart : 0;
  if (end != nullptr) *end = tamil || node == nullptr ? count : node->tamilStart;
  return Language(nullptr, tamil ? "ta" : "en");
}

AtkAttributeSet* GetDefaultAttributes(AtkText*) { return Language(nullptr, "en"); }

void TextInit(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = GetText;
  text->get_character_count = GetCharacterCount;
  text->get_caret_offset = GetCaretOffset;
  text->get_character_at_offset = GetCharacterAtOffset;
  text->get_string_at_offset = GetStringAtOffset;
  text->get_text_at_offset = GetTextAtOffset;
  text->get_run_attributes = GetRunAttributes;
  text->get_default_attributes = GetDefaultAttributes;
}

void WindowInit(gpointer, gpointer) {}  // AtkWindow has only signals

// ---- the types -----------------------------------------------------------------------

void ClassInit(gpointer klass, gpointer) {
  auto* object = static_cast<AtkObjectClass*>(klass);
  object->get_n_children = GetNChildren;
  object->ref_child = RefChild;
  object->get_index_in_parent = GetIndexInParent;
  object->ref_state_set = RefStateSet;
}

GType gTypes[4];  // by Node::Kind

GType Register(const char* name, bool component, bool text, bool window) {
  GTypeInfo info{};
  info.class_size = sizeof(J3ObjectClass);
  info.class_init = ClassInit;
  info.instance_size = sizeof(J3Object);
  const GType type = fn.g_type_register_static(fn.atk_object_get_type(), name, &info, static_cast<GTypeFlags>(0));
  if (component) {
    const GInterfaceInfo iface{ComponentInit, nullptr, nullptr};
    fn.g_type_add_interface_static(type, fn.atk_component_get_type(), &iface);
  }
  if (text) {
    const GInterfaceInfo iface{TextInit, nullptr, nullptr};
    fn.g_type_add_interface_static(type, fn.atk_text_get_type(), &iface);
  }
  if (window) {
    const GInterfaceInfo iface{WindowInit, nullptr, nullptr};
    fn.g_type_add_interface_static(type, fn.atk_window_get_type(), &iface);
  }
  return type;
}

AtkObject* GetRoot() { return gApplication.atk; }
const gchar* GetToolkitName() { return "J3-Tense"; }
const gchar* GetToolkitVersion() { return J3_VERSION; }

AtkObject* NewObject(Node* node, AtkRole role) {
  auto* object = static_cast<AtkObject*>(fn.g_object_new(gTypes[static_cast<int>(node->kind)], nullptr));
  reinterpret_cast<J3Object*>(object)->node = node;
  node->atk = object;
  fn.atk_object_set_role(object, role);
  return object;
}

// ---- keeping the mirror ----------------------------------------------------------------

void SetName(Node* node, const std::string& name) {
  if (node->atk->name == nullptr || name != node->atk->name) fn.atk_object_set_name(node->atk, name.c_str());
}

void Attach(Node* node, Node* parent, int index) {
  node->parent = parent;
  fn.atk_object_set_parent(node->atk, parent->atk);
  fn.g_signal_emit_by_name(parent->atk, "children-changed::add", static_cast<guint>(index), node->atk);
}

// Told gone from its parent, whose children still hold it; a window's controls go
// with it untold, as the window's removal says it all.
void Detach(Node* node) {
  if (node->parent != nullptr) {
    const gint index = GetIndexInParent(node->atk);
    fn.g_signal_emit_by_name(node->parent->atk, "children-changed::remove", static_cast<guint>(index < 0 ? 0 : index),
                             node->atk);
  }
  if (node->kind == Node::Kind::Frame) fn.g_signal_emit_by_name(node->atk, "destroy");
  std::vector<Node*> gone = node->children;
  gone.push_back(node);
  for (Node* n : gone) {
    n->defunct = true;
    fn.atk_object_notify_state_change(n->atk, ATK_STATE_DEFUNCT, TRUE);
    reinterpret_cast<J3Object*>(n->atk)->node = nullptr;
    fn.g_object_unref(n->atk);
    n->atk = nullptr;
  }
}

void Forget(Node* node) {
  for (Node* child : node->children) Forget(child);
  for (auto it = gNodes.begin(); it != gNodes.end(); ++it)
    if (it->get() == node) {
      gNodes.erase(it);
      return;
    }
}

// Removes the children of parent for which stays is false, each told with its index
// among those still there; returns those kept.
template <typename Stays>
std::vector<Node*> RemoveChildren(Node* parent, Stays stays) {
  const std::vector<Node*> all = parent->children;
  std::vector<Node*> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (stays(all[i])) {
      kept.push_back(all[i]);
      continue;
    }
    parent->children = kept;
    parent->children.insert(parent->children.end(), all.begin() + static_cast<std::ptrdiff_t>(i), all.end());
    Detach(all[i]);
    Forget(all[i]);
  }
  parent->children = kept;
  return kept;
}

std::string RowTextOf(const AccessibleControl& row) { return row.name + "\n" + row.tamil; }

// A control's node brought to what the control is now; a focus gained is told by the caller.
void UpdateControl(Node* node, const AccessibleControl& now) {
  const AccessibleControl was = node->control;
  node->control = now;
  if (now.kind == AccessibleControl::Kind::Row) {
    const std::string text = RowTextOf(now);
    if (text != node->text) {
      const gint removed = GetCharacterCount(reinterpret_cast<AtkText*>(node->atk));
      const std::string old = node->text;
      node->text = text;
      node->tamilStart = static_cast<int>(CharacterStarts(now.name).size());  // the English and the line break
      if (!old.empty()) fn.g_signal_emit_by_name(node->atk, "text-remove", 0, removed, old.c_str());
      fn.g_signal_emit_by_name(node->atk, "text-insert", 0, GetCharacterCount(reinterpret_cast<AtkText*>(node->atk)),
                               text.c_str());
    }
    fn.atk_object_set_description(node->atk, now.tamil.c_str());
  }
  SetName(node, now.name);
  if (was.enabled != now.enabled && node->atk->name != nullptr) {
    fn.atk_object_notify_state_change(node->atk, ATK_STATE_ENABLED, now.enabled);
    fn.atk_object_notify_state_change(node->atk, ATK_STATE_SENSITIVE, now.enabled);
  }
  if (was.focused && !now.focused) fn.atk_object_notify_state_change(node->atk, ATK_STATE_FOCUSED, FALSE);
}

void SyncFrame(Node* frame, const AccessibleWindow& now, Node** focused) {
  const AccessibleWindow was = frame->window;
  frame->window.title = now.title;
  frame->window.dialog = now.dialog;
  frame->window.screen = now.screen;
  SetName(frame, now.title);
  // The controls: those gone are removed, the new ones added, in the window's order.
  const std::vector<Node*> kept = RemoveChildren(frame, [&now](const Node* child) {
    for (const AccessibleControl& c : now.controls)
      if (c.source == child->control.source && c.kind == child->control.kind) return true;
    return false;
  });
  std::vector<Node*> ordered;
  for (const AccessibleControl& c : now.controls) {
    Node* node = nullptr;
    for (Node* child : kept)
      if (child->control.source == c.source && child->control.kind == c.kind) node = child;
    bool wasFocused = false;
    if (node == nullptr) {
      gNodes.push_back(std::make_unique<Node>());
      node = gNodes.back().get();
      node->kind = c.kind == AccessibleControl::Kind::Row ? Node::Kind::Row : Node::Kind::Button;
      NewObject(node, c.kind == AccessibleControl::Kind::Row ? ATK_ROLE_LABEL : ATK_ROLE_PUSH_BUTTON);
      node->control = c;
      node->control.name.clear();
      UpdateControl(node, c);
      ordered.push_back(node);
      frame->children = ordered;
      Attach(node, frame, static_cast<int>(ordered.size()) - 1);
    } else {
      wasFocused = node->control.focused;
      ordered.push_back(node);
      UpdateControl(node, c);
    }
    if (c.focused && !wasFocused) *focused = node;
  }
  frame->children = ordered;
  // The window's own states, after its controls, so that a window coming back is told
  // whole.
  frame->window.enabled = now.enabled;
  if (was.enabled != now.enabled) {
    fn.atk_object_notify_state_change(frame->atk, ATK_STATE_ENABLED, now.enabled);
    fn.atk_object_notify_state_change(frame->atk, ATK_STATE_SENSITIVE, now.enabled);
  }
  frame->window.iconic = now.iconic;
  if (was.iconic != now.iconic) {
    fn.atk_object_notify_state_change(frame->atk, ATK_STATE_ICONIFIED, now.iconic);
    fn.g_signal_emit_by_name(frame->atk, now.iconic ? "minimize" : "restore");
  }
  frame->window.active = now.active;
  if (was.active != now.active) {
    fn.atk_object_notify_state_change(frame->atk, ATK_STATE_ACTIVE, now.active);
    fn.g_signal_emit_by_name(frame->atk, now.active ? "activate" : "deactivate");
  }
}

void Sync() {
  if (!gDirty) return;
  gDirty = false;
  const std::vector<AccessibleWindow> now = DescribeAccessibleWindows();
  // The windows gone first: a modal window ends before its owner is active again.
  for (Node* frame : gApplication.children) {
    bool stays = false;
    for (const AccessibleWindow& w : now)
      stays = stays || (frame->window.source != nullptr && w.source == frame->window.source);
    if (!stays && frame->window.active) {
      frame->window.active = false;
      fn.atk_object_notify_state_change(frame->atk, ATK_STATE_ACTIVE, FALSE);
      fn.g_signal_emit_by_name(frame->atk, "deactivate");
    }
  }
  const std::vector<Node*> kept = RemoveChildren(&gApplication, [&now](const Node* frame) {
    for (const AccessibleWindow& w : now)
      if (frame->window.source != nullptr && w.source == frame->window.source) return true;
    return false;
  });
  Node* focused = nullptr;
  std::vector<Node*> ordered;
  for (const AccessibleWindow& w : now) {
    Node* frame = nullptr;
    for (Node* f : kept)
      if (f->window.source == w.source) frame = f;
    if (frame == nullptr) {
      gNodes.push_back(std::make_unique<Node>());
      frame = gNodes.back().get();
      frame->kind = Node::Kind::Frame;
      frame->window.source = w.source;
      NewObject(frame, w.dialog ? ATK_ROLE_DIALOG : ATK_ROLE_FRAME);
      SetName(frame, w.title);
      ordered.push_back(frame);
      gApplication.children = ordered;
      Attach(frame, &gApplication, static_cast<int>(ordered.size()) - 1);
      fn.g_signal_emit_by_name(frame->atk, "create");
    } else {
      ordered.push_back(frame);
    }
    SyncFrame(frame, w, &focused);
  }
  gApplication.children = ordered;
  if (focused != nullptr) {
    fn.atk_object_notify_state_change(focused->atk, ATK_STATE_FOCUSED, TRUE);
    fn.atk_focus_tracker_notify(focused->atk);
  }
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
  gDirty = true;
  // A window's memory may be reused by the next one: the frame lets go of it now.
  if (event == EVENT_OBJECT_DESTROY)
    for (Node* frame : gApplication.children)
      if (frame->window.source == window) frame->window.source = nullptr;
}

// ---- GLib's main context, served by the display's wait ------------------------------------

class Bridge : public ScreenReaderBridge, public WaitHook {
 public:
  explicit Bridge(HWINEVENTHOOK hook) : hook_(hook), context_(fn.g_main_context_default()) {
    fn.g_main_context_acquire(context_);
    SetWaitHook(this);
  }
  ~Bridge() override {
    SetWaitHook(nullptr);
    UnhookWinEvent(hook_);
    fn.atk_bridge_adaptor_cleanup();
  }

  int prepare(pollfd* fds, int capacity, int* timeoutMs) override {
    Sync();
    fn.g_main_context_prepare(context_, &priority_);
    // GPollFD is struct pollfd's layout on every Unix, as GLib promises.
    static_assert(sizeof(GPollFD) == sizeof(pollfd));
    const gint needed =
        fn.g_main_context_query(context_, priority_, timeoutMs, reinterpret_cast<GPollFD*>(fds), capacity);
    count_ = needed < capacity ? needed : capacity;
    return count_;
  }

  void dispatch(const pollfd* fds, int count) override {
    if (fn.g_main_context_check(context_, priority_, reinterpret_cast<GPollFD*>(const_cast<pollfd*>(fds)),
                                count < count_ ? count : count_))
      fn.g_main_context_dispatch(context_);
  }

 private:
  HWINEVENTHOOK hook_;
  GMainContext* context_;
  gint priority_ = 0;
  int count_ = 0;
};

}  // namespace

bool HasSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return address != nullptr && *address != '\0' && std::strncmp(address, "disabled:", 9) != 0;
}

std::unique_ptr<ScreenReaderBridge> StartScreenReaderBridge() {
  static bool loaded = LoadFunctions();
  static bool started = false;
  if (!loaded || started) return nullptr;
  started = true;
  gTypes[static_cast<int>(Node::Kind::Application)] = Register("J3TenseApplication", false, false, false);
  gTypes[static_cast<int>(Node::Kind::Frame)] = Register("J3TenseWindow", true, false, true);
  gTypes[static_cast<int>(Node::Kind::Button)] = Register("J3TenseButton", true, false, false);
  gTypes[static_cast<int>(Node::Kind::Row)] = Register("J3TenseRow", true, true, false);
  gApplication.kind = Node::Kind::Application;
  NewObject(&gApplication, ATK_ROLE_APPLICATION);
  fn.atk_object_set_name(gApplication.atk, "j3-tense");
  auto* util = static_cast<AtkUtilClass*>(fn.g_type_class_ref(fn.atk_util_get_type()));
  util->get_root = GetRoot;
  util->get_toolkit_name = GetToolkitName;
  util->get_toolkit_version = GetToolkitVersion;
  if (fn.atk_bridge_adaptor_init(nullptr, nullptr) != 0) return nullptr;
  gDirty = true;
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_NAMECHANGE, nullptr, OnWinEvent, 0, 0, WINEVENT_INCONTEXT);
  return std::make_unique<Bridge>(hook);
}

}  // namespace j3
