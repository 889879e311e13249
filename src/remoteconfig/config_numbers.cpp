/*
 * Turns configuration text into an int, a float or a list of floats. Both scalar parsers trim
 * blanks, take one sign off, check the remaining text in full and assign their output only on
 * success. The list parser cuts its text at each "_" and runs the float parser on the pieces.
 */
#include "remoteconfig/config_numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <cstdlib>
#include <string>

namespace config {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits off one leading sign; true when the number is negative.
bool TakeSign(std::string_view& s) {
  if (s.empty()) return false;
  if (s.front() == '+' || s.front() == '-') {
    bool negative = s.front() == '-';
    s.remove_prefix(1);
    return negative;
  }
  return false;
}

// digits [. digits] [e [sign] digits], at least one digit before the exponent.
bool IsDecimalNumber(std::string_view s) {
  size_t i = 0, digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // Lets "5." and ".5" pass but stops "." and "e3", which have no digit before the exponent.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

bool ParseInt32(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  bool negative = TakeSign(s);
  if (s.empty()) return false;
  int64_t value = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
    // The limit is tested after each digit, so value cannot outgrow 64 bits however long the text
    // is. It lies one above the int maximum because 2147483648 must survive until the sign is
    // applied: "-2147483648" converts, "2147483648" fails below.
    if (value > int64_t(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseFloat32(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  bool negative = TakeSign(s);
  // Keeps from strtod the forms it would also take, such as "inf", "nan", "0x10" or a second sign.
  if (!IsDecimalNumber(s)) return false;
  // strtod reads the checked text; the game never changes the C locale, so "." is the point.
  std::string copy(s);
  double value = std::strtod(copy.c_str(), nullptr);
  // "1e999" becomes infinity in strtod, while "1e39" is a finite double beyond the float maximum;
  // both are refused.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(negative ? -value : value);
  return true;
}

bool ParseNumberList(std::string_view text, std::vector<float>& out) {
  std::vector<float> values;
  size_t start = 0;
  while (true) {
    size_t cut = text.find('_', start);
    // For "3_" the last piece is empty, so the whole list fails.
    std::string_view piece = text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
    float v;
    if (!ParseFloat32(piece, v)) return false;
    values.push_back(v);
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  out = std::move(values);
  return true;
}

}  // namespace config
