#pragma once
// The one reader of numbers written as text: command-line options, script lines, method
// arguments, window options and the maker's settings. It takes the whole text as a finite
// decimal number and nothing more: an optional '-', digits, for floats a decimal point and
// an exponent; no blanks, no '+', no hex ("0x10"), no "inf" or "nan", nothing that
// overflows the type. The locale plays no part.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace eng {

/// Limits a caller puts on a number, and the words its error uses.
template <class T>
struct NumberRule {
  std::string_view name;  ///< who asks, first in the error: "--until", "line 3: time"
  T min = std::numeric_limits<T>::lowest();
  T max = std::numeric_limits<T>::max();
  std::string_view unit = {};  ///< plural noun after "a number of": "seconds"
};

/// Reads the whole text; false (out untouched) for anything but a finite decimal number
/// that fits T.
bool ParseNumber(std::string_view text, int& out);
bool ParseNumber(std::string_view text, int64_t& out);
bool ParseNumber(std::string_view text, uint64_t& out);
bool ParseNumber(std::string_view text, float& out);
bool ParseNumber(std::string_view text, double& out);

/// The same with the rule's limits (inclusive). On failure error says who asks, what is
/// wanted and what was given: "--level needs a whole number from 1 to 10, not '11'".
bool ParseNumber(std::string_view text, int& out, const NumberRule<int>& rule, std::string& error);
bool ParseNumber(std::string_view text, int64_t& out, const NumberRule<int64_t>& rule, std::string& error);
bool ParseNumber(std::string_view text, uint64_t& out, const NumberRule<uint64_t>& rule, std::string& error);
bool ParseNumber(std::string_view text, float& out, const NumberRule<float>& rule, std::string& error);
bool ParseNumber(std::string_view text, double& out, const NumberRule<double>& rule, std::string& error);

/// A number from a parsed document (JSON) narrowed to a float: false when it is not
/// finite or lies past a float's range, where a plain cast would give infinity.
bool NarrowToFloat(double value, float& out);

}  // namespace eng
