// The stress workload (assets/scenes/bench/stress_level*.json) run in-process for 60 s of
// virtual time: whole-run time and time per fixed step, for 1/10, 1 and 10 times the
// hammers and pulsing objects.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"

namespace {

void RunStress(benchmark::State& state, const char* scene) {
  const std::string path = std::string(SKYWAY_SOURCE_DIR) + "/assets/scenes/bench/" + scene;
  uint64_t steps = 0;
  for (auto _ : state) {
    eng::LogCapture quiet;  // keeps the report lines out of the benchmark table
    eng::Engine engine;
    eng::Random::Seed(1);
    std::string error;
    if (!engine.Scenes().LoadNow(path, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine.RunVirtual(60.0);
    steps += engine.GetTime().FixedSteps();
  }
  state.counters["fixed_steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  state.counters["s_per_fixed_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(RunStress, tenth, "stress_level_tenth.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunStress, base, "stress_level.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunStress, ten_times, "stress_level_x10.json")->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
