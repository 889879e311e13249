#pragma once
// Runs a step in a forked child that is killed with SIGKILL the moment the step returns:
// nothing is closed, flushed or destroyed, as when the player's machine loses power.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

/// The child's wait status (WIFSIGNALED holds when it was killed as planned); -1 when no
/// child could be started or it ended before the step returned.
inline int RunInKilledChild(const std::function<void()>& step) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(fds[0]);
    step();
    char done = 1;
    if (write(fds[1], &done, 1) != 1) _exit(3);
    for (;;) pause();
  }
  close(fds[1]);
  char got = 0;
  const bool stepped = read(fds[0], &got, 1) == 1;
  close(fds[0]);
  if (stepped) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return stepped ? status : -1;
}
