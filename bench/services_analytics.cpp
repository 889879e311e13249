// Analytics queue: events per second through the durable queue and the line file, and the
// cost they add to a frame at 10 events a frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/services/sqlite_analytics_sink.h"

namespace {

std::string FreshDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "skyway-bench-XXXXXX").string();
  return mkdtemp(tmpl.data()) ? tmpl : "/tmp";
}

eng::SqliteAnalyticsSink& Install(const std::string& dir) {
  auto sink = std::make_unique<eng::SqliteAnalyticsSink>(dir + "/analytics.db", dir + "/a.jsonl");
  sink->Open();
  auto& ref = *sink;
  eng::Services::Get().Install(std::move(sink));
  return ref;
}

void BM_AnalyticsQueue100k(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string dir = FreshDir();
    {
      eng::Engine engine;
      auto& sink = Install(dir);
      state.ResumeTiming();
      for (int i = 0; i < 100000; ++i) {
        eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Complete, "My_LevelComplete", i % 10);
        if (i % 10 == 9) engine.StepFrames(1);
      }
      sink.Flush();  // until the last event is in the queue
      state.PauseTiming();
    }
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["events_per_s"] =
      benchmark::Counter(100000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnalyticsQueue100k)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame with 10 events against one without: the difference is what the queue costs.
void BM_FrameWith10Events(benchmark::State& state) {
  std::string dir = FreshDir();
  {
    eng::Engine engine;
    Install(dir);
    bool send = state.range(0) != 0;
    for (auto _ : state) {
      if (send)
        for (int i = 0; i < 10; ++i) eng::Analytics::CustomEvent("E", {{"LevelNumber", i}, {"CarUnlocked", 1}});
      engine.StepFrames(1);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWith10Events)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetStderr(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
