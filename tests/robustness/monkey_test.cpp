// The monkey over the whole tutor: several fixed seeds, each driving runs of the
// program until it has sent its share of events. A failure prints the shortest
// sequence of actions found that still fails.
#include "tests/robustness/monkey.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tutor/tense_windows.h"

namespace {

constexpr std::size_t kEventsPerSeed = 100'000;
constexpr std::size_t kShrinkReplays = 400;

std::string Listing(const std::vector<monkey::Action>& actions) {
  std::ostringstream s;
  for (std::size_t i = 0; i < actions.size(); ++i) s << "  " << i + 1 << ". " << monkey::Describe(actions[i]) << "\n";
  return s.str();
}

struct SeedTotals {
  std::size_t events = 0;
  std::size_t runs = 0;
  std::size_t runsEndedByProgram = 0;
  std::size_t opened[3] = {0, 0, 0};
  std::size_t tenseCommands = 0;
};

class MonkeySeed : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeySeed, EveryInvariantHoldsAfterEveryEvent) {
  std::mt19937_64 rng(GetParam());
  SeedTotals totals;
  while (totals.events < kEventsPerSeed) {
    monkey::RunOutcome run = monkey::RunRandom(rng, kEventsPerSeed - totals.events);
    totals.events += run.stats.events;
    ++totals.runs;
    totals.runsEndedByProgram += run.endedByProgram;
    for (int k = 0; k < 3; ++k) totals.opened[k] += run.stats.opened[k];
    totals.tenseCommands += run.stats.tenseCommands;
    if (run.failure) {
      const std::vector<monkey::Action> shortest = monkey::Shrink(run.actions, kShrinkReplays);
      const monkey::RunOutcome again = monkey::Replay(shortest);
      FAIL() << "seed " << GetParam() << ", run " << totals.runs << ": " << run.failure->message << "\n"
             << "shortest failing sequence (" << shortest.size() << " of " << run.actions.size()
             << " actions), which fails with: " << (again.failure ? again.failure->message : "(no longer fails)")
             << "\n"
             << Listing(shortest);
    }
  }
  RecordProperty("events", static_cast<int>(totals.events));
  RecordProperty("runs", static_cast<int>(totals.runs));
  std::printf(
      "seed %llu: %zu events in %zu runs (%zu ended by the program); opened active %zu, passive %zu, "
      "About %zu; %zu tense commands\n",
      static_cast<unsigned long long>(GetParam()), totals.events, totals.runs, totals.runsEndedByProgram,
      totals.opened[0], totals.opened[1], totals.opened[2], totals.tenseCommands);
  // The monkey must really have gone everywhere, or its silence proves nothing.
  EXPECT_GE(totals.events, kEventsPerSeed);
  EXPECT_GE(totals.runsEndedByProgram, 20u) << "the program was rarely ended by its own exits";
  EXPECT_GE(totals.opened[0], 50u) << "the active-voice window was rarely opened";
  EXPECT_GE(totals.opened[1], 50u) << "the passive-voice window was rarely opened";
  EXPECT_GE(totals.opened[2], 50u) << "the About window was rarely opened";
  EXPECT_GE(totals.tenseCommands, 200u) << "few tense commands reached the tense windows";
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, MonkeySeed, ::testing::Values(1u, 2024u, 77777u, 0xC0FFEEu),
                         [](const auto& seed) { return "Seed" + std::to_string(seed.param); });

// A fault planted in the row state once a tense is shown: the monkey must see it,
// and the shortening must leave little more than "open a tense window, pick a tense".
class MonkeyChecks : public ::testing::Test {
 protected:
  // The planted fault must not outlive its test: the row state lives for the process.
  void TearDown() override {
    for (std::int32_t& filled : RowFilled) filled = 0;
  }
};

TEST_F(MonkeyChecks, APlantedFaultIsFoundAndShortened) {
  const monkey::Tamper plant = [] {
    if (RowFilled[0] == 1) RowFilled[6] = 0;
  };
  std::mt19937_64 rng(5);
  std::optional<monkey::RunOutcome> failing;
  for (int run = 0; run < 200 && !failing; ++run) {
    monkey::RunOutcome outcome = monkey::RunRandom(rng, 5000, plant);
    if (outcome.failure) failing = std::move(outcome);
  }
  ASSERT_TRUE(failing.has_value()) << "200 runs never showed the planted fault";
  EXPECT_NE(failing->failure->message.find("RowFilled is not all 0 or all 1"), std::string::npos)
      << failing->failure->message;
  const std::vector<monkey::Action> shortest = monkey::Shrink(failing->actions, kShrinkReplays, plant);
  const monkey::RunOutcome again = monkey::Replay(shortest, plant);
  ASSERT_TRUE(again.failure.has_value()) << "the shortened sequence no longer fails:\n" << Listing(shortest);
  EXPECT_NE(again.failure->message.find("RowFilled"), std::string::npos) << again.failure->message;
  EXPECT_LE(shortest.size(), 8u) << "from " << failing->actions.size() << " actions:\n" << Listing(shortest);
  for (std::int32_t& filled : RowFilled) filled = 0;
  const monkey::RunOutcome clean = monkey::Replay(shortest);
  EXPECT_FALSE(clean.failure.has_value()) << "without the planted fault: " << clean.failure->message;
}

// A close request on the enabled main menu ends the run with 0; the monkey notices
// when a run ends by itself.
TEST_F(MonkeyChecks, ACloseRequestOnTheMenuEndsTheRun) {
  monkey::Action close{monkey::Kind::Close};
  close.onMain = true;
  const monkey::RunOutcome outcome = monkey::Replay({close});
  EXPECT_FALSE(outcome.failure.has_value()) << outcome.failure->message;
  EXPECT_TRUE(outcome.endedByProgram);
}

}  // namespace
