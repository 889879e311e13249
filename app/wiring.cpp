/*
 * Joins the simulator's and the window's flags into one list, built on first use and shared
 * afterwards.
 */
#include "wiring.h"

namespace app {

const std::vector<ExtraOption>& ExtraOptions() {
  static const std::vector<ExtraOption> options = [] {
    std::vector<ExtraOption> all = SimulationOptions();
    // WindowOptionFlags returns a temporary vector that lives until the loop ends, so its entries
    // can be moved out.
    for (ExtraOption& o : WindowOptionFlags()) all.push_back(std::move(o));
    return all;
  }();
  return options;
}

}  // namespace app
