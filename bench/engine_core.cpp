// Costs of the engine core: scheduled calls, waiting routines, scene loading.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"

namespace {

class BenchTarget : public eng::Component {
 public:
  int runs = 0;
  float value = 0;
  void Hit() { ++runs; }
};

}  // namespace

ENG_REGISTER_COMPONENT(BenchTarget, [](eng::ClassBuilder<BenchTarget>& c) {
  c.Field("value", &BenchTarget::value).Method("Hit", &BenchTarget::Hit);
})

namespace {

// Schedules N calls with random delays over 60 s, then runs the clock until all ran.
void BM_ScheduledCalls(benchmark::State& state) {
  eng::Log::SetStderr(false);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    eng::Engine engine;
    auto* t = eng::GameObject::Create("T")->AddComponent<BenchTarget>();
    eng::Random::Seed(3);
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) t->ScheduleCall("Hit", eng::Random::Range(0.1f, 60.0f));
    engine.StepSeconds(61);
    if (t->runs != n) state.SkipWithError("not every call ran");
  }
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduledCalls)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// N routines waiting long waits: the cost of one frame in which none is due.
void BM_WaitingRoutinesFrame(benchmark::State& state) {
  eng::Log::SetStderr(false);
  const int n = static_cast<int>(state.range(0));
  eng::Engine engine;
  auto* t = eng::GameObject::Create("T")->AddComponent<BenchTarget>();
  for (int i = 0; i < n; ++i)
    t->StartRoutine("w", [](double s) -> eng::Routine { co_await eng::WaitSeconds(s); }(1e9 + i));
  for (auto _ : state) engine.Tick(1.0 / 60.0);
  state.counters["live"] = static_cast<double>(engine.Routines().LiveCount());
}
BENCHMARK(BM_WaitingRoutinesFrame)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

// Loading a scene file of N objects, each with a component and a field.
void BM_SceneLoad(benchmark::State& state) {
  eng::Log::SetStderr(false);
  const int n = static_cast<int>(state.range(0));
  std::string path = (std::filesystem::temp_directory_path() / "skyway_bench_scene.json").string();
  {
    std::ofstream out(path);
    out << R"({"objects": [)";
    for (int i = 0; i < n; ++i)
      out << (i ? "," : "") << R"({"name": "O)" << i << R"(", "position": [1, 2, 3],
        "components": [{"type": "BenchTarget", "value": 1.5}]})";
    out << "]}";
  }
  for (auto _ : state) {
    eng::Engine engine;
    if (!engine.Scenes().LoadNow(path)) state.SkipWithError("load failed");
  }
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SceneLoad)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
