// skyway-desktop: the game with the desktop window, which skyway becomes for windowed runs.

#include "desktop/desktop_window.h"
#include "runner.h"

int main(int argc, char** argv) {
  return app::RunnerMain(argc, argv,
                         {"skyway", false, "skyway-desktop", &app::desktop::RunDesktopWindow,
                          &app::desktop::StartDesktopWindow, &app::desktop::DropDesktopWindow});
}
