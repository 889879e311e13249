// The runner: parses the command line, wires the layers, loads the first scene and runs
// the frames, in a window or on the virtual clock. Two programs run it: skyway (skyway.cpp)
// and skyway-bench (bench/skyway_bench.cpp), which also carries the workload scenes.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/engine/random.h"
#include "platform/engine/run_options.h"
#include "platform/engine/run_script.h"
#include "platform/engine/scene_manager.h"
#include "runner.h"
#include "window_options.h"
#include "wiring.h"

namespace {

constexpr const char* kUsage = R"(usage: %s [options]
  --headless            no window and no GL; virtual clock (60 frames per second)
  --data-dir DIR        persistent data folder (default $XDG_DATA_HOME/skyway-stunts)
  --config-url URL      address of the configuration document (default: the bundled one)
  --scene NAME|FILE     start in this scene instead of build index 0
  --level N --car K     start in GameScene with this level and car
  --autopilot           the car drives itself along the track
  --script FILE         timed commands: "SECONDS COMMAND [ARGS]" a line
  --until SECONDS       stop after this much unscaled time
  --seed N              seed of the random source
  --offline             the network reports not reachable from the start
  --ad-fill RATE        share of ad loads that succeed, 0..1 (default 1)
  --ad-latency SECONDS  time an ad load takes (default 1)
  --log FILE            also write the log to FILE
  --analytics FILE      write every analytics event to FILE, one JSON object a line
  --print-settings      print the settings store of --data-dir and exit
  --check-config FILE   check a configuration document and exit
  --assets DIR          the assets folder (default: found next to the program)
  --setting KEY=VALUE   override one of the maker's settings
  --help, --version
)";

constexpr const char* kExitStatus = R"(
exit status: 0 after a normal end, 1 when a scene fails to load, 2 for a bad option or
script line, 3 when another running game uses the same data folder (--data-dir)
)";

const char* gName = "skyway";

int Bad(const std::string& why) {
  std::fprintf(stderr, "%s: %s\n(see %s --help)\n", gName, why.c_str(), gName);
  return 2;
}

// The stress scenes and dev fixtures are no part of the game: their components are linked
// into skyway-bench only.
bool IsWorkloadScene(const std::string& nameOrFile) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(nameOrFile);
  if (!fs::exists(p, ec)) p = eng::App::AssetPath(nameOrFile);
  if (!fs::exists(p, ec)) return false;
  fs::path file = fs::weakly_canonical(p, ec);
  for (const char* folder : {"scenes/bench", "scenes/dev"}) {
    fs::path workloads = fs::weakly_canonical(eng::App::AssetPath(folder), ec);
    auto [end, _] = std::mismatch(workloads.begin(), workloads.end(), file.begin(), file.end());
    if (!workloads.empty() && end == workloads.end()) return true;
  }
  return false;
}

// What the shipped content holds: GameScene's levels and cars (the content tests play each).
constexpr int kLevelCount = 10;
constexpr int kCarCount = 5;
constexpr double kMaxDouble = std::numeric_limits<double>::max();

// Returns -1 when the run goes on, else the exit code.
int ParseArgs(int argc, char** argv, eng::RunOptions& o) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    std::string why;
    // Reads the option's value as a number under rule; the error names the option and the limit.
    auto number = [&](auto& out, const auto& rule) {
      if (!value(v)) {
        why = a + " needs a value";
        return false;
      }
      return eng::ParseNumber(v, out, rule, why);
    };
    if (a == "--help") {
      std::printf(kUsage, gName);
      for (auto& x : app::ExtraOptions()) std::printf("  %-21s %s\n", x.name.c_str(), x.help.c_str());
      std::fputs(kExitStatus, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("%s %s\n", eng::App::kProductName, SKYWAY_VERSION);
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--print-settings") {
      o.printSettings = true;
    } else if (a == "--data-dir" || a == "--config-url" || a == "--scene" || a == "--script" ||
               a == "--log" || a == "--analytics" || a == "--check-config" || a == "--assets") {
      if (!value(v) || v.empty()) return Bad(a + " needs a value");
      if (a == "--data-dir") o.dataDir = v;
      else if (a == "--config-url") o.configUrl = v;
      else if (a == "--scene") o.scene = v;
      else if (a == "--script") o.scriptFile = v;
      else if (a == "--log") o.logFile = v;
      else if (a == "--analytics") o.analyticsFile = v;
      else if (a == "--check-config") o.checkConfigFile = v;
      else o.assetsDir = v;
    } else if (a == "--level") {
      if (!number(o.level, eng::NumberRule<int>{a, 1, kLevelCount})) return Bad(why);
    } else if (a == "--car") {
      if (!number(o.car, eng::NumberRule<int>{a, 1, kCarCount})) return Bad(why);
    } else if (a == "--until") {
      double d = 0;
      if (!number(d, eng::NumberRule<double>{a, 0, kMaxDouble, "seconds"})) return Bad(why);
      o.untilSeconds = d;
    } else if (a == "--ad-latency") {
      if (!number(o.adLatencySeconds, eng::NumberRule<double>{a, 0, kMaxDouble, "seconds"})) return Bad(why);
    } else if (a == "--ad-fill") {
      if (!number(o.adFill, eng::NumberRule<double>{a, 0, 1})) return Bad(why);
    } else if (a == "--seed") {
      if (!number(o.seed, eng::NumberRule<uint64_t>{a, 0})) return Bad(why);
    } else if (a == "--setting") {
      size_t eq;
      if (!value(v) || (eq = v.find('=')) == std::string::npos || eq == 0)
        return Bad("--setting needs KEY=VALUE");
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      bool known = false;
      for (auto& x : app::ExtraOptions()) {
        if (x.name != a) continue;
        known = true;
        if (x.takesValue && !value(v)) return Bad(a + " needs a value");
        if (!x.apply(x.takesValue ? v : "", o)) return Bad("bad value for " + a + " '" + v + "': " + x.help);
      }
      if (!known) return Bad("unknown option '" + a + "'");
    }
  }
  if ((o.level > 0) != (o.car > 0) && o.scene.empty()) {
    // One of the pair alone still starts the level; the other defaults to 1.
    if (o.level == 0) o.level = 1;
    if (o.car == 0) o.car = 1;
  }
  return -1;
}

}  // namespace

