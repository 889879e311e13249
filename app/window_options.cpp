#include "window_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "wiring.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The launch time crosses exec in the environment; the steady clock is the same for
// every process on the machine, so the desktop program can count from the first start.
constexpr const char* kLaunchVar = "SKYWAY_LAUNCH_NS";
const Clock::time_point kStaticStart = Clock::now();

Clock::time_point ReadLaunch() {
  const char* v = std::getenv(kLaunchVar);
  Clock::time_point t = kStaticStart;
  if (v && *v) {
    char* end = nullptr;
    long long ns = std::strtoll(v, &end, 10);
    Clock::time_point given{std::chrono::nanoseconds(ns)};
    // Only a time shortly before ours: a stale value left in a shell means nothing.
    if (end && *end == 0 && given <= kStaticStart && kStaticStart - given < std::chrono::seconds(10)) t = given;
  }
  unsetenv(kLaunchVar);  // not for the programs this one starts
  return t;
}

bool ParseSize(const std::string& v, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  if (std::sscanf(v.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (a < 160 || b < 120 || a > 16384 || b > 16384) return false;
  w = a;
  h = b;
  return true;
}

bool ParseFps(const std::string& v, int& out) {
  if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoi(v);
  return out <= 1000;
}

[[maybe_unused]] const bool kOptions = [] {
  RegisterOption({"--no-vsync", false, "do not wait for the display's refresh (the frame cap still holds)",
                  [](const std::string&, eng::RunOptions&) {
                    Window().vsync = false;
                    return true;
                  }});
  RegisterOption({"--max-fps", true, "N frames per second at most (default the display's rate, 0 = no cap)",
                  [](const std::string& v, eng::RunOptions&) { return ParseFps(v, Window().maxFps); }});
  RegisterOption({"--window-size", true, "WxH of the window (default 1280x720)",
                  [](const std::string& v, eng::RunOptions&) {
                    return ParseSize(v, Window().widthPx, Window().heightPx);
                  }});
  RegisterOption({"--frame-stats", false, "show the frame-time overlay (F3) from the start",
                  [](const std::string&, eng::RunOptions&) {
                    Window().showStats = true;
                    return true;
                  }});
  return true;
}();

}  // namespace

WindowOptions& Window() {
  static WindowOptions options;
  return options;
}

Clock::time_point LaunchTime() {
  static const Clock::time_point t = ReadLaunch();
  return t;
}

void ExecDesktop(char** argv) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  std::string desktop = (self.parent_path() / "skyway-desktop").string();
  if (access(desktop.c_str(), X_OK) != 0) return;
  std::string ns = std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      LaunchTime().time_since_epoch()).count());
  setenv(kLaunchVar, ns.c_str(), 1);
  execv(desktop.c_str(), argv);
  unsetenv(kLaunchVar);
  eng::Log::Warning(std::string("cannot start the desktop program ") + desktop + ": " + std::strerror(errno));
}

}  // namespace app
