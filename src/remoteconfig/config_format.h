#pragma once
// The configuration document's format: the root, its elements in the order the reader
// visits them, and each element's attributes with their value types. The document checker
// works from this table; the reader visits the same elements in the same order.

#include <string_view>
#include <vector>

namespace config {

constexpr std::string_view kRootName = "VorlixGames";

enum class ValueType {
  Text,         ///< used unchanged
  Integer,      ///< a whole number that fits 32 bits
  Float,        ///< a decimal number
  List,         ///< decimal numbers joined by "_"
  WholeNumber,  ///< stored as text, converted to a whole number by the ad kit
};

/// What a text value addresses, for the scheme check.
enum class UrlKind {
  None,
  Image,  ///< downloaded: http, https or file, or a reference relative to the document
  Page,   ///< opened in the browser or the store app: http, https or market
};

struct AttributeSpec {
  std::string_view name;
  ValueType type;
  UrlKind url = UrlKind::None;
  /// A list that the game reads its first three entries of.
  bool needsThreeEntries = false;
  /// A list whose entries select an interstitial source (0, 1 or 2).
  bool isOrder = false;
};

struct ElementSpec {
  std::string_view name;
  std::vector<AttributeSpec> attributes;
};

/// Every element of the document, in the reader's order.
const std::vector<ElementSpec>& Format();
const ElementSpec* FindElement(std::string_view name);

}  // namespace config
