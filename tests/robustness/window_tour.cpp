// A short scripted run through every window, then a little of the monkey: small
// enough to run under valgrind. Exits 1, saying why, if a check fails or a window
// was never reached.
#include <cstdio>
#include <random>
#include <vector>

#include "tests/robustness/monkey.h"

using namespace j3;

namespace {

using monkey::Action;
using monkey::Kind;

// Controls by their place in the template, the order of a window's children.
void Click(std::vector<Action>& script, std::uint32_t child, bool onMain = false) {
  Action move{Kind::MoveControl};
  move.pick = child;
  move.onMain = onMain;
  script.push_back(move);
  script.push_back({Kind::Press});
  script.push_back({Kind::Release});
}

std::vector<Action> Tour() {
  std::vector<Action> s;
  Click(s, 0);                                         // 101: the active-voice window
  for (std::uint32_t t = 0; t < 12; ++t) Click(s, t);  // every tense
  Click(s, 12);                                        // Exit
  Click(s, 1);                                         // 102: the passive-voice window
  for (std::uint32_t t = 0; t < 8; ++t) Click(s, t);
  Click(s, 34);  // the close face
  Click(s, 3);   // 104: About
  Action overOk{Kind::MoveControl};
  overOk.pick = 2;
  s.push_back(overOk);
  s.push_back({Kind::MoveBackground});
  Action tab{Kind::Key};
  tab.key = DisplayKey::Tab;
  s.push_back(tab);
  Click(s, 2);  // OK
  Click(s, 6);  // 107: minimise
  s.push_back({Kind::Expose});
  Click(s, 2);  // 103: Exit
  return s;
}

}  // namespace

int main() {
  const monkey::RunOutcome tour = monkey::Replay(Tour());
  if (tour.failure) {
    std::fprintf(stderr, "window tour: %s\n", tour.failure->message.c_str());
    return 1;
  }
  if (tour.stats.opened[0] != 1 || tour.stats.opened[1] != 1 || tour.stats.opened[2] != 1 ||
      tour.stats.tenseCommands != 20 || !tour.endedByProgram) {
    std::fprintf(stderr, "window tour: opened %zu/%zu/%zu windows, %zu tense commands, %s\n", tour.stats.opened[0],
                 tour.stats.opened[1], tour.stats.opened[2], tour.stats.tenseCommands,
                 tour.endedByProgram ? "ended by Exit" : "not ended by Exit");
    return 1;
  }
  std::mt19937_64 rng(99);
  std::size_t events = 0;
  constexpr std::size_t kRandomEvents = 20000;
  while (events < kRandomEvents) {
    const monkey::RunOutcome run = monkey::RunRandom(rng, kRandomEvents - events);
    events += run.stats.events;
    if (run.failure) {
      std::fprintf(stderr, "window tour, random part: %s\n", run.failure->message.c_str());
      return 1;
    }
  }
  std::printf("window tour: every window visited, then %zu random events\n", events);
  return 0;
}
