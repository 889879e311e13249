// The window caps its frame rate where the display does not pace it: a virtual X server
// ignores vsync, so without the cap the loop would draw hundreds of frames a second.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e_support.h"

extern char** environ;

namespace {

bool HaveXvfbRun() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (std::filesystem::exists(std::string(dir) + "/xvfb-run")) return true;
  return false;
}

struct Measured {
  double fps = -1;
  double p50Ms = -1;  // median frame to frame time
};

// Runs the menu in a small window for 1.5 s and returns what it reports of its frames.
Measured Measure(const e2e::TempDir& home, const std::vector<std::string>& extra, std::string& log) {
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", SKYWAY_BIN,
                                   "--scene", "MenuScene", "--until", "1.5", "--window-size", "160x120",
                                   "--data-dir", home.File("d"), "--log", home.File("log.txt")};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"HOME=" + home.Path(), "XDG_DATA_HOME=" + home.File("data"),
                                  "XDG_CONFIG_HOME=" + home.File("config"), "XDG_RUNTIME_DIR=" + home.Path(),
                                  "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("PATH=", 0) == 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  log = e2e::ReadFile(home.File("log.txt"));
  std::smatch m;
  static const std::regex kLine(R"(render: drew (\d+) frames in ([\d.]+) s \(([\d.]+) fps, .*p50 ([\d.]+) ms)");
  if (!std::regex_search(log, m, kLine)) return {};
  return {std::stod(m[3]), std::stod(m[4])};
}

TEST(FrameCap, WindowDrawsAtMostTheDisplayRateUnlessTheCapIsOff) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  e2e::TempDir home;
  std::string log;
  Measured capped = Measure(home, {}, log);
  ASSERT_GT(capped.fps, 0) << log;
  EXPECT_LE(capped.fps, 61.0) << log;
  EXPECT_GE(capped.p50Ms, 16.0) << log;
  EXPECT_NE(log.find("cap 60 fps"), std::string::npos) << log;

  // Uncapped, a tiny window's frames come as fast as they are drawn: well under a 60 Hz
  // slot even on a busy machine (the median, so one slow moment does not decide it).
  Measured uncapped = Measure(home, {"--max-fps", "0"}, log);
  ASSERT_GT(uncapped.fps, 0) << log;
  EXPECT_NE(log.find("no cap"), std::string::npos) << log;
  EXPECT_LT(uncapped.p50Ms, 15.0) << log;

  Measured thirty = Measure(home, {"--max-fps", "30"}, log);
  ASSERT_GT(thirty.fps, 0) << log;
  EXPECT_LE(thirty.fps, 31.0) << log;
  EXPECT_GE(thirty.p50Ms, 32.0) << log;
}

TEST(FrameCap, BadCapIsRefused) {
  for (const char* bad : {"-1", "abc", "1001", ""}) {
    e2e::RunResult r = e2e::RunSkyway({"--headless", "--until", "0", "--max-fps", bad});
    EXPECT_EQ(r.exitCode, 2) << bad << ": " << r.output;
  }
}

}  // namespace
