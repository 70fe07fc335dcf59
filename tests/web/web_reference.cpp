// j3-web-reference: runs the real windows on the memory display through the steps the
// browser tests take, and prints as JSON what each step must show: every window's size
// and the centres of its controls, a hash of the window's pixels after each step, the
// rows copied and the row read aloud. The browser tests then take the same steps in a
// page and compare.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "content/passive_voice.h"
#include "display/memory/memory_display.h"
#include "resources/dialogs/resource.h"
#include "speech/recorded_speech.h"
#include "tests/tutor/window_test_support.h"

using namespace j3;

namespace {

// FNV-1a over the 0x00RRGGBB values, row after row: what the page computes from its canvas.
std::uint32_t PixelHash(const Framebuffer& f) {
  std::uint32_t h = 2166136261u;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const std::uint32_t v = f.pixels[y * f.pitch + x] & 0xFFFFFF;
      for (int b = 0; b < 4; ++b) {
        h ^= (v >> (8 * b)) & 0xFF;
        h *= 16777619u;
      }
    }
  return h;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

class Reference {
 public:
  explicit Reference(UiSession& session) : session_(session) {}

  DisplayWindow* Shown(HWND top) const { return session_.displayWindow(top); }

  std::uint32_t Hash(HWND top) const { return PixelHash(session_.display().presented(Shown(top))); }

  // The pointer on the window's own surface, bottom left, where it darkens every button.
  void Rest(HWND top) {
    RECT client{};
    GetClientRect(top, &client);
    session_.moveTo(top, 4, client.bottom - 5);
  }

  // The control's centre in the window's own pixels, frame included.
  std::string Centre(HWND top, int id) {
    session_.moveToControl(top, id);
    int x = 0, y = 0;
    session_.display().position(Shown(top), &x, &y);
    std::string point = "[";
    point.append(std::to_string(session_.display().pointerX() - x)).append(", ");
    return point.append(std::to_string(session_.display().pointerY() - y)).append("]");
  }

  std::string Window(HWND top, const std::vector<int>& ids) {
    MemoryDisplay& d = session_.display();
    std::string out = "{\"role\": " + Quoted(d.role(Shown(top))) +
                      ", \"width\": " + std::to_string(d.width(Shown(top))) +
                      ", \"height\": " + std::to_string(d.height(Shown(top))) + ", \"controls\": {";
    bool first = true;
    for (int id : ids) {
      if (GetDlgItem(top, id) == nullptr) continue;  // the passive window has fewer tenses
      out.append(first ? "" : ", ").append(Quoted(std::to_string(id))).append(": ").append(Centre(top, id));
      first = false;
    }
    Rest(top);
    int x = 0, y = 0;
    d.position(Shown(top), &x, &y);
    return out + "}, \"restAt\": [" + std::to_string(d.pointerX() - x) + ", " + std::to_string(d.pointerY() - y) + "]}";
  }

 private:
  UiSession& session_;
};

std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

}  // namespace

