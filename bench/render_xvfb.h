#pragma once
// Runs a render benchmark program under a private virtual X server with Mesa's software
// renderer (llvmpipe), the machine-independent setting its figures are quoted for.
// SKYWAY_BENCH_USE_DISPLAY=1 measures on the desktop's own display instead.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace render_bench {

inline int Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return 127;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

inline std::filesystem::path Self() { return std::filesystem::read_symlink("/proc/self/exe"); }

/// Call first in main: returns -1 to go on in this process, else the exit code of the
/// same program run again under xvfb-run.
inline int ReexecUnderXvfb(int argc, char** argv) {
  if (std::getenv("SKYWAY_BENCH_INNER")) return -1;
  const char* own = std::getenv("SKYWAY_BENCH_USE_DISPLAY");
  if (own && std::string(own) == "1" && std::getenv("DISPLAY")) return -1;
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", Self().string()};
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Spawn(args, {"SKYWAY_BENCH_INNER=1", "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy"});
}

}  // namespace render_bench
