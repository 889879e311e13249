#pragma once
// The runner's command-line options, parsed once by app/ and read by the layers that
// serve them (services, physics, the ad simulator, the renderer).

#include <optional>
#include <string>
#include <vector>

namespace eng {

/// The runner's exit status when another running game holds the data folder.
constexpr int kExitDataFolderInUse = 3;

struct RunOptions {
  bool headless = false;
  std::string dataDir;
  std::string configUrl;
  std::string scene;
  int level = 0;
  int car = 0;
  bool autopilot = false;
  std::string scriptFile;
  std::optional<double> untilSeconds;
  uint64_t seed = 1;
  bool offline = false;
  double adFill = 1.0;
  double adLatencySeconds = 1.0;
  std::string logFile;
  std::string analyticsFile;
  bool printSettings = false;
  std::string checkConfigFile;
  std::string assetsDir;
  std::vector<std::pair<std::string, std::string>> settings;  // --setting KEY=VALUE

  /// The options of this run (defaults until app/ has parsed the command line).
  static RunOptions& Current();
};

}  // namespace eng