int main() {
  RecordedSpeech speech;
  SetSpeech(&speech);
  std::string json = "{\n";
  std::vector<int> tenseIds = Range(IDC_FIRST_TENSE, IDC_LAST_TENSE);
  tenseIds.push_back(IDC_TENSE_EXIT);
  tenseIds.push_back(IDC_TENSE_CLOSE);
  for (int id : Range(IDC_FIRST_ROW_PICTURE, IDC_LAST_ROW_PICTURE)) tenseIds.push_back(id);
  {
    // The layout, from a session of its own: visiting every control leaves lit faces
    // behind, which the steps below must not inherit.
    UiSession session(RunProgram);
    Reference ref(session);
    HWND menu = session.activeWindow();
    json += "\"menu\": " + ref.Window(menu, Range(IDC_ACTIVE_VOICE, IDC_MENU_MINIMISE)) + ",\n";
    const char* voices[] = {"active", "passive"};
    const int menuButtons[] = {IDC_ACTIVE_VOICE, IDC_PASSIVE_VOICE};
    for (int v = 0; v < 2; ++v) {
      HWND window = OpenFromMenu(session, menuButtons[v]);
      json += Quoted(voices[v]) + ": " + ref.Window(window, tenseIds) + ",\n";
      session.clickControl(window, IDC_TENSE_EXIT);
    }
    HWND about = OpenFromMenu(session, IDC_ABOUT);
    json += "\"about\": " + ref.Window(about, {IDC_ABOUT_OK}) + ",\n";
  }
  {
    // Each menu button lit under the pointer, then the pointer at rest.
    UiSession session(RunProgram);
    Reference ref(session);
    HWND menu = session.activeWindow();
    json += "\"menuLit\": {";
    for (int id : {IDC_ACTIVE_VOICE, IDC_PASSIVE_VOICE, IDC_MENU_EXIT, IDC_ABOUT}) {
      session.moveToControl(menu, id);
      json += (id != IDC_ACTIVE_VOICE ? ", " : "") + Quoted(std::to_string(id)) + ": " + std::to_string(ref.Hash(menu));
    }
    ref.Rest(menu);
    json += "},\n\"menuLitThenRest\": " + std::to_string(ref.Hash(menu)) + ",\n";
  }
  {
    UiSession session(RunProgram);
    Reference ref(session);
    HWND menu = session.activeWindow();
    ref.Rest(menu);
    json += "\"menuAtStart\": " + std::to_string(ref.Hash(menu)) + ",\n";
  }
  {
    // Both tense windows, one after the other, every tense: the rows it fills with the
    // pointer at rest, the rows copied and row 3 read aloud.
    UiSession session(RunProgram);
    Reference ref(session);
    HWND menu = session.activeWindow();
    const char* voices[] = {"active", "passive"};
    const int menuButtons[] = {IDC_ACTIVE_VOICE, IDC_PASSIVE_VOICE};
    for (int v = 0; v < 2; ++v) {
      HWND window = OpenFromMenu(session, menuButtons[v]);
      ref.Rest(window);
      json += Quoted(std::string(voices[v]) + "Opened") + ": " + std::to_string(ref.Hash(window)) + ",\n";
      json += Quoted(std::string(voices[v]) + "Tenses") + ": [";
      bool first = true;
      for (int id : Range(IDC_FIRST_TENSE, IDC_LAST_TENSE)) {
        if (GetDlgItem(window, id) == nullptr) continue;
        session.clickControl(window, id);
        ref.Rest(window);
        speech.clear();
        session.clickControl(window, IDC_FIRST_ROW_PICTURE + 2);
        ref.Rest(window);
        const std::string spoken = speech.requests().empty()
                                       ? std::string()
                                       : speech.requests().back().english + "|" + speech.requests().back().tamil;
        session.key(DisplayKey::C, false, true);
        json += std::string(first ? "" : ",\n  ") + "{\"id\": " + std::to_string(id) +
                ", \"hash\": " + std::to_string(ref.Hash(window)) +
                ", \"clipboard\": " + Quoted(session.display().clipboardText()) + ", \"spoken\": " + Quoted(spoken) +
                "}";
        first = false;
      }
      json += "],\n";
      session.clickControl(window, IDC_TENSE_EXIT);
    }
    (void)menu;
  }
  {
    UiSession session(RunProgram);
    Reference ref(session);
    HWND menu = session.activeWindow();
    HWND about = OpenFromMenu(session, IDC_ABOUT);
    ref.Rest(about);
    json += "\"aboutOpened\": " + std::to_string(ref.Hash(about)) + ",\n";
    session.clickControl(about, IDC_ABOUT_OK);
    ref.Rest(menu);
    json += "\"menuAfterAbout\": " + std::to_string(ref.Hash(menu)) + ",\n";
  }
  // A phone held upright: both tense windows in their upright arrangement, a tense
  // chosen and row 3 read there; then the phone on its side, the rows kept. At 1x with
  // the layout, and at the phones' densities the pixels the page draws there ("@3").
  for (const char* density : {"1", "3", "2.625"}) {
    const double scale = std::stod(density);
    const std::string at = scale == 1 ? "" : std::string("@") + density;
    UiSession session(RunProgram, scale);
    Reference ref(session);
    session.turn(Arrangement::Upright);
    const char* voices[] = {"activeUpright", "passiveUpright"};
    const char* sideways[] = {"activeSideways", "passiveSideways"};
    const int menuButtons[] = {IDC_ACTIVE_VOICE, IDC_PASSIVE_VOICE};
    const int tenses[] = {IDC_PRESENT_PERFECT_CONTINUOUS, IDC_FUTURE_PERFECT};
    for (int v = 0; v < 2; ++v) {
      HWND window = OpenFromMenu(session, menuButtons[v]);
      if (scale == 1) json += Quoted(voices[v]) + ": " + ref.Window(window, tenseIds) + ",\n";
      session.clickControl(window, tenses[v]);
      ref.Rest(window);
      speech.clear();
      session.clickControl(window, IDC_FIRST_ROW_PICTURE + 2);
      ref.Rest(window);
      const std::string spoken = speech.requests().empty()
                                     ? std::string()
                                     : speech.requests().back().english + "|" + speech.requests().back().tamil;
      session.key(DisplayKey::C, false, true);
      json += Quoted(std::string(voices[v]) + "Tense" + at) + ": {\"id\": " + std::to_string(tenses[v]) +
              ", \"hash\": " + std::to_string(ref.Hash(window)) +
              ", \"clipboard\": " + Quoted(session.display().clipboardText()) + ", \"spoken\": " + Quoted(spoken) +
              "},\n";
      session.turn(Arrangement::Sideways);
      ref.Rest(window);
      json += Quoted(std::string(voices[v]) + "Turned" + at) + ": " + std::to_string(ref.Hash(window)) + ",\n";
      if (scale == 1) json += Quoted(std::string(sideways[v])) + ": " + ref.Window(window, tenseIds) + ",\n";
      session.turn(Arrangement::Upright);
      session.clickControl(window, IDC_TENSE_EXIT);
    }
  }
  for (const char* density : {"2", "4"}) {
    // A screen of two (four) device pixels to a CSS pixel: the menu at rest, and the
    // active window with a tense chosen, drawn from the 2x (4x) set.
    UiSession session(RunProgram, std::stod(density));
    Reference ref(session);
    const std::string at = std::string("@") + density;
    HWND menu = session.activeWindow();
    ref.Rest(menu);
    json += Quoted("menuAtStart" + at) + ": " + std::to_string(ref.Hash(menu)) + ",\n";
    HWND window = OpenFromMenu(session, IDC_ACTIVE_VOICE);
    session.clickControl(window, IDC_PRESENT_PERFECT_CONTINUOUS);
    ref.Rest(window);
    json += Quoted("activeTense" + at) + ": {\"id\": " + std::to_string(IDC_PRESENT_PERFECT_CONTINUOUS) +
            ", \"hash\": " + std::to_string(ref.Hash(window)) + "},\n";
  }
  {
    // Keys on a fresh start: Tab from the opening focus, then Space, as without a pointer.
    UiSession session(RunProgram);
    session.key(DisplayKey::Tab);
    session.key(DisplayKey::Space);
    HWND byKeys = session.activeWindow();
    json += "\"tabSpaceOpens\": " + Quoted(session.display().role(session.displayWindow(byKeys))) + "\n";
  }
  SetSpeech(nullptr);
  // A step the session could not take fails it: then there is no reference.
  if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed()) return 1;
  json += "}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
