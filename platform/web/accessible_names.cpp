/*
 * Turns a window's visible children into a JSON list of named rectangles and, for the two tense
 * windows, the rows into text, then hands both to the page's script. It is called after a present,
 * so it compares each result with the one last sent and passes on only changes. The rows come from
 * the tense windows' shared row state and are announced only when the whole set is filled.
 */
#include "platform/web/accessible_names.h"

#include <emscripten.h>

#include <map>
#include <string>
#include <string_view>

#include "content/compose_text.h"
#include "content/tamil_text.h"
#include "resources/dialogs/resource.h"
#include "tutor/tense_windows.h"
#include "win32/window.h"

namespace {

// The script parses the text with JSON.parse, which throws on malformed input, so names must go
// through Quoted.
EM_JS(void, j3web_describe, (int id, const char* json), { J3Web.describe(id, JSON.parse(UTF8ToString(json))); });
EM_JS(void, j3web_announce, (const char* text), { J3Web.announce(UTF8ToString(text)); });

// Indexed by command id minus IDC_FIRST_TENSE, so the order must follow the ids.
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
    // JSON needs a backslash before these two: a"b becomes "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    // JSON allows no raw control characters, so they are dropped. Without the cast, the bytes of
    // Tamil letters would be negative where char is signed and would be dropped too.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

// What the page was last told, so that a present that changed nothing tells nothing.
std::map<int, std::string> described;
// One text for all pages, unlike the button lists, which are kept per page number.
std::string announced;

std::string RowsText(bool passive) {
  std::string text;
  for (int r = 0; r < kRowCount; ++r) {
    // One unfilled row empties the whole text, so a half-filled window is not read out.
    if (!RowFilled[r] || RowLabels[r] == nullptr) return {};
    const TamilText tamil =
        passive ? BuildPassiveTamilText(r, PassivePhrasePicture) : BuildActiveTamilText(FilledRowPictures[r]);
    text += std::string(SingleSpacedText(RowLabels[r]->text).view()) + " — " + tamil.c_str() + "\n";
  }
  return text;
}

}  // namespace

void j3::DescribeForScreenReaders(DisplayWindow* window, int pageNumber, const char* role) {
  Window* top = FindTopLevel(window);
  if (top == nullptr) return;
  const std::string_view voice = role != nullptr ? role : "";
  // Row state is read only for these two roles; other windows list just their fixed buttons.
  const bool tense = voice == "active-voice" || voice == "passive-voice";
  std::string items = "[";
  for (const auto& child : top->children) {
    const Window* c = child.get();
    if (!IsVisible(c)) continue;
    std::string name;
    if (const char* fixed = ButtonName(c->id)) {
      name = fixed;
    } else if (tense && c->id >= IDC_FIRST_ROW_PICTURE && c->id <= IDC_LAST_ROW_PICTURE) {
      const int r = c->id - IDC_FIRST_ROW_PICTURE;
      // An unfilled row has no sentence to name its button by. It joins the list at a later
      // present, once filled.
      if (!RowFilled[r] || RowLabels[r] == nullptr) continue;
      name = "Read aloud: " + std::string(SingleSpacedText(RowLabels[r]->text).view());
    } else {
      continue;
    }
    const POINT at = FramebufferOrigin(c);
    // A size above 1 means that an entry already follows the opening bracket.
    if (items.size() > 1) items += ",";
    items += "{\"name\":" + Quoted(name) + ",\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) +
             ",\"w\":" + std::to_string(ClientWidth(c)) + ",\"h\":" + std::to_string(ClientHeight(c)) + "}";
  }
  items += "]";
  // A page seen for the first time starts with an empty string, which differs even from "[]", so
  // its list is sent.
  std::string& last = described[pageNumber];
  if (last != items) {
    last = items;
    j3web_describe(pageNumber, items.c_str());
  }
  if (tense) {
    const std::string rows = RowsText(voice == "passive-voice");
    // Cleared rows send an empty text once. That also lets the same rows be announced again when
    // they are refilled.
    if (rows != announced) {
      announced = rows;
      j3web_announce(rows.c_str());
    }
  }
}
