#pragma once
// Number conversions of the configuration document. They accept what the platform's
// standard parsers accept and nothing more: blanks around the number, one leading sign,
// decimal digits (for floats a decimal point and an exponent too). Values outside the
// type's range do not convert.

#include <string_view>
#include <vector>

namespace config {

/// A whole decimal number that fits a 32-bit signed int.
bool ParseInt32(std::string_view text, int& out);
/// A decimal number that fits a 32-bit float (finite).
bool ParseFloat32(std::string_view text, float& out);
/// Numbers joined by "_": every piece is converted as a float, in order. Fails (and
/// leaves out untouched) when any piece, also an empty one, does not convert.
bool ParseNumberList(std::string_view text, std::vector<float>& out);

}  // namespace config
