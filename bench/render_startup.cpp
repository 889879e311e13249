// Time from process start to the first presented frame of the runner, for the dev scene.
// Measured from outside (spawn until the process has shown one frame and exited) and as
// the runner logs it (its first static initialiser until the first swap).

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "render_xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_TimeToFirstFrame(benchmark::State& state) {
  std::filesystem::path bin = render_bench::Self().parent_path().parent_path() / "bin" / "skyway-bench";
  std::string scene = std::string(SKYWAY_SOURCE_DIR) + "/assets/scenes/dev/render_demo.json";
  std::string log = (std::filesystem::temp_directory_path() / ("skyway_startup_" + std::to_string(getpid()) + ".log")).string();
  double logged = 0, runs = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    int code = render_bench::Spawn({bin.string(), "--scene", scene, "--until", "0", "--log", log,
                                    "--data-dir", std::filesystem::temp_directory_path().string() + "/skyway_bench_data"},
                                   {});
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (code != 0) {
      state.SkipWithError("the runner failed");
      return;
    }
    state.SetIterationTime(wall);
    std::ifstream in(log);
    std::string line;
    const std::string marker = "render: first frame presented ";
    while (std::getline(in, line))
      if (auto p = line.find(marker); p != std::string::npos) {
        logged += std::stod(line.substr(p + marker.size()));
        ++runs;
      }
  }
  std::filesystem::remove(log);
  if (runs > 0) state.counters["logged_first_frame_ms"] = logged / runs;
}
BENCHMARK(BM_TimeToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (int code = render_bench::ReexecUnderXvfb(argc, argv); code >= 0) return code;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
