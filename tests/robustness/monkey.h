// A monkey for the whole tutor on the memory display: random pointer, key and
// window-system input across all four windows, with the windows' invariants checked
// each time the program has handled an input and waits for the next. Runs on the
// caller's thread: the memory display's wait handler is the monkey's hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "display/display.h"

namespace monkey {

enum class Kind : std::uint8_t {
  MoveControl,     // over a control of the main menu or of the topmost window
  MoveBackground,  // over the window's own surface, off its controls
  MoveScreen,      // anywhere on the screen
  Press,
  DoublePress,  // the second press of a double-click
  Release,
  Key,
  Deactivate,  // the active window loses activation
  Activate,    // the main menu or the topmost window is activated
  Expose,      // ... is restored and exposed
  Close,       // ... gets a window-system close request
};

// Targets are resolved when the action is applied, so that a shortened sequence
// still means something: "a control of the topmost window", not a handle.
struct Action {
  Kind kind = Kind::Press;
  std::uint32_t pick = 0;  // which control, or the seed of a background point
  float fx = 0.5f;         // where inside the target, 0..1
  float fy = 0.5f;
  j3::DisplayKey key = j3::DisplayKey::Other;
  bool shift = false;
  bool onMain = false;  // the main menu instead of the topmost window
};

std::string Describe(const Action& action);

struct Failure {
  std::size_t afterAction = 0;  // index of the action after which the check failed
  std::string message;
};

struct RunStats {
  std::size_t events = 0;             // display events the actions queued
  std::size_t opened[3] = {0, 0, 0};  // active, passive, About windows opened
  std::size_t tenseCommands = 0;
};

struct RunOutcome {
  std::vector<Action> actions;  // as applied, for a replay
  RunStats stats;
  std::optional<Failure> failure;
  bool endedByProgram = false;  // it ended without the monkey's Shutdown
};

// Called before each check: lets a test plant a fault to see the monkey catch it.
using Tamper = std::function<void()>;

// One run of the program from its start: random actions from rng until the program
// ends (then true endedByProgram) or budget events have been queued.
RunOutcome RunRandom(std::mt19937_64& rng, std::size_t budget, const Tamper& tamper = {});

// One fresh run of exactly these actions, then a Shutdown.
RunOutcome Replay(const std::vector<Action>& actions, const Tamper& tamper = {});

// A shorter sequence that still fails, by deleting chunks and replaying;
// at most maxReplays replays.
std::vector<Action> Shrink(std::vector<Action> failing, std::size_t maxReplays, const Tamper& tamper = {});

}  // namespace monkey
