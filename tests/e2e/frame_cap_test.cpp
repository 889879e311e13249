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

// Runs the menu in a small window for 1.5 s and returns the frames per second it reports.
double MeasuredFps(const e2e::TempDir& home, const std::vector<std::string>& extra, std::string& log) {
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", SKYWAY_BIN,
                                   "--scene", "MenuScene", "--until", "1.5", "--window-size", "320x240",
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
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  log = e2e::ReadFile(home.File("log.txt"));
  std::smatch m;
  static const std::regex kLine(R"(render: drew (\d+) frames in ([\d.]+) s \(([\d.]+) fps, ([^,]+),)");
  if (!std::regex_search(log, m, kLine)) return -1;
  return std::stod(m[3]);
}

TEST(FrameCap, WindowDrawsAtMostTheDisplayRateUnlessTheCapIsOff) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  e2e::TempDir home;
  std::string log;
  double capped = MeasuredFps(home, {}, log);
  ASSERT_GT(capped, 0) << log;
  EXPECT_LE(capped, 61.0) << log;
  EXPECT_NE(log.find("cap 60 fps"), std::string::npos) << log;

  double uncapped = MeasuredFps(home, {"--max-fps", "0"}, log);
  ASSERT_GT(uncapped, 0) << log;
  EXPECT_NE(log.find("no cap"), std::string::npos) << log;
  EXPECT_GT(uncapped, 61.0) << log;

  double thirty = MeasuredFps(home, {"--max-fps", "30"}, log);
  EXPECT_LE(thirty, 31.0) << log;
  EXPECT_GT(thirty, 20.0) << log;
}

TEST(FrameCap, BadCapIsRefused) {
  for (const char* bad : {"-1", "abc", "1001", ""}) {
    e2e::RunResult r = e2e::RunSkyway({"--headless", "--until", "0", "--max-fps", bad});
    EXPECT_EQ(r.exitCode, 2) << bad << ": " << r.output;
  }
}

}  // namespace
