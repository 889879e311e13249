#pragma once
// Percent-encoding of text placed into a URL.

#include <string>
#include <string_view>

namespace eng {

/// Encodes every byte outside the unreserved set (letters, digits, - _ . ~) and outside
/// `keep` (e.g. "/" for a path) as %XX.
std::string PercentEncode(std::string_view text, std::string_view keep = "");

}  // namespace eng
