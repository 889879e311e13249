/*
 * Starts programs through posix_spawnp and keeps their pids in a function-local static list. Each
 * call first polls that list without blocking, so ended children are collected before a new one is
 * added.
 */
#include "platform/services/spawn_detached.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace eng {
namespace {
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}
}  // namespace

bool SpawnDetached(const std::vector<std::string>& args, std::string& errorText) {
  auto& children = Children();
  std::erase_if(children, [](pid_t p) {
    int status = 0;
    // waitpid gives 0 while the child still runs; a pid or -1 drops the entry.
    return waitpid(p, &status, WNOHANG) != 0;
  });
  if (args.empty()) {
    errorText = "no program";
    return false;
  }
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    errorText = std::strerror(rc);
    return false;
  }
  children.push_back(pid);
  return true;
}

}  // namespace eng
