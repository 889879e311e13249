/*
 * Runs the game as child processes, one per configuration and session, and turns what they leave
 * on disk into a table and, on request, an HTML page. RunSimulation resolves the addresses, makes
 * a folder per job and keeps a limited number of children going until the queue is empty. Plan and
 * arguments go in; log, analytics and exit status come out. Results are read after that loop in
 * queue order, so they do not depend on which child finished first.
 */
#include "simulate/simulation.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "remoteconfig/config_url.h"

extern char** environ;

namespace sim {
namespace {

namespace fs = std::filesystem;

struct Job {
  // Index into the addresses, the request's configs and the results, which share one order.
  size_t config = 0;
  int session = 0;
  fs::path dir;
  // Stays -1 when the process could not be started.
  pid_t pid = -1;
  int status = -1;  // waitpid's status once the run ended
};

// A file that cannot be opened reads as empty text, which ReadSession reports as a run that did
// not end.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Fixed(double v, int decimals) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

// Each session's own seed, so a session plays the same whatever else runs beside it.
uint64_t SessionSeed(uint64_t seed, int session) { return seed * 1000003ULL + static_cast<uint64_t>(session); }

// Builds the command line of one child, with its files placed in the job's folder. The time limit
// grows with the plan: 3 plays give 120 + 900 = 1020 seconds.
std::vector<std::string> ChildArgs(const SimulationRequest& r, const std::string& address, const Job& job,
                                   const Plan& plan) {
  // Generous: a level on autopilot takes well under two minutes of game time.
  const double untilSeconds = 120 + 300.0 * static_cast<double>(plan.plays.size());
  std::vector<std::string> a = {r.program,
                                "--headless",
                                "--autopilot",
                                "--data-dir",
                                (job.dir / "data").string(),
                                "--config-url",
                                address,
                                "--seed",
                                std::to_string(SessionSeed(r.seed, job.session)),
                                "--until",
                                Fixed(untilSeconds, 0),
                                "--log",
                                (job.dir / "log.txt").string(),
                                "--analytics",
                                (job.dir / "events.jsonl").string(),
                                "--player",
                                (job.dir / "plan.txt").string()};
  // Without a folder in the request the option is left out, and the child uses its own default.
  if (!r.assetsDir.empty()) a.insert(a.end(), {"--assets", r.assetsDir});
  for (const auto& [network, rate] : r.model.fill) a.insert(a.end(), {"--network-fill", network + "=" + Fixed(rate, 4)});
  for (const auto& [network, s] : r.model.latency)
    a.insert(a.end(), {"--network-latency", network + "=" + Fixed(s, 4)});
  return a;
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& dir) {
  // These pointers refer to the strings in args, which must stay alive and unchanged until the
  // spawn. The list ends with a null pointer, as posix_spawn requires.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The child's own folders: nothing of the maker's profile is read or written.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // The old values are dropped before new ones are added, so no variable appears twice. Other
    // XDG_ variables are dropped without a replacement.
    if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_", 0) == 0) continue;
    env.push_back(v);
  }
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
    env.push_back(std::string(name) + "=" + (dir / "home").string());
  // Filled after env is complete: a later push_back could move the strings and leave these
  // pointers dangling.
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string out = (dir / "output.txt").string();
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order added, so standard error joins the file just opened as standard
  // output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  // The program is taken as a path, with no search through PATH. Failure comes back as a nonzero
  // result, not through errno.
  int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

std::string Label(const std::string& given) {
  std::string name = given;
  // The query goes first, since it may hold a slash of its own: "docs/a.json?from=x/y" becomes
  // "a.json".
  size_t cut = name.find_first_of("?#");
  if (cut != std::string::npos) name = name.substr(0, cut);
  size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string Heading(const SimulationRequest& r) {
  std::ostringstream h;
  h << r.sessions << " simulated sessions per configuration, seed " << r.seed << "; players: "
    << Fixed(r.model.levelsPerSession, 1) << " levels a session, falls " << Fixed(100 * r.model.fallShare, 0)
    << "%, quits at an outcome screen " << Fixed(100 * r.model.quitShare, 0) << "%, rewarded videos "
    << Fixed(100 * r.model.videoShare, 0) << "%; ad fill";
  for (const auto& [n, v] : r.model.fill) h << " " << n << " " << Fixed(100 * v, 0) << "%";
  h << "; latency";
  for (const auto& [n, v] : r.model.latency) h << " " << n << " " << Fixed(v, 1) << " s";
  return h.str();
}

}  // namespace

// Accepts a local path or an address with a scheme. On false, why holds the message and address is
// left as it was.
bool ResolveConfigAddress(const std::string& given, std::string& address, std::string& why) {
  const std::string scheme = config::UrlScheme(given);
  if (scheme.empty()) {
    // The error code keeps the filesystem calls from throwing, so a bad path becomes an ordinary
    // message.
    std::error_code ec;
    fs::path p = fs::absolute(given, ec);
    if (ec || !fs::is_regular_file(p, ec)) {
      why = "cannot read the document " + given;
      return false;
    }
    // A child is always handed an address, so a local document is turned into a file address with
    // "." and ".." steps removed.
    address = config::FileUrl(p.lexically_normal().string());
    return true;
  }
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    why = "a configuration is fetched over http, https or file, not " + scheme;
    return false;
  }
  address = given;
  return true;
}

// Returns 0 when all went well, 1 when a session, the temporary folder or the report failed, and 2
// when a configuration cannot be used.
int RunSimulation(const SimulationRequest& r) {
  std::vector<std::string> addresses;
  for (const std::string& c : r.configs) {
    std::string address, why;
    // All addresses are checked before a folder is made or a child started.
    if (!ResolveConfigAddress(c, address, why)) {
      std::fprintf(stderr, "skyway: --simulate: %s\n", why.c_str());
      return 2;
    }
    addresses.push_back(address);
  }
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path() / "skyway-simulate-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, so the folder's real name can be read from it only
  // afterwards.
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "skyway: --simulate: cannot make a temporary folder\n");
    return 1;
  }
  const fs::path root = pattern;

  std::vector<Job> queue;
  for (size_t c = 0; c < addresses.size(); ++c)
    for (int s = 0; s < r.sessions; ++s) {
      Job job{c, s, root / ("c" + std::to_string(c) + "-s" + std::to_string(s)), -1, -1};
      // Also creates the job's own folder above "home", where the plan and the output file are
      // written.
      fs::create_directories(job.dir / "home", ec);
      queue.push_back(job);
    }
  // hardware_concurrency may return 0 when the count is unknown; at least one job must run or the
  // loop below would never advance.
  const int jobs = r.jobs > 0 ? r.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  // Maps a child's process id to its place in the queue, as children finish in any order.
  std::map<pid_t, size_t> running;
  size_t next = 0;
  int spawnFailures = 0;
  while (next < queue.size() || !running.empty()) {
    while (next < queue.size() && static_cast<int>(running.size()) < jobs) {
      // The queue no longer grows here, so the reference and the stored indexes stay valid.
      Job& job = queue[next];
      // Config B replays the very plans of config A, so the two differ only by the document.
      Plan plan = DrawPlan(r.model, r.seed, job.session);
      // The temporary stream closes at the end of this statement, so the plan is fully written
      // before the child starts.
      std::ofstream(job.dir / "plan.txt")
          << FormatPlan(plan, "session " + std::to_string(job.session + 1) + " of " + std::to_string(r.sessions) +
                                  ", seed " + std::to_string(r.seed));
      job.pid = Spawn(ChildArgs(r, addresses[job.config], job, plan), job.dir);
      if (job.pid < 0) ++spawnFailures;
      else running[job.pid] = next;
      ++next;
    }
    // When the spawns just tried all failed there is no child to wait for; the loop condition
    // decides whether to go on.
    if (running.empty()) continue;
    int status = 0;
    // Waits for whichever child ends first, which frees a slot for the next job.
    pid_t done = waitpid(-1, &status, 0);
    if (done < 0) break;
    if (auto it = running.find(done); it != running.end()) {
      queue[it->second].status = status;
      running.erase(it);
    }
  }

  std::vector<ConfigResult> results(addresses.size());
  for (size_t c = 0; c < addresses.size(); ++c) {
    results[c].label = Label(r.configs[c]);
    results[c].address = addresses[c];
  }
  // Two documents of the same name in different folders would otherwise be indistinguishable in
  // the table.
  if (results.size() == 2 && results[0].label == results[1].label) {
    results[0].label += " (A)";
    results[1].label += " (B)";
  }
  // The queue holds a configuration's sessions in number order, so each lands at its own index in
  // the results. The clean-up at the end relies on this.
  for (const Job& job : queue) {
    SessionRecord s = ReadSession(ReadAll(job.dir / "log.txt"), ReadAll(job.dir / "events.jsonl"));
    // A run that logged its end and then failed (a crash on the way out) is no clean session either.
    if (s.ok && !(WIFEXITED(job.status) && WEXITSTATUS(job.status) == 0)) {
      s.ok = false;
      s.error = WIFSIGNALED(job.status) ? "the run was killed by signal " + std::to_string(WTERMSIG(job.status))
                                        : "the run exited with status " + std::to_string(WEXITSTATUS(job.status));
    }
    if (!s.ok) std::fprintf(stderr, "skyway: --simulate: session %d of %s: %s (kept in %s)\n", job.session + 1,
                            results[job.config].label.c_str(), s.error.c_str(), job.dir.c_str());
    results[job.config].sessions.push_back(std::move(s));
  }
  // A failed start counts against the whole run, alongside the failed sessions found in the
  // figures.
  bool allOk = spawnFailures == 0;
  for (auto& res : results) {
    res.figures = ComputeFigures(res.sessions);
    allOk = allOk && res.figures.failedRuns == 0;
  }
  const std::string heading = Heading(r);
  // The table is printed even when sessions failed; the exit status tells the caller.
  std::fputs(FormatTable(results, heading).c_str(), stdout);
  std::fflush(stdout);
  int status = allOk ? 0 : 1;
  if (!r.reportPath.empty()) {
    std::ofstream page(r.reportPath, std::ios::binary | std::ios::trunc);
    page << FormatHtml(results, heading);
    // Closing flushes the last data, so the test that follows also catches a write that fails at
    // the end.
    page.close();
    if (!page) {
      std::fprintf(stderr, "skyway: --simulate: cannot write the report %s\n", r.reportPath.c_str());
      status = 1;
    }
  }
  // A session that went wrong stays for the maker to read; the rest goes.
  for (size_t i = 0; i < queue.size(); ++i)
    if (results[queue[i].config].sessions[size_t(queue[i].session)].ok) fs::remove_all(queue[i].dir, ec);
  // After a failure the root folder stays, because it holds the sessions that were kept.
  if (allOk) fs::remove_all(root, ec);
  return status;
}

}  // namespace sim
