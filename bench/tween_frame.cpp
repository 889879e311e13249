// Cost of running tweens: one frame with N concurrent tweens, and starting a tween while
// N others run (a start looks for a tween of the same kind on the object to replace).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

std::vector<eng::GameObject*> Objects(int n) {
  std::vector<eng::GameObject*> out;
  for (int i = 0; i < n; ++i) out.push_back(eng::GameObject::Create("T"));
  return out;
}

// A mix like the game's: endless ping-pong pulses, moves and scale-ins, all kept running.
void StartMix(const std::vector<eng::GameObject*>& objects) {
  for (size_t i = 0; i < objects.size(); ++i) {
    switch (i % 3) {
      case 0: eng::Tween::Scale(objects[i], {1.1f, 1.1f, 1}, 0.5f, eng::Axes::XY).SetEase(eng::Ease::Linear).SetLoopPingPong(); break;
      case 1: eng::Tween::Move(objects[i], {10, 0, 10}, 1, eng::Axes::XZ).SetLoopPingPong(); break;
      default: eng::Tween::ScaleFrom(objects[i], glm::vec3(0), 0.5f).SetEase(eng::Ease::OutBack).SetLoop(); break;
    }
  }
}

void BM_TweenFrame(benchmark::State& state) {
  eng::Log::SetStderr(false);
  const int n = static_cast<int>(state.range(0));
  eng::Engine engine;
  engine.Scenes().ActiveOrEmpty();
  StartMix(Objects(n));
  auto& tweens = engine.GetOrAddSystem<eng::TweenSystem>();
  for (auto _ : state) tweens.Step(1.0 / 60, 1.0 / 60);
  state.counters["tweens"] = static_cast<double>(tweens.Count());
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(n),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenStartAmongRunning(benchmark::State& state) {
  eng::Log::SetStderr(false);
  const int n = static_cast<int>(state.range(0));
  eng::Engine engine;
  engine.Scenes().ActiveOrEmpty();
  auto objects = Objects(n);
  StartMix(objects);
  size_t i = 0;
  for (auto _ : state) {
    // Replaces the running move or scale of one object, as a button press would.
    eng::Tween::PunchScale(objects[i], {0.5f, 0.5f, 0}, 0.5f);
    i = (i + 1) % objects.size();
  }
}
BENCHMARK(BM_TweenStartAmongRunning)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
