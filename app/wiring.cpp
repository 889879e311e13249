/*
 * Collects wiring steps, extra options and the window loop while the program's statics start, and
 * hands them to main later. Each collection is a function-local static built on first use, so
 * files can register in whatever order their statics run. RunWirings then calls the steps by
 * rising order number until one returns an exit code.
 */
#include "wiring.h"

#include <algorithm>
#include <vector>

#include "platform/engine/log.h"

namespace app {
namespace {

struct Entry {
  int order;
  std::string name;
  WiringStep step;
};

std::vector<Entry>& Steps() {
  static std::vector<Entry> steps;
  return steps;
}

WindowLoop& Loop() {
  static WindowLoop loop;
  return loop;
}

}  // namespace

std::vector<ExtraOption>& ExtraOptions() {
  static std::vector<ExtraOption> options;
  return options;
}

bool RegisterWiring(int order, std::string name, WiringStep step) {
  Steps().push_back({order, std::move(name), std::move(step)});
  return true;
}

std::optional<int> RunWirings(eng::Engine& engine, const eng::RunOptions& options) {
  // Sorts a copy, and the stable sort keeps steps with equal numbers in the order they registered.
  auto steps = Steps();
  std::stable_sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& s : steps)
    if (auto code = s.step(engine, options)) return code;
  return std::nullopt;
}

bool RegisterWindowLoop(WindowLoop loop) {
  Loop() = std::move(loop);
  return true;
}

// An empty function means no loop was registered, and callers see that as null.
const WindowLoop* GetWindowLoop() { return Loop() ? &Loop() : nullptr; }

bool RegisterOption(ExtraOption option) {
  ExtraOptions().push_back(std::move(option));
  return true;
}

}  // namespace app
