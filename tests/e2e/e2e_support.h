#pragma once
// Runs the real runner as a user would, and reads what it leaves behind.

#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

/// Runs build/bin/skyway with these arguments (no shell), in the repository folder.
RunResult RunSkyway(const std::vector<std::string>& args);
/// The same with build/bin/skyway-bench, the runner that also carries the workload scenes
/// (assets/scenes/bench, assets/scenes/dev).
RunResult RunBench(const std::vector<std::string>& args);
/// Runs any program with these arguments (no shell); output is stdout and stderr together.
RunResult RunProgram(const std::string& bin, const std::vector<std::string>& args);
/// Starts build/bin/skyway in the background, its output going to outputFile; returns
/// the process id.
int StartSkyway(const std::vector<std::string>& args, const std::string& outputFile);
/// Waits up to timeoutSeconds for a started run to end and kills it after that; returns
/// its exit status as RunResult::exitCode counts it.
int WaitSkyway(int pid, double timeoutSeconds);
/// Polls until ready() holds, up to timeoutSeconds; returns whether it did.
bool WaitFor(const std::function<bool()>& ready, double timeoutSeconds);
std::string ReadFile(const std::string& path);
using ::TempDir;

}  // namespace e2e
