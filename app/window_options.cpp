/*
 * Turns the window's command-line flags into one shared WindowOptions record and carries the
 * launch time from the headless program to the desktop one. The flag callbacks write to the record
 * that Window() returns, so they have to run before anything reads it. ExecDesktop puts the launch
 * time in the environment just before replacing the process, and LaunchTime in the new process
 * picks it up.
 */
#include "window_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "wiring.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The launch time crosses exec in the environment; the steady clock is the same for
// every process on the machine, so the desktop program can count from the first start.
constexpr const char* kLaunchVar = "SKYWAY_LAUNCH_NS";
// Set during static initialization, before main, so it is the earliest moment this program can
// record for itself; it is the launch time when none was handed over.
const Clock::time_point kStaticStart = Clock::now();

// Falls back to this process's own start when the variable is absent, empty, unreadable, in the
// future or ten seconds old or more. With a start at 100 s, a given 99.8 s is taken, while 85 s is
// ignored.
Clock::time_point ReadLaunch() {
  const char* v = std::getenv(kLaunchVar);
  Clock::time_point t = kStaticStart;
  if (v && *v) {
    int64_t ns = 0;
    bool read = eng::ParseNumber(v, ns);
    Clock::time_point given{std::chrono::nanoseconds(ns)};
    // Only a time shortly before ours: a stale value left in a shell means nothing.
    if (read && given <= kStaticStart && kStaticStart - given < std::chrono::seconds(10)) t = given;
  }
  unsetenv(kLaunchVar);  // not for the programs this one starts
  return t;
}

// Both numbers are checked before either is stored, so a rejected size leaves w and h as they
// were. "800x600" splits at index 3 into 800 and 600.
bool ParseSize(const std::string& v, int& w, int& h) {
  size_t x = v.find_first_of("xX");
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  std::string_view text(v);
  if (!eng::ParseNumber(text.substr(0, x), a) || !eng::ParseNumber(text.substr(x + 1), b)) return false;
  if (a < 160 || b < 120 || a > 16384 || b > 16384) return false;
  w = a;
  h = b;
  return true;
}

// Negative values are refused, so the default of -1, the display's rate, can only be had by
// leaving the flag out.
bool ParseFps(const std::string& v, int& out) {
  int fps = 0;
  if (!eng::ParseNumber(v, fps) || fps < 0 || fps > 1000) return false;
  out = fps;
  return true;
}


}  // namespace

std::vector<ExtraOption> WindowOptionFlags() {
  std::vector<ExtraOption> flags;
  flags.push_back({"--no-vsync", false, "do not wait for the display's refresh (the frame cap still holds)",
                  [](const std::string&, eng::RunOptions&) {
                    Window().vsync = false;
                    return true;
                  }});
  flags.push_back({"--max-fps", true, "N frames per second at most, 0 to 1000 (default the display's rate, 0 = no cap)",
                  [](const std::string& v, eng::RunOptions&) { return ParseFps(v, Window().maxFps); }});
  flags.push_back({"--frames", true, "N frames drawn, then the run ends (benchmarks)",
                  [](const std::string& v, eng::RunOptions&) {
                    int frames = 0;
                    if (!eng::ParseNumber(v, frames) || frames < 1) return false;
                    Window().maxFrames = frames;
                    return true;
                  }});
  flags.push_back({"--window-size", true, "WxH of the window, 160x120 to 16384x16384 (default 1280x720)",
                  [](const std::string& v, eng::RunOptions&) {
                    return ParseSize(v, Window().widthPx, Window().heightPx);
                  }});
  flags.push_back({"--frame-stats", false, "show the frame-time overlay (F3) from the start",
                  [](const std::string&, eng::RunOptions&) {
                    Window().showStats = true;
                    return true;
                  }});
  return flags;
}

WindowOptions& Window() {
  static WindowOptions options;
  return options;
}

Clock::time_point LaunchTime() {
  // The function-local static makes ReadLaunch run once. That matters because ReadLaunch removes
  // the variable, so a second read would find nothing.
  static const Clock::time_point t = ReadLaunch();
  return t;
}

void ExecDesktop(char** argv, const char* program) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable link or an executable neighbour it returns silently; only a failed execv is
  // logged below.
  if (ec) return;
  std::string desktop = (self.parent_path() / program).string();
  if (access(desktop.c_str(), X_OK) != 0) return;
  // LaunchTime has to be called before setenv, as its first call clears the same variable.
  std::string ns = std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      LaunchTime().time_since_epoch()).count());
  setenv(kLaunchVar, ns.c_str(), 1);
  execv(desktop.c_str(), argv);
  // Reached only when execv failed, so the variable is taken back before this process goes on.
  unsetenv(kLaunchVar);
  eng::Log::Warning(std::string("cannot start the desktop program ") + desktop + ": " + std::strerror(errno));
}

}  // namespace app
