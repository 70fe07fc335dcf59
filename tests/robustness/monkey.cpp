/*
 * Runs the whole program against an in-memory display, feeding it random or recorded actions and
 * checking its state whenever it waits for events. Driver does this from the display's wait
 * handler: it checks, takes the next action, queues its events and returns so that the program can
 * handle them. Generator supplies random actions up to an event budget, Replay supplies a stored
 * list, and Shrink replays shorter lists to cut a failure down. The first failure is kept and ends
 * the run. The display, the program's state and the recorder are globals, so runs must follow one
 * another, never overlap.
 */
#include "tests/robustness/monkey.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <sstream>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "display/memory/memory_display.h"
#include "resources/dialogs/resource.h"
#include "tests/tutor/window_test_support.h"
#include "tutor/about_window.h"
#include "tutor/hover_buttons.h"
#include "tutor/main_window.h"
#include "tutor/tense_windows.h"
#include "win32/window.h"

using namespace j3;

namespace monkey {
namespace {

// The order matters: None must stay 0, because the counters of opened windows are indexed by the
// value minus one.
enum class Open { None, Active, Passive, About };

const char* Name(Open open) {
  switch (open) {
    case Open::None: return "no window";
    case Open::Active: return "the active-voice window";
    case Open::Passive: return "the passive-voice window";
    case Open::About: return "the About window";
  }
  return "?";
}

// Every sentence a window's labels may show besides the blank.
const std::set<std::string>& Sentences(bool passive) {
  // Built on the first call and kept. The sentences come from the content builders, so the monkey
  // checks which sentence is shown where, not its wording.
  static const std::set<std::string> active = [] {
    std::set<std::string> s;
    for (TenseIndex t = 0; t < 12; ++t)
      for (PersonIndex r = 0; r < kRowCount; ++r) s.emplace(BuildActiveRow(t, r).text.view());
    return s;
  }();
  static const std::set<std::string> passiveSet = [] {
    std::set<std::string> s;
    for (PassiveIndex p = 0; p < 8; ++p)
      for (PersonIndex r = 0; r < kRowCount; ++r) s.emplace(BuildPassiveRow(p, r).text.view());
    return s;
  }();
  return passive ? passiveSet : active;
}

// tense is the button's position from 0 to 11. The passive voice has eight tenses with an index of
// their own, so the position is mapped first.
std::string Expected(bool passive, TenseIndex tense, PersonIndex row) {
  if (passive) return std::string(BuildPassiveRow(PassiveButtonMap(tense), row).text.view());
  return std::string(BuildActiveRow(tense, row).text.view());
}

bool IsPassiveTenseCommand(int id) {
  // The eight passive tenses are listed one by one, where the active window accepts the whole id
  // range.
  constexpr std::array<int, 8> ids{IDC_SIMPLE_PRESENT, IDC_PRESENT_CONTINUOUS, IDC_PRESENT_PERFECT,
                                   IDC_SIMPLE_PAST,    IDC_PAST_CONTINUOUS,    IDC_PAST_PERFECT,
                                   IDC_SIMPLE_FUTURE,  IDC_FUTURE_PERFECT};
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The tense command the open window received last, seen from outside its procedure.
DLGPROC gRecordedProc = nullptr;
// Chooses which ids count as tense commands for the window being recorded.
bool gRecordingPassive = false;
// -1 means that no tense has been chosen since the window opened.
int gLastTenseCommand = -1;
// Points into the statistics of the current run and is null outside one.
std::size_t* gTenseCommandCount = nullptr;

// Stands in for the open window's dialog procedure: it notes tense commands and passes every
// message on unchanged, so the program behaves as it would without it.
INT_PTR CALLBACK RecordingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (gRecordingPassive ? IsPassiveTenseCommand(id) : (id >= IDC_FIRST_TENSE && id <= IDC_LAST_TENSE)) {
      gLastTenseCommand = id;
      if (gTenseCommandCount != nullptr) ++*gTenseCommandCount;
    }
  }
  return gRecordedProc(window, message, wParam, lParam);
}

// Drives one run from the memory display's wait handler.
class Driver {
 public:
  // next: the next action, or nothing to end the run.
  Driver(std::function<std::optional<Action>()> next, const Tamper& tamper) : next_(std::move(next)), tamper_(tamper) {}

  // Lets the generator watch the budget while the run goes on. The pointer is into this object, so
  // the driver must outlive its use.
  const std::size_t* eventCount() const { return &outcome_.stats.events; }

