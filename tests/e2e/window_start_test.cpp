// A windowed run opens its window on a thread of its own while the run is wired and its
// first scene loads; a run that ends before its first frame must close that window cleanly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

bool HaveXvfbRun() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (std::filesystem::exists(std::string(dir) + "/xvfb-run")) return true;
  return false;
}

e2e::RunResult RunWindowed(const std::vector<std::string>& args) {
  // D-Bus and the X libraries SDL unloads at exit leave allocations behind that the leak
  // check of a sanitizer build would fail the run for, as the other windowed children do.
  std::vector<std::string> all = {"SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1", "LSAN_OPTIONS=detect_leaks=0"};
  // A server number of its own, away from the ones that `xvfb-run -a` hands out from 99 up:
  // two of those started at the same moment can pick the same number, and a run that then
  // cannot reach its display gets SDL's offscreen driver, not X11.
  std::string server = std::to_string(400 + getpid() % 500);
  all.insert(all.end(), {"xvfb-run", "-n", server, "-s", "-screen 0 1280x720x24", SKYWAY_BIN, "--window-size",
                         "320x240"});
  all.insert(all.end(), args.begin(), args.end());
  return e2e::RunProgram("env", all);
}

TEST(WindowStart, RunsEndingBeforeTheirFirstFrameCloseTheStartedWindow) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  e2e::TempDir home;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } cases[] = {
      {"a script that cannot be read", {"--script", home.File("none.txt")}, 2, "none.txt"},
      {"a scene that is not in the build", {"--scene", "NoSuchScene"}, 1, "NoSuchScene"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--until", "0", "--data-dir", home.File("d")});
    e2e::RunResult r = RunWindowed(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << ": " << r.output;
    EXPECT_EQ(r.output.find("first frame presented"), std::string::npos) << c.what << ": " << r.output;
  }
  // And the same command line with nothing wrong draws its frame in the window.
  e2e::RunResult ok = RunWindowed({"--scene", "MenuScene", "--until", "0", "--data-dir", home.File("d")});
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_NE(ok.output.find("first frame presented"), std::string::npos) << ok.output;
}

}  // namespace
