#include "e2e_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace e2e {
namespace {
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// In a forked child: stdout and stderr to `out`, stdin from /dev/null, then the program
// (looked up on PATH when the name has no slash). Never returns.
[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& args, int out) {
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  int devnull = open("/dev/null", O_RDONLY);
  dup2(devnull, 0);
  std::vector<std::string> words = args;
  words.insert(words.begin(), program);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  execvp(program.c_str(), argv.data());
  _exit(127);
}
}  // namespace

RunResult RunSkyway(const std::vector<std::string>& args) { return RunProgram(SKYWAY_BIN, args); }

RunResult RunBench(const std::vector<std::string>& args) { return RunProgram(SKYWAY_BENCH_BIN, args); }

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
  RunResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    ExecChild(program, args, pipeFds[1]);
  }
  close(pipeFds[1]);
  char buf[65536];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) result.output.append(buf, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = ExitCodeOf(status);
  return result;
}

int StartSkyway(const std::vector<std::string>& args, const std::string& outputFile) {
  pid_t pid = fork();
  if (pid == 0) ExecChild(SKYWAY_BIN, args, open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
  return pid;
}

int WaitSkyway(int pid, double timeoutSeconds) {
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutSeconds);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return ExitCodeOf(status);
}

bool WaitFor(const std::function<bool()>& ready, double timeoutSeconds) {
  // Another process's progress is only seen by looking again; the limit only bounds a
  // failing test, no result depends on how long it took.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace e2e
