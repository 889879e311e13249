// Twenty seconds of level 4 (its hammers and the engine) played in a real window on a
// virtual display, recorded through SDL's disk audio driver: no sample clips, and the
// engine's pitch rises as the autopilot picks up speed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

constexpr int kRate = 48000;

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

/// Runs the game windowed under Xvfb with the disk audio driver; returns its exit status.
int RecordRun(const e2e::TempDir& dir, const std::string& raw, const std::vector<std::string>& gameArgs) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("HOME", dir.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", (dir.Path() + "/xdg").c_str(), 1);
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 640x360x24", SKYWAY_BIN};
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string log = dir.File("run.out");
    freopen(log.c_str(), "w", stdout);
    freopen(log.c_str(), "a", stderr);
    execvp("xvfb-run", argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<float> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> s(bytes.size() / sizeof(float));
  std::copy(bytes.begin(), bytes.begin() + long(s.size() * sizeof(float)), reinterpret_cast<char*>(s.data()));
  return s;
}

/// Rising zero crossings a second in each tenth of a second from one time to another, and
/// their median: the engine's buzz sets them, a hammer's thud now and then does not.
float MedianCrossings(const std::vector<float>& s, double fromSeconds, double toSeconds) {
  std::vector<float> rates;
  const size_t window = kRate / 10;
  for (size_t at = size_t(fromSeconds * kRate); at + window <= size_t(toSeconds * kRate) && at + window <= s.size();
       at += window) {
    int n = 0;
    for (size_t i = at + 1; i < at + window; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    rates.push_back(float(n) * 10);
  }
  if (rates.empty()) return 0;
  std::nth_element(rates.begin(), rates.begin() + long(rates.size() / 2), rates.end());
  return rates[rates.size() / 2];
}

TEST(SoundRecording, LevelFourNeverClipsAndTheEngineRisesWithSpeed) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  e2e::TempDir dir;
  const std::string raw = dir.File("level4.raw");
  int status = RecordRun(dir, raw,
                         {"--window-size", "640x360", "--level", "4", "--car", "1", "--autopilot", "--until", "20",
                          "--data-dir", dir.File("data"), "--log", dir.File("run.log")});
  ASSERT_EQ(status, 0) << e2e::ReadFile(dir.File("run.out"));
  std::vector<float> s = ReadSamples(raw);
  ASSERT_GT(s.size(), size_t(15 * kRate)) << "the recording is shorter than the run";

  size_t clipped = std::count_if(s.begin(), s.end(), [](float v) { return !(std::abs(v) < 1.0f); });
  EXPECT_EQ(clipped, 0u);
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.05f) << "the level is heard at all";

  // The car stands for the first moments of the level, then the autopilot cruises.
  const float standing = MedianCrossings(s, 0.0, 0.4), cruising = MedianCrossings(s, 3.0, 14.0);
  EXPECT_GT(standing, 30);
  EXPECT_GT(cruising, standing * 1.3f) << "pitch standing " << standing << " Hz, cruising " << cruising << " Hz";
}

}  // namespace
