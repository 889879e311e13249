// The maker's session simulator on the runner's command line:
//   --simulate N --config-url URL|PATH [--compare URL|PATH] [--seed S] [--report FILE.html]
// with the player model's --sim-* settings and --network-fill / --network-latency; and
// the simulated session's own side, --player PLAN, which a simulation gives each child.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/engine/app.h"
#include "platform/engine/game_object.h"
#include "platform/engine/parse_number.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/services.h"
#include "simulate/player_plan.h"
#include "simulate/simulated_player.h"
#include "simulate/simulation.h"
#include "simulate/steady_download_service.h"
#include "wiring.h"

namespace {

// What the flags have collected by the time the wiring steps run. WireSimulation reads it in the
// parent run and WireSimulatedPlayer in a session. The zero values mean "not given": a --simulate
// or --sim-jobs value has to be at least 1.
struct SimulateOptions {
  int sessions = 0;
  std::string compare;
  std::string report;
  std::string playerPlan;
  int jobs = 0;
  sim::PlayerModel model;
  std::map<std::string, double> fill, latency;  // given on the command line
};

// One record for the whole process; the flag callbacks keep a reference to it, so it has to
// outlive them.
SimulateOptions& Options() {
  static SimulateOptions o;
  return o;
}

// Every run sees its downloads this long after it asks, whatever the machine's load.
constexpr double kSteadyDownloadSeconds = 0.05;

// Bounds are inclusive, and out changes only on success, so a rejected value leaves the default in
// place.
bool Number(const std::string& s, double lo, double hi, double& out) {
  double v = 0;
  if (!eng::ParseNumber(s, v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool WholeNumber(const std::string& s, int lo, int hi, int& out) {
  int v = 0;
  if (!eng::ParseNumber(s, v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

// "Admob=0.8": a network of the simulated ones and its number.
bool NetworkValue(const std::string& v, double hi, std::map<std::string, double>& into) {
  // For "Admob=0.8" the sign is at index 5, giving the network "Admob" and the number 0.8.
  size_t eq = v.find('=');
  if (eq == std::string::npos) return false;
  std::string network = v.substr(0, eq);
  double d;
  // Only these two names are accepted, spelled exactly so; a misspelt network is refused instead
  // of being stored and never matched.
  if ((network != "Admob" && network != "VideoNet") || !Number(v.substr(eq + 1), 0, hi, d)) return false;
  // Repeating the flag for the same network replaces its number, while naming the other network
  // adds a second entry.
  into[network] = d;
  return true;
}

}  // namespace

std::vector<app::ExtraOption> app::SimulationOptions() {
  std::vector<ExtraOption> flags;
  // Wraps callbacks that need only the value and leave RunOptions alone. The stored lambda copies
  // apply, so it stays valid after this function returns; flags is captured by reference only for
  // use during the calls below.
  auto Register = [&](const char* name, bool value, const char* help, std::function<bool(const std::string&)> apply) {
    flags.push_back({name, value, help, [apply](const std::string& v, eng::RunOptions&) { return apply(v); }});
  };
  // Capturing this reference in the callbacks is sound because it names the static record, not a
  // local.
  SimulateOptions& o = Options();
  // A simulation is a headless tool run: it never becomes the windowed program.
  flags.push_back({"--simulate", true, "N: play N sessions of --config-url headless and print their figures",
                       [&o](const std::string& v, eng::RunOptions& run) {
                         run.headless = true;
                         return WholeNumber(v, 1, 100000, o.sessions);
                       }});
  // The simulation's own outputs make a tool run too, so a command line that names them
  // without --simulate is told so without a window being opened first.
  flags.push_back({"--compare", true, "URL|PATH: with --simulate, a second document side by side",
                   [&o](const std::string& v, eng::RunOptions& run) {
                     run.headless = true;
                     // Stores the value first and then tests it, so an empty one is refused.
                     return !(o.compare = v).empty();
                   }});
  flags.push_back({"--report", true, "FILE.html: with --simulate, also write the figures as a page with charts",
                   [&o](const std::string& v, eng::RunOptions& run) {
                     run.headless = true;
                     return !(o.report = v).empty();
                   }});
  // The model's fields are written directly, so a --sim flag that is not given leaves the default
  // from PlayerModel.
  Register("--sim-levels", true, "MEAN: levels a simulated session plays (default 4)",
           [&o](const std::string& v) { return Number(v, 1, 50, o.model.levelsPerSession); });
  Register("--sim-falls", true, "SHARE: of levels in which the car falls (default 0.25)",
           [&o](const std::string& v) { return Number(v, 0, 1, o.model.fallShare); });
  Register("--sim-quits", true, "SHARE: of outcome screens at which the player leaves (default 0.1)",
           [&o](const std::string& v) { return Number(v, 0, 1, o.model.quitShare); });
  Register("--sim-videos", true, "SHARE: of level choices after a watched rewarded video (default 0.3)",
           [&o](const std::string& v) { return Number(v, 0, 1, o.model.videoShare); });
  Register("--sim-jobs", true, "N: simulated sessions run at once (default: the machine's cores)",
           [&o](const std::string& v) { return WholeNumber(v, 1, 1024, o.jobs); });
  Register("--network-fill", true, "NETWORK=RATE: Admob's or VideoNet's own fill, 0..1",
           [&o](const std::string& v) { return NetworkValue(v, 1, o.fill); });
  Register("--network-latency", true, "NETWORK=SECONDS: Admob's or VideoNet's own load time",
           [&o](const std::string& v) { return NetworkValue(v, 3600, o.latency); });
  Register("--player", true, "PLAN: a simulated player follows this plan (what --simulate gives its sessions)",
           [&o](const std::string& v) { return !(o.playerPlan = v).empty(); });
  return flags;
}

namespace {

// Gives an empty string when the link cannot be read. readlink adds no terminator, so the string
// is built from the returned length.
std::string OwnExecutable() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

}  // namespace

app::WireResult app::WireSimulation(eng::Engine&, const eng::RunOptions& run) {
  SimulateOptions& o = Options();
  // Since --simulate accepts nothing below 1, zero sessions means the flag was not given and the
  // run carries on as an ordinary one.
  if (o.sessions == 0) {
    if (!o.compare.empty() || !o.report.empty()) {
      std::fprintf(stderr, "skyway: --compare and --report go with --simulate N\n(see skyway --help)\n");
      return 2;
    }
    return std::nullopt;
  }
  sim::SimulationRequest r;
  r.sessions = o.sessions;
  r.seed = run.seed;
  // The first document is the main one: the given address or path, or the bundled configuration
  // when none was given. A document to compare with comes second.
  r.configs.push_back(run.configUrl.empty() ? eng::App::AssetPath("config/AdsetupXML.xml") : run.configUrl);
  if (!o.compare.empty()) r.configs.push_back(o.compare);
  r.model = o.model;
  // Only the networks named on the command line are overwritten; for the others the model's own
  // entries stand.
  for (auto& [n, v] : o.fill) r.model.fill[n] = v;
  for (auto& [n, v] : o.latency) r.model.latency[n] = v;
  r.jobs = o.jobs;
  // The children are runs of this same executable, found through the running process and not
  // through argv.
  r.program = OwnExecutable();
  r.assetsDir = eng::App::AssetsDir();
  r.reportPath = o.report;
  // The simulation's exit status becomes the wiring result, which ends this run before a game of
  // its own starts.
  return sim::RunSimulation(r);
}

// The simulated session's side: its player, its steady downloads and its networks.
app::WireResult app::WireSimulatedPlayer(eng::Engine&, const eng::RunOptions&) {
  SimulateOptions& o = Options();
  eng::Services& s = eng::Services::Get();
  // Applied before the plan is looked at, so the per-network flags also work in an ordinary run
  // without --player.
  for (auto& [n, v] : o.fill) s.Ads().SetNetworkFillRate(n, v);
  for (auto& [n, v] : o.latency) s.Ads().SetNetworkLatencySeconds(n, v);
  // Without a plan the run keeps the downloads that WireServices installed and gets no simulated
  // player.
  if (o.playerPlan.empty()) return std::nullopt;
  std::ifstream in(o.playerPlan);
  std::stringstream text;
  text << in.rdbuf();
  sim::Plan plan;
  std::string error;
  // The stream's state tells the two failures apart: a file that could not be opened leaves it
  // failed, while an empty file leaves it good and goes to ParsePlan as empty text.
  if (!in || !sim::ParsePlan(text.str(), plan, error)) {
    std::fprintf(stderr, "skyway: --player %s: %s\n", o.playerPlan.c_str(), in ? error.c_str() : "cannot read it");
    return 2;
  }
  // The plan is handed over before the component is created, so it is already in place when the
  // player comes into being.
  sim::SimulatedPlayer::UsePlan(std::move(plan));
  // This step has to follow WireServices, which installs a plain CurlDownloadService; in the other
  // order that one would be installed last.
  s.Install(std::make_unique<sim::SteadyDownloadService>(kSteadyDownloadSeconds));
  eng::GameObject* player = eng::GameObject::Create("SimulatedPlayer");
  player->AddComponent<sim::SimulatedPlayer>();
  // Marked persistent because a session plays across scene loads, and the player has to survive
  // them.
  player->MarkPersistent();
  return std::nullopt;
}

