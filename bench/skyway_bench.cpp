// skyway-bench: the runner with the stress scenes and dev fixtures linked in, for the
// benchmarks, the peer comparisons and the tests that need those scenes; headless, a
// windowed run becomes skyway-bench-desktop.

#include "runner.h"

int main(int argc, char** argv) {
  return app::RunnerMain(argc, argv, {"skyway-bench", true, "skyway-bench-desktop", nullptr});
}
