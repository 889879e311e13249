// Frames per second and draw calls of the dev scene (2,000 boxes, 50 UI controls, 200 text
// lines) at 1280x720, vsync off.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "desktop/window_loop.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/run_options.h"
#include "platform/render/render_world.h"
#include "render_xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

// The engine and scene are built anew inside the loop, and an early return on a failed load or
// window leaves the counters unset.
void BM_DevSceneFrame(benchmark::State& state) {
  constexpr int kWarmup = 30, kMeasured = 300;
  for (auto _ : state) {
    eng::Log::SetStderr(false);
    eng::Engine engine;
    eng::App::SetAssetsDir(std::string(SKYWAY_SOURCE_DIR) + "/assets");
    std::string error;
    // SKYWAY_BENCH_SCENE names another scene file, for comparing loads.
    const char* scene = std::getenv("SKYWAY_BENCH_SCENE");
    if (!engine.Scenes().LoadNow(scene ? scene : "scenes/dev/render_demo.json", &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Counts calls of the lambda below. The clock is read at calls 30 and 330, so 300 whole frame
    // intervals lie between; if they take 5 s, the counters show 60 fps and 16.67 ms.
    int frame = 0;
    Clock::time_point t0, t1;
    double drawCalls = 0, cpu = 0;
    app::desktop::WindowConfig config;
    config.vsync = false;
    config.showStats = true;  // the overlay is part of what a player with F3 sees
    eng::RunOptions options;
    bool ok = app::desktop::RunWindow(engine, options, [&] {
      const eng::RenderStats& s = eng::RenderWorld::Current().stats;
      if (frame > kWarmup) {
        drawCalls += s.drawCalls;
        cpu += s.renderCpuSeconds;
      }
      if (frame == kWarmup) t0 = Clock::now();
      if (frame == kWarmup + kMeasured) {
        t1 = Clock::now();
        engine.RequestQuit();
      }
      ++frame;
    }, config);
    if (!ok) {
      state.SkipWithError("no window");
      return;
    }
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    // Meshes, UI quads and triangles are read once, from the stats as the window loop left them,
    // and are not averages over the measured frames.
    const eng::RenderStats& s = eng::RenderWorld::Current().stats;
    state.counters["fps"] = kMeasured / seconds;
    state.counters["frame_ms"] = seconds * 1000 / kMeasured;
    state.counters["draw_calls"] = drawCalls / (kMeasured - 1);
    state.counters["render_cpu_ms"] = cpu * 1000 / (kMeasured - 1);
    state.counters["meshes"] = s.meshInstances;
    state.counters["ui_quads"] = s.uiQuads;
    state.counters["triangles"] = s.triangles;
  }
}
// One iteration is enough, since it averages over its own 300 frames. The time in the benchmark
// table also covers scene loading, the window and the warm-up, so frame cost must be read from the
// counters.
BENCHMARK(BM_DevSceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede Initialize, which takes the flags it knows out of argv; the run under xvfb-run
  // needs them all.
  if (int code = render_bench::ReexecUnderXvfb(argc, argv); code >= 0) return code;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
