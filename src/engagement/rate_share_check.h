#pragma once
// The level test of the rate and share check after a completed level.

#include <vector>

/// Whether level equals one of the first three entries of levels (exact float equality).
/// A shorter list takes part with the entries it has; an empty one matches nothing.
bool IsPromptLevel(const std::vector<float>& levels, int level);