  // Meant to be called once per Driver, since it moves the outcome out at the end and the flags
  // are not reset.
  RunOutcome run() {
    MemoryDisplay display;
    display_ = &display;
    SetDisplay(&display);
    gTenseCommandCount = &outcome_.stats.tenseCommands;
    display.setWaitHandler([this] { onWait(); });
    const int result = RunProgram();
    gTenseCommandCount = nullptr;
    // True when RunProgram returned although this driver had queued no Shutdown.
    outcome_.endedByProgram = !shutdownSent_;
    // Checks made after the end count only if nothing failed earlier. The program may end by
    // itself only after a close request that demands it or an action that could have clicked an
    // exit.
    if (!outcome_.failure) {
      if (result != 0)
        fail("WinMain returned " + std::to_string(result) + ", not 0");
      else if (!TopLevelWindows().empty())
        fail(std::to_string(TopLevelWindows().size()) + " windows still exist after the run ended");
      else if (outcome_.endedByProgram && !expectEnd_ && !mayEnd_)
        fail("the program ended after an action that cannot end it");
    }
    // display is a local object, so the global pointer to it is cleared before it goes away.
    SetDisplay(nullptr);
    display_ = nullptr;
    return std::move(outcome_);
  }

 private:
  void fail(std::string message) {
    // Later failures are often consequences of the first, so only the first is kept.
    if (outcome_.failure) return;
    // Index of the last action applied, or 0 if there was none yet. Shrink cuts the list after
    // this index.
    const std::size_t index = outcome_.actions.empty() ? 0 : outcome_.actions.size() - 1;
    std::ostringstream text;
    text << message << " (with " << Name(open_) << " open";
    if (!outcome_.actions.empty()) text << ", after " << Describe(outcome_.actions.back());
    text << ")";
    outcome_.failure = Failure{index, text.str()};
  }

  void shutdown() {
    // Set before the program gets control back, so a further wait does no more checks and adds no
    // second Shutdown.
    shutdownSent_ = true;
    display_->queueEvent({DisplayEvent::Type::Shutdown, nullptr});
  }

  void onWait() {
    if (shutdownSent_) return;  // the Shutdown is queued; nothing more to do
    // Being here again with the flag set means that the program is still waiting after a close
    // that had to end it.
    if (expectEnd_) fail("a close request on the enabled main menu did not end the run");
    // Runs before the checks, so that whatever it changes is seen by them.
    if (tamper_) tamper_();
    if (!outcome_.failure) check();
    if (outcome_.failure) {
      shutdown();
      return;
    }
    // Actions that queue nothing (a move over the bare screen) are skipped at once.
    for (;;) {
      std::optional<Action> action = next_();
      if (!action) {
        shutdown();
        return;
      }
      // The events an action causes are measured as the growth of the queue.
      const std::size_t before = display_->pendingEvents();
      apply(*action);
      // Recorded even if it queued nothing, so that a replay goes through the same list.
      outcome_.actions.push_back(*action);
      const std::size_t queued = display_->pendingEvents() - before;
      outcome_.stats.events += queued;
      // Back to the program, which must handle these events before the state can be checked again.
      if (queued > 0) return;
    }
  }

  // ---- the invariants, while the program waits -------------------------------

  void check() {
    // Each check stops at the first broken rule, as the later ones assume the earlier ones:
    // child_, for example, is the second of at most two windows.
    const std::vector<Window*>& tops = TopLevelWindows();
    if (tops.empty() || tops.front() != MainWindow) return fail("the main menu is not the first window");
    if (tops.size() > 2) return fail(std::to_string(tops.size() - 1) + " windows open besides the main menu");
    if (display_->windows().size() != tops.size())
      return fail("the display shows " + std::to_string(display_->windows().size()) + " windows for " +
                  std::to_string(tops.size()));
    // Must come before the group and row checks, which use the child_ and open_ it sets.
    trackOpenWindow(tops.size() == 2 ? tops.back() : nullptr);

    for (int r = 0; r < kRowCount && !outcome_.failure; ++r)
      if (RowFilled[r] != RowFilled[0])
        fail("RowFilled is not all 0 or all 1: row 0 is " + std::to_string(RowFilled[0]) + ", row " +
             std::to_string(r) + " is " + std::to_string(RowFilled[r]));
    if (RowFilled[0] != 0 && RowFilled[0] != 1) fail("RowFilled[0] is " + std::to_string(RowFilled[0]));
    checkGroup("menu button", MenuButtons, MenuButtonHandles, kMenuGroupSize);
    if (open_ == Open::Active || open_ == Open::Passive) {
      HWND handles[kTenseGroupSize] = {};
      // The passive window has no button for some of the twelve tenses. Their handles stay null,
      // and checkGroup then requires the button to be dark.
      for (int k = 0; k < 12; ++k) handles[k] = GetDlgItem(child_, IDC_FIRST_TENSE + k);
      handles[kExitHoverIndex] = GetDlgItem(child_, IDC_TENSE_EXIT);
      checkGroup("tense button", TenseButtons, handles, kTenseGroupSize);
      checkRows();
    } else if (open_ == Open::About) {
      HWND ok = GetDlgItem(child_, IDC_ABOUT_OK);
      if (AboutOkHandle != ok) fail("AboutOkHandle is not button 800 of the open About window");
      checkGroup("About OK", &AboutOkButton, &ok, 1);
    }
  }

