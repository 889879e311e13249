#pragma once
// Checks a configuration document against its format before the maker publishes it:
// the root, every element and attribute (names are case-sensitive), the value types,
// lists the game reads three entries of, order entries, address schemes, and what the
// reader refuses to expand (document type declarations).

#include <string>
#include <string_view>
#include <vector>

namespace config {

struct Problem {
  int line = 1;  ///< 1-based line of the document where the problem sits
  std::string message;
  bool warning = false;  ///< worth a look, but the game runs with it (an empty image slot)
};

/// Largest document the game's download accepts unless its setting says otherwise.
constexpr size_t kMaxDocumentBytes = 1024 * 1024;

/// Every problem of the document, warnings included, sorted by line; empty when clean.
/// maxBytes is the download's size cap.
std::vector<Problem> CheckDocument(std::string_view text, size_t maxBytes = kMaxDocumentBytes);

}  // namespace config
