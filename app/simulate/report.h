#pragma once
// The simulator's output: the table on standard output and the self-contained HTML page
// (the same table, inline SVG charts of the distributions and one typical session's
// timeline; nothing fetched from the network).

#include <string>
#include <vector>

#include "simulate/figures.h"
#include "simulate/session_record.h"

namespace sim {

struct ConfigResult {
  std::string label;                    ///< the document's name, as the table heads it
  std::string address;                  ///< where the sessions fetched it
  Figures figures;
  std::vector<SessionRecord> sessions;  ///< in session order
};

/// The table as text, a heading line first.
std::string FormatTable(const std::vector<ConfigResult>& results, const std::string& heading);
/// The whole HTML page.
std::string FormatHtml(const std::vector<ConfigResult>& results, const std::string& heading);

}  // namespace sim
