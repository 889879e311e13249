// skyway: the game, headless; a windowed run becomes skyway-desktop.

#include "runner.h"

int main(int argc, char** argv) { return app::RunnerMain(argc, argv, {"skyway", false, "skyway-desktop", nullptr}); }