int app::RunnerMain(int argc, char** argv, const Runner& runner) {
  gName = runner.name;
  eng::RunOptions& options = eng::RunOptions::Current();
  if (int code = ParseArgs(argc, argv, options); code >= 0) return code;
  // The window, GL, fonts and sound live in the desktop program, so that headless runs
  // never load them; a windowed run becomes that program before anything else happens.
  const bool windowed = !options.headless && !options.printSettings && options.checkConfigFile.empty();
  if (windowed && !runner.window) app::ExecDesktop(argv, runner.desktopProgram);
  // The window opens alongside the wiring and the scene load below, and closes unseen when
  // the run ends before its first frame.
  struct StartedWindow {
    void (*drop)();
    ~StartedWindow() {
      if (drop) drop();
    }
  } started{windowed ? runner.dropWindow : nullptr};
  if (windowed && runner.startWindow) runner.startWindow();

  if (!options.logFile.empty() && !eng::Log::OpenFile(options.logFile))
    return Bad("cannot write the log file " + options.logFile);
  eng::Random::Seed(options.seed);
  if (!options.dataDir.empty()) eng::App::SetDataDir(options.dataDir);
  if (!options.assetsDir.empty()) eng::App::SetAssetsDir(options.assetsDir);
  eng::App::LoadSettingsFile(eng::App::AssetPath("config/settings.json"));
  for (auto& [k, v] : options.settings) eng::App::SetSetting(k, v);

  eng::Engine engine;
  std::string error;
  if (!engine.Scenes().LoadBuildList(eng::App::AssetPath("scenes/build.json"), &error)) {
    eng::Log::Error(error);
    return 1;
  }

  eng::RunScript script;
  if (!options.scriptFile.empty() && !script.Load(options.scriptFile, error)) {
    std::fprintf(stderr, "%s: script %s: %s\n", gName, options.scriptFile.c_str(), error.c_str());
    return 2;
  }

  // The order matters: a simulation and a configuration check end the run before the
  // services open (and lock) the data folder, and the simulated player replaces the
  // download service that the services step installs.
  if (auto code = app::WireSimulation(engine, options)) return *code;
  if (auto code = app::WireConfig(engine, options)) return *code;
  if (auto code = app::WireServices(engine, options)) return *code;
  if (auto code = app::WireSimulatedPlayer(engine, options)) return *code;
  if (auto code = app::WirePhysics(engine, options)) return *code;
  if (auto code = app::WireGame(engine, options)) return *code;

  std::string first = options.scene;
  if (first.empty() && options.level > 0) first = "GameScene";
  if (first.empty()) {
    if (engine.Scenes().BuildCount() == 0) {
      eng::Log::Error("the build list names no scene");
      return 1;
    }
    first = engine.Scenes().BuildName(0);
  }
  if (!runner.runsWorkloads && IsWorkloadScene(first)) {
    eng::Log::Error(first + " is a workload scene, not part of the game: run it with skyway-bench "
                    "(build/bin/skyway-bench), which takes the same options");
    return 1;
  }
  if (!engine.Scenes().LoadNow(first, &error)) {
    eng::Log::Error("scene load failed: " + error);
    return 1;
  }

  auto beforeFrame = [&] { script.RunDue(engine.GetTime().UnscaledTime()); };
  bool ranWindow = false;
  if (!options.headless && runner.window) {
    ranWindow = runner.window(engine, options, beforeFrame);
    if (!ranWindow) eng::Log::Warning("no window could be opened; running headless");
  } else if (!options.headless) {
    eng::Log::Warning("this build has no window; running headless");
  }
  if (!ranWindow) {
    double until = options.untilSeconds.value_or(1e18);
    engine.RunVirtual(until, beforeFrame);
  }
  eng::Log::Info("run ended");
  return engine.Scenes().FailedLoads() > 0 ? 1 : 0;
}