  void trackOpenWindow(HWND child) {
    // Windows are told apart by their serial, with 0 for none, because a new window may be
    // allocated at the address of one that was closed.
    const std::uint64_t serial = child ? display_->serial(child->display) : 0;
    // Also keeps the dialog procedure from being replaced twice. The recorder would then save
    // itself as the original and call itself without end.
    if (serial == childSerial_) return;
    child_ = child;
    childSerial_ = serial;
    if (child == nullptr) {
      open_ = Open::None;
      return;
    }
    // The kind is read off the controls. The active window is recognised by a tense that is not
    // among the eight passive ones, and it is tested first so that the simple present is left to
    // identify the passive window.
    if (GetDlgItem(child, IDC_ABOUT_OK) != nullptr)
      open_ = Open::About;
    else if (GetDlgItem(child, IDC_PRESENT_PERFECT_CONTINUOUS) != nullptr)
      open_ = Open::Active;
    else if (GetDlgItem(child, IDC_SIMPLE_PRESENT) != nullptr)
      open_ = Open::Passive;
    else
      return fail("an unknown window is open");
    outcome_.stats.opened[static_cast<int>(open_) - 1]++;
    if (IsWindowEnabled(MainWindow)) fail("the main menu is enabled while " + std::string(Name(open_)) + " is open");
    if (open_ != Open::About) {
      // Done at the first wait with the window open, before the driver applies another action.
      // Resetting the last command makes checkRows expect blank rows in the new window.
      gRecordedProc = child->dialogProc;
      gRecordingPassive = open_ == Open::Passive;
      gLastTenseCommand = -1;
      child->dialogProc = RecordingDialogProc;
    }
  }

  // Lit is exactly: the focused control of the active window.
  void checkGroup(const char* what, const HoverButton* group, const HWND* handles, int count) {
    const HWND focus = GetFocus();
    const HWND active = GetActiveWindow();
    for (int k = 0; k < count && !outcome_.failure; ++k) {
      const std::int32_t flag = group[k].HoverFlag;
      if (flag != 0 && flag != 1) {
        fail(std::string(what) + " " + std::to_string(k) + ": HoverFlag is " + std::to_string(flag));
        return;
      }
      // A missing button must be dark, and so must a focused one whose window is not active, as
      // after a deactivation.
      const bool expectLit = handles[k] != nullptr && focus == handles[k] && active == GetParent(handles[k]);
      // Fails both ways: lit without the focus, and focused without being lit.
      if ((flag == 1) != expectLit) {
        const int id = handles[k] ? static_cast<int>(GetWindowLongPtrA(handles[k], GWLP_ID)) : -1;
        fail(std::string(what) + " " + std::to_string(id) + (flag ? " is lit without" : " is dark with") +
             " the focus of the active window");
      }
    }
  }

