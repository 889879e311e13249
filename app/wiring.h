#pragma once
// The runner's wiring steps and option flags. RunnerMain calls the steps by name, in the
// order of this list; each picks and installs the real implementations of its layer.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/run_options.h"

namespace app {

/// What a wiring step returns: an exit code to end the run at once (after --print-settings,
/// --check-config, a simulation, or on a failure), or nothing to go on.
using WireResult = std::optional<int>;

/// --simulate: plays the sessions in child runs and ends this one (wire_simulate.cpp).
WireResult WireSimulation(eng::Engine& engine, const eng::RunOptions& options);
/// --check-config and --config-url (wire_config.cpp).
WireResult WireConfig(eng::Engine& engine, const eng::RunOptions& options);
/// The settings store, analytics, notifications, downloads, network and ads (wire_services.cpp).
WireResult WireServices(eng::Engine& engine, const eng::RunOptions& options);
/// --player: the simulated player of a session and its steady downloads (wire_simulate.cpp).
WireResult WireSimulatedPlayer(eng::Engine& engine, const eng::RunOptions& options);
/// --autopilot (wire_physics.cpp).
WireResult WirePhysics(eng::Engine& engine, const eng::RunOptions& options);
/// The button press feedback, --level and --car (wire_game.cpp).
WireResult WireGame(eng::Engine& engine, const eng::RunOptions& options);

/// Runs the frames of a windowed run; returns false when no window could be opened.
using WindowLoop = bool (*)(eng::Engine& engine, const eng::RunOptions& options,
                            const std::function<void()>& beforeFrame);

/// Extra option flags that a part of the runner adds: "--name" with a value or not.
struct ExtraOption {
  std::string name;
  bool takesValue;
  std::string help;
  std::function<bool(const std::string& value, eng::RunOptions&)> apply;
};

/// Every extra flag: the session simulator's, then the window's.
const std::vector<ExtraOption>& ExtraOptions();
std::vector<ExtraOption> SimulationOptions();  ///< wire_simulate.cpp
std::vector<ExtraOption> WindowOptionFlags();  ///< window_options.cpp

}  // namespace app
