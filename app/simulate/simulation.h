#pragma once
// Plays N sessions of each configuration as child runs of the game, each headless on the
// virtual clock in its own throwaway data folder, several at once, and reads what they
// left behind into the figures.

#include <cstdint>
#include <string>
#include <vector>

#include "simulate/player_plan.h"
#include "simulate/report.h"

namespace sim {

struct SimulationRequest {
  int sessions = 0;
  uint64_t seed = 0;
  std::vector<std::string> configs;  ///< one or two documents: addresses or paths
  PlayerModel model;
  int jobs = 0;                      ///< children at once; 0 for the machine's cores
  std::string program;               ///< the game's executable
  std::string assetsDir;
  std::string reportPath;            ///< the HTML page, or "" for none
};

/// Runs the simulation, prints the table and writes the page; the process exit status.
int RunSimulation(const SimulationRequest& request);

/// A document given as a path becomes a file: address; addresses are kept. False with
/// why for a scheme the game does not download.
bool ResolveConfigAddress(const std::string& given, std::string& address, std::string& why);

}  // namespace sim