  void checkRows() {
    const bool passive = open_ == Open::Passive;
    const std::set<std::string>& sentences = Sentences(passive);
    for (int r = 0; r < kRowCount && !outcome_.failure; ++r) {
      HWND label = GetDlgItem(child_, IDC_FIRST_ROW_LABEL + r);
      if (RowLabels[r] != label)
        return fail("RowLabels[" + std::to_string(r) + "] is not label " + std::to_string(IDC_FIRST_ROW_LABEL + r));
      const std::string text = WindowText(label);
      // The exact text is compared below; this check comes first to give a clearer message when a
      // row shows something foreign to the window, such as a sentence of the other voice.
      if (text != " " && sentences.count(text) == 0)
        return fail("row " + std::to_string(r) + " shows \"" + text + "\", not a sentence of this window");
      const std::int32_t filled = RowFilled[r];
      // Before the first tense each label holds a single space and its RowFilled is 0; afterwards
      // each row must show the sentence of the last tense command and have 1.
      if (gLastTenseCommand < 0) {
        if (text != " " || filled != 0)
          return fail("row " + std::to_string(r) + " before any tense: \"" + text + "\", RowFilled " +
                      std::to_string(filled));
      } else {
        const std::string expected = Expected(passive, gLastTenseCommand - IDC_FIRST_TENSE, r);
        if (text != expected || filled != 1)
          return fail("tense " + std::to_string(gLastTenseCommand - IDC_FIRST_TENSE) + ", row " + std::to_string(r) +
                      ": expected \"" + expected + "\", got \"" + text + "\", RowFilled " + std::to_string(filled));
      }
    }
  }

  // ---- applying an action ----------------------------------------------------

  HWND targetWindow(const Action& a) const {
    // The main menu is first and the topmost window last, so with no other window open both
    // choices give the main menu. The list is not empty here, since check has passed.
    const std::vector<Window*>& tops = TopLevelWindows();
    return a.onMain ? tops.front() : tops.back();
  }

  // Maps a fraction to a point in low..high-1. For 10 to 20, 0.5 gives 15 and 1.0 is clamped to
  // 19, as the far edge is outside. An empty range gives low.
  static int Inside(int low, int high, float f) {
    const int span = std::max(1, high - low);
    return low + std::clamp(static_cast<int>(f * static_cast<float>(span)), 0, span - 1);
  }

  void apply(const Action& a) {
    mayEnd_ = false;
    const HWND window = targetWindow(a);
    // Taken before the action is applied, because only a close request on an enabled main menu has
    // to end the run.
    const bool onEnabledMain = window == MainWindow && IsWindowEnabled(MainWindow);
    switch (a.kind) {
      case Kind::MoveControl: {
        if (window->children.empty()) break;
        RECT r{};
        // The modulo makes a pick valid for any number of controls, which matters in a shrunk
        // replay, where another window may be open than in the first run.
        GetWindowRect(window->children[a.pick % window->children.size()].get(), &r);
        display_->movePointer(Inside(r.left, r.right, a.fx), Inside(r.top, r.bottom, a.fy));
        break;
      }
      case Kind::MoveBackground: {
        RECT w{};
        GetWindowRect(window, &w);
        // Seeded from the action itself and not from the run's generator, so a replay tries the
        // same points.
        std::minstd_rand points(a.pick + 1);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // If all 16 points fall on visible controls, nothing is queued and the driver goes
        // straight on to the next action.
        for (int attempt = 0; attempt < 16; ++attempt) {
          const POINT p{Inside(w.left, w.right, unit(points)), Inside(w.top, w.bottom, unit(points))};
          bool onControl = false;
          for (const auto& c : window->children) {
            RECT r{};
            GetWindowRect(c.get(), &r);
            if ((GetWindowLongPtrA(c.get(), GWL_STYLE) & WS_VISIBLE) && p.x >= r.left && p.x < r.right &&
                p.y >= r.top && p.y < r.bottom)
              onControl = true;
          }
          if (!onControl) {
            display_->movePointer(p.x, p.y);
            break;
          }
        }
        break;
      }
      case Kind::MoveScreen:
        display_->movePointer(Inside(0, MemoryDisplay::kScreenWidth, a.fx),
                              Inside(0, MemoryDisplay::kScreenHeight, a.fy));
        break;
      case Kind::Press: display_->pressButton(1); break;
      case Kind::DoublePress:
        display_->pressButton(2);
        // A double press, a release and Space may each click an exit button, so the program is
        // allowed to end after them but need not.
        mayEnd_ = true;
        break;
      case Kind::Release:
        display_->releaseButton();
        mayEnd_ = true;
        break;
      case Kind::Key:
        display_->pressKey(a.key, a.shift);
        mayEnd_ = a.key == DisplayKey::Space;
        break;
      case Kind::Deactivate: display_->deactivate(display_->activeWindow()); break;
      case Kind::Activate: display_->activate(window->display); break;
      case Kind::Expose: display_->expose(window->display); break;
      case Kind::Close:
        display_->requestClose(window->display);
        if (onEnabledMain) expectEnd_ = true;
        break;
    }
  }

