#pragma once
// The window's option flags, known to both programs behind the `skyway` command line: the
// headless one accepts them (and ignores them) so that a command line means the same to
// both, and hands a windowed run to the desktop program with the same arguments.

#include <chrono>

namespace app {

struct WindowOptions {
  int widthPx = 1280;
  int heightPx = 720;
  bool vsync = true;
  bool showStats = false;  ///< the F3 overlay from the start
  int maxFps = -1;         ///< frames per second at most; -1 the display's rate, 0 no cap
  int maxFrames = 0;       ///< end the run after drawing this many frames; 0 no limit
};

WindowOptions& Window();

/// When this run was launched: the moment the first of the two programs started.
std::chrono::steady_clock::time_point LaunchTime();

/// Replaces this process with the desktop program `program` next to this one, same
/// arguments. Returns only when that program cannot be started.
void ExecDesktop(char** argv, const char* program);

}  // namespace app
