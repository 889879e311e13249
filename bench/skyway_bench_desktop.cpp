// skyway-bench-desktop: skyway-bench with the desktop window.

#include "desktop/desktop_window.h"
#include "runner.h"

// The window functions are what differs here: skyway-bench passes nullptr for the first and omits
// the other two.
int main(int argc, char** argv) {
  return app::RunnerMain(argc, argv,
                         {"skyway-bench", true, "skyway-bench-desktop", &app::desktop::RunDesktopWindow,
                          &app::desktop::StartDesktopWindow, &app::desktop::DropDesktopWindow});
}