  std::function<std::optional<Action>()> next_;
  Tamper tamper_;
  MemoryDisplay* display_ = nullptr;
  RunOutcome outcome_;
  bool shutdownSent_ = false;
  // Stays set once a close has to end the run; the next wait reports it.
  bool expectEnd_ = false;
  // Concerns the latest action only; apply clears it each time.
  bool mayEnd_ = false;
  HWND child_ = nullptr;
  std::uint64_t childSerial_ = 0;
  Open open_ = Open::None;
};

// Random actions, some as the steps of a click or a double-click.
class Generator {
 public:
  // Holds the caller's engine by reference, so each run carries its sequence on and the engine
  // must outlive the generator.
  Generator(std::mt19937_64& rng, std::size_t budget) : rng_(rng), budget_(budget) {}

  // Separate from the constructor because the driver that owns the counter is created after the
  // generator.
  void setEvents(const std::size_t* events) { events_ = events; }

  std::optional<Action> next() {
    // The budget counts queued events, not actions. It is tested before each action, so a run may
    // stop in the middle of a click and the last action may go past the budget.
    if (events_ != nullptr && *events_ >= budget_) return std::nullopt;
    if (pending_.empty()) generate();
    Action a = pending_.front();
    pending_.erase(pending_.begin());
    return a;
  }

 private:
  float unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  // Fills in every field a pointer action needs; generate reuses the result for other kinds by
  // changing kind.
  Action move() {
    Action a{Kind::MoveControl};
    a.pick = static_cast<std::uint32_t>(rng_());
    a.fx = unit();
    a.fy = unit();
    a.onMain = chance(0.1);
    // Exit and the close face end the run: mostly pick another control, so runs are long.
    const std::vector<Window*>& tops = TopLevelWindows();
    if (!tops.empty()) {
      const Window* target = a.onMain ? tops.front() : tops.back();
      const auto endsRun = [&] {
        if (target != MainWindow || target->children.empty()) return false;
        const int id = target->children[a.pick % target->children.size()]->id;
        return id == IDC_MENU_EXIT || id == IDC_MENU_CLOSE;
      };
      // Each pick that would end the run is drawn again with a chance of 0.8, at most eight times,
      // so the exits are still tried now and then.
      for (int retry = 0; retry < 8 && endsRun() && chance(0.8); ++retry) a.pick = static_cast<std::uint32_t>(rng_());
    }
    return a;
  }

  void generate() {
    // Weights: moves and clicks over controls most, then keys, then the window system.
    static constexpr std::array<int, 12> weights{30, 14, 3, 8, 3, 3, 3, 12, 2, 2, 1, 2};
    // Draws an index in proportion to its weight. The weights add up to 83, so a click, index 1
    // with weight 14, comes up about 17 times in 100.
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    Action a = move();
    switch (pick(rng_)) {
      case 0: pending_.push_back(a); break;
      case 1:  // click
        pending_.push_back(a);
        pending_.push_back({Kind::Press});
        pending_.push_back({Kind::Release});
        break;
      case 2:  // double-click
        pending_.push_back(a);
        pending_.push_back({Kind::Press});
        pending_.push_back({Kind::Release});
        // The second press is an action of its own, as the display takes the click count with the
        // press.
        pending_.push_back({Kind::DoublePress});
        pending_.push_back({Kind::Release});
        break;
      case 3:
        a.kind = Kind::MoveBackground;
        pending_.push_back(a);
        break;
      case 4:
        a.kind = Kind::MoveScreen;
        pending_.push_back(a);
        break;
      // A press or a release on its own, so that buttons are also held across other actions or
      // released without a press.
      case 5: pending_.push_back({Kind::Press}); break;
      case 6: pending_.push_back({Kind::Release}); break;
      case 7: {
        // Tab is listed twice to come up twice as often as any other key.
        static constexpr std::array<DisplayKey, 6> keys{DisplayKey::Tab,   DisplayKey::Tab,    DisplayKey::Space,
                                                        DisplayKey::Enter, DisplayKey::Escape, DisplayKey::Other};
        Action k{Kind::Key};
        k.key = keys[rng_() % keys.size()];
        k.shift = chance(0.4);
        pending_.push_back(k);
        break;
      }
      case 8: pending_.push_back({Kind::Deactivate}); break;
      case 9:
        a.kind = Kind::Activate;
        pending_.push_back(a);
        break;
      case 10:
        a.kind = Kind::Expose;
        pending_.push_back(a);
        break;
      default:
        a.kind = Kind::Close;
        // Replaces the chance of 0.1 drawn in move with a lower one, since closing the enabled
        // main menu ends the run. With no other window open the request reaches the main menu
        // either way.
        a.onMain = chance(0.05);
        pending_.push_back(a);
        break;
    }
  }

