#pragma once
// The runner's wiring steps: each app/wire_*.cpp registers one, which picks and installs
// the real implementations of its layer. They run in order after the engine exists.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/macros.h"
#include "platform/engine/run_options.h"

namespace app {

/// Returns an exit code to end the run at once (after --print-settings, or on a failure).
using WiringStep = std::function<std::optional<int>(eng::Engine&, const eng::RunOptions&)>;
/// Runs the frames of a windowed run; returns false when no window could be opened.
using WindowLoop = std::function<bool(eng::Engine&, const eng::RunOptions&,
                                      const std::function<void()>& beforeFrame)>;

bool RegisterWiring(int order, std::string name, WiringStep step);
std::optional<int> RunWirings(eng::Engine& engine, const eng::RunOptions& options);
bool RegisterWindowLoop(WindowLoop loop);
const WindowLoop* GetWindowLoop();

/// Extra option flags that a layer adds: "--name" with a value or not.
struct ExtraOption {
  std::string name;
  bool takesValue;
  std::string help;
  std::function<bool(const std::string& value, eng::RunOptions&)> apply;
};
bool RegisterOption(ExtraOption option);

}  // namespace app

#define APP_REGISTER_WIRING(Order, Name, Step)                                              \
  namespace {                                                                               \
  [[maybe_unused]] const bool ENG_CONCAT(kWiring_, __LINE__) = ::app::RegisterWiring(Order, Name, Step); \
  }
