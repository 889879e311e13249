// Each level drawn in the real window for 600 frames at 1280x720 along the autopilot's
// path, with no frame cap: frames per second, median and 99th-percentile frame time per
// level, and how soon after launch the first frame was on screen. Runs the runner itself
// (under a private virtual X server with Mesa's software renderer), as a player would.
//
// usage: bench_render_levels [--frames N] [--levels A-B]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "render_xvfb.h"

namespace {

struct Figures {
  double fps = 0, p50 = 0, p99 = 0;
  int firstFrameMs = -1;
  long frames = 0;
};

bool ReadFigures(const std::string& log, Figures& f) {
  std::smatch m;
  static const std::regex kDrew(
      R"(render: drew (\d+) frames in [\d.]+ s \(([\d.]+) fps,.*frame time p50 ([\d.]+) ms, p99 ([\d.]+) ms)");
  static const std::regex kFirst(R"(render: first frame presented (\d+) ms after start)");
  if (!std::regex_search(log, m, kDrew)) return false;
  f.frames = std::stol(m[1]);
  f.fps = std::stod(m[2]);
  f.p50 = std::stod(m[3]);
  f.p99 = std::stod(m[4]);
  if (std::regex_search(log, m, kFirst)) f.firstFrameMs = std::stoi(m[1]);
  return true;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (int code = render_bench::ReexecUnderXvfb(argc, argv); code >= 0) return code;
  int frames = 600, first = 1, last = 10;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (a == "--levels" && i + 1 < argc && std::sscanf(argv[++i], "%d-%d", &first, &last) >= 1) {
      if (last < first) last = first;
    } else {
      std::fprintf(stderr, "usage: bench_render_levels [--frames N] [--levels A-B]\n");
      return 2;
    }
  }
  const std::filesystem::path bin = render_bench::Self().parent_path().parent_path() / "bin" / "skyway";
  const std::filesystem::path tmp = std::filesystem::temp_directory_path() /
                                    ("skyway-render-levels-" + std::to_string(getpid()));
  std::filesystem::create_directories(tmp);
  const std::string home = tmp.string();

  double load[3] = {0, 0, 0};
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = load[1] = load[2] = 0;
    std::fclose(f);
  }
  std::printf("levels at 1280x720, %d frames each, no frame cap, autopilot, shader cache warmed by untimed "
              "launches (load average %.2f %.2f %.2f)\n",
              frames, load[0], load[1], load[2]);
  std::printf("%-6s %8s %10s %10s %14s\n", "level", "fps", "p50 ms", "p99 ms", "first frame ms");
  int status = 0;
  for (int level = first; level <= last; ++level) {
    std::string log = (tmp / ("level" + std::to_string(level) + ".log")).string();
    std::string data = (tmp / ("data" + std::to_string(level))).string();
    auto launch = [&](int count, const std::string& logFile) {
      return render_bench::Spawn({bin.string(), "--level", std::to_string(level), "--car", "1", "--autopilot",
                                  "--frames", std::to_string(count), "--max-fps", "0", "--no-vsync",
                                  "--window-size", "1280x720", "--data-dir", data, "--log", logFile},
                                 {"HOME=" + home, "XDG_DATA_HOME=" + home + "/xdg-data",
                                  "XDG_CONFIG_HOME=" + home + "/xdg-config", "XDG_CACHE_HOME=" + home + "/xdg-cache"});
    };
    // The driver keeps the shaders it built in the cache folder, as it does for a player
    // who has launched the game before: untimed launches fill this run's own cache first
    // (the first two of all, and one of each level), so the figures neither depend on what
    // the machine's cache holds nor write to it. A second launch still finds the cache
    // colder than later ones do (some 40 ms), hence the two.
    for (int warm = level == first ? 2 : 1; warm > 0; --warm)
      launch(60, (tmp / ("warm" + std::to_string(level) + ".log")).string());
    int code = launch(frames, log);
    Figures f;
    if (code != 0 || !ReadFigures(Slurp(log), f)) {
      std::printf("%-6d failed (exit %d, log %s)\n", level, code, log.c_str());
      status = 1;
      continue;
    }
    std::printf("%-6d %8.1f %10.2f %10.2f %14d\n", level, f.fps, f.p50, f.p99, f.firstFrameMs);
    std::fflush(stdout);
  }
  if (status == 0) std::filesystem::remove_all(tmp);
  return status;
}
