#pragma once
// What a configuration document switches on, in one line for the maker: the menu advert,
// the interstitials' order, spacing, delays and first game start, the rate and share
// levels, the internal adverts and the more-games icons.

#include <string>
#include <string_view>

namespace config {

/// The one-line summary of a document that parses as the game reads it; "" when the
/// document lacks what the summary needs (the checker reports why).
std::string SummarizeDocument(std::string_view text);

}  // namespace config
