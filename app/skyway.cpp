// skyway and skyway-desktop: the game, headless and with the window linked in.

#include "runner.h"

int main(int argc, char** argv) { return app::RunnerMain(argc, argv, {"skyway", false, "skyway-desktop"}); }
