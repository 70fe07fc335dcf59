/*
 * Describes a window of the tutor to the web page as JSON, so that screen readers have names and
 * places for what is otherwise only drawn. Each visible control becomes a button, a sentence row
 * or a picture with its rectangle, and the finished list goes to the page's J3Web object. For the
 * two voice windows the rows are also announced, but only when their text differs from what was
 * announced last.
 */
#include "platform/web/accessible_names.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/compose_text.h"
#include "content/tamil_text.h"
#include "resources/dialogs/resource.h"
#include "tutor/tense_windows.h"
#include "win32/window.h"

using namespace j3;

namespace {

// The two calls differ in what the page receives: describe gets the JSON as a string, announce
// gets it already parsed. UTF8ToString copies the text, so the C++ string need only live through
// the call.
EM_JS(void, j3web_describe, (int id, const char* json), { J3Web.describe(id, UTF8ToString(json)); });
EM_JS(void, j3web_announce, (int id, const char* json), { J3Web.announce(id, JSON.parse(UTF8ToString(json))); });

// Indexed by a button's id minus IDC_FIRST_TENSE, so the order must follow those ids.
constexpr const char* kTenseNames[] = {
    "Simple present", "Present continuous", "Present perfect", "Present perfect continuous",
    "Simple past",    "Past continuous",    "Past perfect",    "Past perfect continuous",
    "Simple future",  "Future continuous",  "Future perfect",  "Future perfect continuous"};

// The name of a button that carries a command; nullptr for the others.
const char* ButtonName(int id) {
  switch (id) {
    case IDC_ACTIVE_VOICE: return "Active voice";
    case IDC_PASSIVE_VOICE: return "Passive voice";
    case IDC_MENU_EXIT: return "Exit";
    case IDC_ABOUT: return "About";
    case IDC_MENU_CLOSE: return "Close";
    case IDC_MENU_MINIMISE: return "Minimise";
    case IDC_TENSE_EXIT: return "Back to the menu";
    case IDC_TENSE_CLOSE: return "Close";
    case IDC_ABOUT_OK: return "OK";
    default: break;
  }
  if (id >= IDC_FIRST_TENSE && id <= IDC_LAST_TENSE) return kTenseNames[id - IDC_FIRST_TENSE];
  return nullptr;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are dropped, as JSON does not allow them raw in a string. Without the
    // cast a signed char would make the bytes of UTF-8 Tamil negative, and they would be dropped
    // too.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

// The rows the page was last told, so that a present that changed none tells nothing;
// the page itself compares a window's description with the one it has.
std::string announced;

struct Row {
  std::string english;
  std::string tamil;
};

// The filled rows; none before a tense is chosen.
std::vector<Row> FilledRows(bool passive) {
  std::vector<Row> rows;
  for (int r = 0; r < kRowCount; ++r) {
    // One row that is not ready empties the whole list, so in a list that is returned the index is
    // the row number, which the lookup by control id relies on.
    if (!RowFilled[r] || RowLabels[r] == nullptr) return {};
    // Active rows each have a picture of their own, while passive rows share one and are told
    // apart by the row number.
    const TamilText tamil =
        passive ? BuildPassiveTamilText(r, PassivePhrasePicture) : BuildActiveTamilText(FilledRowPictures[r]);
    rows.push_back({std::string(SingleSpacedText(RowLabels[r]->text).view()), tamil.c_str()});
  }
  return rows;
}

std::string RowsJson(const std::vector<Row>& rows) {
  std::string json = "[";
  for (const Row& row : rows)
    json += (json.size() > 1 ? ",{\"en\":" : "{\"en\":") + Quoted(row.english) + ",\"ta\":" + Quoted(row.tamil) + "}";
  return json + "]";
}

// A control's place in its window's pixels, frame included.
RECT PlaceOf(const Window* c) {
  const POINT at = FramebufferOrigin(c);
  return {at.x, at.y, at.x + ClientWidth(c), at.y + ClientHeight(c)};
}

// The smallest rectangle that covers both: {10, 20, 110, 40} and {120, 18, 300, 44} give {10, 18,
// 300, 44}.
RECT Union(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

std::string ItemJson(int id, const char* kind, const std::string& name, const std::string& tamil, const RECT& r,
                     bool focused) {
  std::string item = "{\"id\":" + std::to_string(id) + ",\"kind\":\"" + kind + "\",\"name\":" + Quoted(name);
  if (!tamil.empty()) item += ",\"ta\":" + Quoted(tamil);
  item += ",\"x\":" + std::to_string(r.left) + ",\"y\":" + std::to_string(r.top) +
          ",\"w\":" + std::to_string(r.right - r.left) + ",\"h\":" + std::to_string(r.bottom - r.top);
  return item + (focused ? ",\"focus\":true}" : "}");
}

}  // namespace

void j3::DescribeForScreenReaders(DisplayWindow* window, int pageNumber, const char* role) {
  Window* top = FindTopLevel(window);
  if (top == nullptr) return;
  // A string_view must not be built from a null pointer, so a missing role becomes an empty one,
  // which counts as no voice window.
  const std::string_view voice = role != nullptr ? role : "";
  const bool tense = voice == "active-voice" || voice == "passive-voice";
  const std::vector<Row> rows = tense ? FilledRows(voice == "passive-voice") : std::vector<Row>{};
  const HWND focus = GetFocus();
  std::string items = "[";
  for (const auto& child : top->children) {
    const Window* c = child.get();
    if (!IsVisible(c)) continue;
    std::string item;
    if (const char* fixed = ButtonName(c->id)) {
      item = ItemJson(c->id, "button", fixed, {}, PlaceOf(c), c == focus);
    } else if (tense && c->id >= IDC_FIRST_ROW_PICTURE && c->id <= IDC_LAST_ROW_PICTURE) {
      // A row is its English line and its Tamil picture together, read aloud by a click on either.
      const auto r = static_cast<std::size_t>(c->id - IDC_FIRST_ROW_PICTURE);
      // With no filled rows the list is empty, so every row picture is left out here.
      if (r >= rows.size() || RowLabels[r] == nullptr) continue;
      item = ItemJson(c->id, "row", rows[r].english, rows[r].tamil, Union(PlaceOf(c), PlaceOf(RowLabels[r])), false);
    } else if ((c->style & WS_TABSTOP) != 0 && !c->text.empty() && c->id != -1) {
      // A picture that carries no command (About's lines, the logo), named for what it shows.
      item = ItemJson(c->id, "picture", c->text, {}, PlaceOf(c), c == focus);
    } else {
      continue;
    }
    // The opening bracket is one character, so a longer string already holds an item and needs a
    // comma. Counting children instead would go wrong, since some are skipped.
    if (items.size() > 1) items += ",";
    items += item;
  }
  items += "]";
  j3web_describe(pageNumber, items.c_str());
  // The remembered text is shared by all windows, so a change of voice with different sentences is
  // announced again. An empty list counts as text too: "[]" is sent when it replaces something
  // else, and the same rows are then announced anew when they return.
  if (tense) {
    const std::string json = RowsJson(rows);
    if (json != announced) {
      announced = json;
      j3web_announce(pageNumber, json.c_str());
    }
  }
}
