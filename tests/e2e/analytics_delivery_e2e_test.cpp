// Analytics delivered by real runs to the reference collector (tools/collector.py) on
// loopback: every event arrives at least once across failures and a killed run, and a
// collector that is down loses nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "e2e_support.h"
#include "platform/services/sqlite_db.h"

namespace {

using nlohmann::json;

// The reference collector as a child process, stopped by the destructor.
class Collector {
 public:
  Collector(const e2e::TempDir& dir, const std::string& name, std::vector<std::string> extra) {
    std::string portFile = dir.File(name + ".port");
    out_ = dir.File(name + ".jsonl");
    std::vector<std::string> args = {"python3", "tools/collector.py", "--port", "0", "--port-file", portFile,
                                     "--out", out_};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("python3", argv.data());
      _exit(127);
    }
    e2e::WaitFor([&] { return std::filesystem::exists(portFile); }, 30);
    port_ = std::atoi(e2e::ReadFile(portFile).c_str());
  }
  ~Collector() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/batch"; }
  const std::string& Out() const { return out_; }
  bool IsUp() const { return port_ > 0; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string out_;
};

std::vector<json> JsonLines(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(json::parse(l));
  return out;
}

// Events of a run that no run logged: as a killed run of an older version leaves them.
void SeedSpool(const std::string& dataDir, int from, int count) {
  std::filesystem::create_directories(dataDir);
  std::ofstream spool(dataDir + "/analytics.db.spool", std::ios::app);
  for (int i = from; i < from + count; ++i)
    spool << R"({"t":0.000,"kind":"custom","name":"Seeded","values":{"n":)" << i << "}}\n";
}

int64_t Queued(const std::string& dataDir) {
  eng::SqliteDb db;
  if (db.Open(dataDir + "/analytics.db", true) != 0) return -1;
  return std::stoll(db.QueryText("SELECT COUNT(*) FROM analytics_queue"));
}

std::vector<std::string> RunArgs(const std::string& dataDir, const std::string& url, const std::string& copy,
                                 const std::string& until) {
  return {"--headless", "--until", until, "--data-dir", dataDir, "--analytics", copy,
          "--setting", "analyticsCollectorUrl=" + url};
}

TEST(AnalyticsDelivery, TenThousandEventsArriveOnceByIdThroughFailuresAndAKilledRun) {
  e2e::TempDir dir;
  std::string data = dir.File("data");
  Collector flaky(dir, "flaky", {"--fail-share", "0.5", "--seed", "1"});
  ASSERT_TRUE(flaky.IsUp());
  std::vector<std::string> copies;
  auto copy = [&] { return copies.emplace_back(dir.File("run" + std::to_string(copies.size()) + ".jsonl")); };

  SeedSpool(data, 0, 4000);
  auto r = e2e::RunSkyway(RunArgs(data, flaky.Url(), copy(), "400"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("did not take"), std::string::npos) << "the collector failed no request";

  {
    // This collector keeps the first batch and holds its answer back: the run is killed
    // while it waits, so the batch counts as not delivered and goes again.
    Collector slow(dir, "slow", {"--delay", "60"});
    ASSERT_TRUE(slow.IsUp());
    SeedSpool(data, 4000, 3000);
    int pid = e2e::StartSkyway(RunArgs(data, slow.Url(), copy(), "3600"), dir.File("killed.out"));
    bool midBatch = e2e::WaitFor([&] { return !JsonLines(slow.Out()).empty(); }, 60);
    kill(pid, SIGKILL);
    EXPECT_EQ(e2e::WaitSkyway(pid, 30), 128 + SIGKILL);
    ASSERT_TRUE(midBatch) << e2e::ReadFile(dir.File("killed.out"));
  }

  SeedSpool(data, 7000, 3000);
  for (int run = 0; run < 8 && (run == 0 || Queued(data) > 0); ++run) {
    r = e2e::RunSkyway(RunArgs(data, flaky.Url(), copy(), "400"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  EXPECT_EQ(Queued(data), 0);

  // Every event once by id; the seeded ones by number, the runs' own as their copies show.
  std::map<std::string, json> byId;
  size_t received = 0;
  for (const std::string& out : {flaky.Out(), dir.File("slow.jsonl")}) {
    for (auto& e : JsonLines(out)) {
      ++received;
      std::string id = e["id"];
      auto [it, fresh] = byId.emplace(id, e);
      if (!fresh) {
        EXPECT_EQ(it->second, e) << "one id, two events: " << id;
      }
    }
  }
  EXPECT_GT(received, byId.size()) << "the killed run's batch was expected twice";
  std::vector<int> seeded(10000, 0);
  std::multiset<std::string> own, logged;
  std::map<std::string, std::set<int64_t>> seqs;
  for (auto& [id, e] : byId) {
    seqs[id.substr(0, id.find('-'))].insert(e["seq"].get<int64_t>());
    json plain = e;
    plain.erase("id");
    plain.erase("seq");
    if (plain.value("name", json()) == "Seeded") ++seeded.at(plain["values"]["n"].get<size_t>());
    else own.insert(plain.dump());
  }
  for (int n = 0; n < 10000; ++n) ASSERT_EQ(seeded[size_t(n)], 1) << "seeded event " << n;
  for (auto& c : copies)
    for (auto& e : JsonLines(c)) logged.insert(e.dump());
  EXPECT_EQ(own, logged);
  // One install, one sequence without repeats.
  ASSERT_EQ(seqs.size(), 1u);
  EXPECT_EQ(seqs.begin()->second.size(), byId.size());
}

TEST(AnalyticsDelivery, WithTheCollectorDownTheQueueKeepsEveryEventAcrossRuns) {
  e2e::TempDir dir;
  std::string data = dir.File("data");
  // Nothing listens on the discard port of loopback: every attempt is refused at once.
  const std::string url = "http://127.0.0.1:9/batch";
  SeedSpool(data, 0, 700);
  size_t own = 0;
  for (int run = 0; run < 3; ++run) {
    std::string copy = dir.File("run" + std::to_string(run) + ".jsonl");
    auto r = e2e::RunSkyway(RunArgs(data, url, copy, "120"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("analytics: the collector at http://127.0.0.1:9 did not take"), std::string::npos)
        << r.output;
    own += JsonLines(copy).size();
  }
  EXPECT_GT(own, 0u);
  EXPECT_EQ(Queued(data), int64_t(700 + own));
}

TEST(AnalyticsDelivery, ACollectorAddressThatIsNotHttpIsRefusedWithAWarning) {
  e2e::TempDir dir;
  auto r = e2e::RunSkyway({"--headless", "--until", "1", "--data-dir", dir.Path(), "--setting",
                           "analyticsCollectorUrl=file:///tmp/events"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("[warning] analytics: the collector address 'file:///tmp/events' is not an http or "
                          "https address; events stay on this machine"),
            std::string::npos)
      << r.output;
}

}  // namespace
