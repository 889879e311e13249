#pragma once
// The runner's main, shared by the programs that run it.

#include "wiring.h"

namespace app {

/// Which program is running the runner.
struct Runner {
  const char* name;    ///< "skyway" or "skyway-bench", as messages and --help name it
  bool runsWorkloads;  ///< false: the stress scenes and dev fixtures are refused by name
  /// The program next to this one that a windowed run becomes when this one has no window.
  const char* desktopProgram;
  /// The desktop window's loop; null in the headless programs.
  WindowLoop window;
  /// Starts opening the window as soon as the options are read, so that the GL driver loads
  /// and the renderers build while the run is wired and its first scene loads; `window`
  /// takes it. Null in the headless programs.
  void (*startWindow)() = nullptr;
  /// Closes a started window that `window` never took (a run that ends before its frames).
  void (*dropWindow)() = nullptr;
};

/// Parses the command line, wires the layers, loads the first scene and runs the frames;
/// returns the exit status.
int RunnerMain(int argc, char** argv, const Runner& runner);

}  // namespace app