  std::mt19937_64& rng_;
  std::size_t budget_;
  const std::size_t* events_ = nullptr;
  std::vector<Action> pending_;
};

}  // namespace

std::string Describe(const Action& a) {
  std::ostringstream s;
  const char* where = a.onMain ? "main menu" : "topmost window";
  switch (a.kind) {
    case Kind::MoveControl: s << "move over control #" << a.pick << " of the " << where; break;
    case Kind::MoveBackground: s << "move over the surface of the " << where << " (point " << a.pick << ")"; break;
    case Kind::MoveScreen: s << "move to screen " << a.fx << ", " << a.fy; break;
    case Kind::Press: s << "press"; break;
    case Kind::DoublePress: s << "second press of a double-click"; break;
    case Kind::Release: s << "release"; break;
    case Kind::Key: {
      // Indexed by the value of DisplayKey, so the names must keep the order of that enum and grow
      // with it.
      static constexpr std::array<const char*, 5> names{"Tab", "Enter", "Escape", "Space", "other key"};
      s << (a.shift ? "Shift+" : "") << names[static_cast<int>(a.key)];
      break;
    }
    case Kind::Deactivate: s << "deactivate the active window"; break;
    case Kind::Activate: s << "activate the " << where; break;
    case Kind::Expose: s << "restore and expose the " << where; break;
    case Kind::Close: s << "close request on the " << where; break;
  }
  return s.str();
}

RunOutcome RunRandom(std::mt19937_64& rng, std::size_t budget, const Tamper& tamper) {
  // The two refer to each other: the driver pulls actions from the generator, which stops once the
  // driver's event count reaches the budget. The counter must be connected before run starts.
  Generator generator(rng, budget);
  Driver driver([&] { return generator.next(); }, tamper);
  generator.setEvents(driver.eventCount());
  return driver.run();
}

// Feeds the list in order and shuts the program down when it is used up. The run may end sooner,
// at a failure or when the program ends.
RunOutcome Replay(const std::vector<Action>& actions, const Tamper& tamper) {
  std::size_t index = 0;
  Driver driver(
      [&]() -> std::optional<Action> {
        if (index >= actions.size()) return std::nullopt;
        return actions[index++];
      },
      tamper);
  return driver.run();
}

// Removes ever smaller chunks while the list still fails. With 8 actions it first tries to drop 4
// at a time, then 2, then 1. Any failure counts, so the shortened list may fail with a different
// message than the first. One replay is made even if maxReplays is 0.
std::vector<Action> Shrink(std::vector<Action> failing, std::size_t maxReplays, const Tamper& tamper) {
  std::size_t replays = 0;
  // Replays a candidate and, if it fails, stores it cut off after the action at which it failed;
  // otherwise trimmed is left alone.
  auto fails = [&](const std::vector<Action>& candidate, std::vector<Action>* trimmed) {
    ++replays;
    RunOutcome outcome = Replay(candidate, tamper);
    if (!outcome.failure) return false;
    *trimmed = std::vector<Action>(
        candidate.begin(),
        candidate.begin() + static_cast<std::ptrdiff_t>(std::min(candidate.size(), outcome.failure->afterAction + 1)));
    return true;
  };
  std::vector<Action> trimmed;
  if (!fails(failing, &trimmed)) return failing;  // not reproducible alone: keep it whole
  failing = trimmed;
  for (std::size_t chunk = std::max<std::size_t>(1, failing.size() / 2); replays < maxReplays;) {
    bool removed = false;
    for (std::size_t start = 0; start < failing.size() && replays < maxReplays;) {
      std::vector<Action> candidate(failing.begin(), failing.begin() + static_cast<std::ptrdiff_t>(start));
      const std::size_t end = std::min(failing.size(), start + chunk);
      candidate.insert(candidate.end(), failing.begin() + static_cast<std::ptrdiff_t>(end), failing.end());
      if (!candidate.empty() && fails(candidate, &trimmed)) {
        // start stays where it is, because the actions after the removed chunk have moved into its
        // place. If the cut made the list shorter than start, the loop ends.
        failing = trimmed;
        removed = true;
      } else {
        start += chunk;
      }
    }
    // After a removal at size 1 another pass is made, since dropping one action can make an
    // earlier one unnecessary.
    if (chunk == 1 && !removed) break;
    if (chunk > 1) chunk /= 2;
  }
  return failing;
}

}  // namespace monkey
