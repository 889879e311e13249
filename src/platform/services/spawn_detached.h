#pragma once
// Starts a helper program with an argument vector (never a shell) and does not wait for it.
// Children that ended are reaped on later calls, so none lingers for long.

#include <string>
#include <vector>

namespace eng {

/// argv[0] is looked up in PATH. Returns false (errorText set) when it could not start.
bool SpawnDetached(const std::vector<std::string>& argv, std::string& errorText);

}  // namespace eng
