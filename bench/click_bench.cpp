// A tense click, measured in process on the memory display. The benchmark loops run
// inside the tutor's own modal loop, on its own thread: the window under test is open,
// its loop is idle, and each iteration sends the WM_COMMAND that a tense button's click
// sends and then runs the paint pass that presents the seven rows.
#include <benchmark/benchmark.h>

#include <functional>
#include <utility>

#include "bench/memory_tutor.h"
#include "bench/tense_buttons.h"
#include "win32/paint_pass.h"

using namespace j3;

namespace {

MemoryTutor* gTutor = nullptr;
// What to run inside the next window a benchmark opens; it is closed afterwards.
std::function<void(HWND)> gInside;

void ReportPresents(benchmark::State& state) {
  const auto n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["presents"] = static_cast<double>(gTutor->display().presentCount()) / n;
  state.counters["pixels"] = static_cast<double>(gTutor->display().presentedPixelCount()) / n;
}

void ClickTenses(benchmark::State& state, int menuButton, const int* ids, int count) {
  gInside = [&](HWND dialog) {
    gTutor->display().resetCounters();
    int k = 0;
    for (auto _ : state) {
      gTutor->commandAndPaint(dialog, ids[k]);
      k = (k + 1) % count;
    }
    ReportPresents(state);
  };
  gTutor->openFromMenu(menuButton);
}

void BM_ActiveClick(benchmark::State& state) { ClickTenses(state, IDC_ACTIVE_VOICE, kAllTenseButtons, 12); }

void BM_PassiveClick(benchmark::State& state) { ClickTenses(state, IDC_PASSIVE_VOICE, kPassiveTenseButtons, 8); }

// From the menu's command to the window painted and presented, then its close request
// handled and the menu painted again.
void OpenAndClose(benchmark::State& state, int menuButton) {
  gInside = nullptr;
  gTutor->display().resetCounters();
  for (auto _ : state) {
    gTutor->openFromMenu(menuButton);
    PaintAndPresent();
  }
  ReportPresents(state);
}

void BM_OpenCloseActive(benchmark::State& state) { OpenAndClose(state, IDC_ACTIVE_VOICE); }
void BM_OpenClosePassive(benchmark::State& state) { OpenAndClose(state, IDC_PASSIVE_VOICE); }

BENCHMARK(BM_ActiveClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassiveClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCloseActive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenClosePassive)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bool ran = false;
  MemoryTutor tutor([&ran](MemoryTutor& t, int windows) {
    if (windows == 1 && !ran) {
      ran = true;
      benchmark::RunSpecifiedBenchmarks();
    } else if (windows > 1 && gInside) {
      std::exchange(gInside, nullptr)(t.innermost());
    }
    t.queueClose(t.innermost());
  });
  gTutor = &tutor;
  const int result = tutor.run();
  benchmark::Shutdown();
  return result;
}
