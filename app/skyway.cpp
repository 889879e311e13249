// skyway: the game.

#include "runner.h"

int main(int argc, char** argv) { return app::RunnerMain(argc, argv, {"skyway", false}); }
