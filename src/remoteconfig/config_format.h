#pragma once
// The configuration document's format: the root, its elements in the order the reader
// visits them, and each element's attributes with their value types and the reader's
// field each is stored in. The reader and the document checker both walk this one table.

#include <string>
#include <string_view>
#include <vector>

class VorlixXMLReader;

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

/// A step of the reader run at a point of the walk (an advert image's download, say).
using ReaderStep = void (VorlixXMLReader::*)();

struct AttributeSpec {
  std::string_view name;
  ValueType type;
  UrlKind url = UrlKind::None;
  /// A list that the game reads its first three entries of.
  bool needsThreeEntries = false;
  /// A list whose entries select an interstitial source (0, 1 or 2).
  bool isOrder = false;
  // The reader's field for the value: text for Text, WholeNumber and List (whose numbers
  // then go to list once every attribute of the element is read), integer or decimal.
  std::string VorlixXMLReader::*text = nullptr;
  int VorlixXMLReader::*integer = nullptr;
  float VorlixXMLReader::*decimal = nullptr;
  std::vector<float> VorlixXMLReader::*list = nullptr;
  /// Run by the reader right after the value is stored.
  ReaderStep then = nullptr;
};

struct ElementSpec {
  std::string_view name;
  std::vector<AttributeSpec> attributes;
  /// Run by the reader when it finds the element, before its attributes.
  ReaderStep found = nullptr;
};

/// Every element of the document, in the reader's order.
const std::vector<ElementSpec>& Format();
const ElementSpec* FindElement(std::string_view name);

}  // namespace config
