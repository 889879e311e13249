/*
 * Turns text into numbers and refuses anything but one complete value that fits the type. The
 * public overloads forward to two templates: Read checks and converts, while ReadInRule adds a
 * caller's limits and builds the error sentence with Wanted and Show. The caller's variable is
 * written only on success, and nothing is remembered between calls.
 */
#include "platform/engine/parse_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace eng {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ['-'] digits ['.' digits] [('e'|'E') ['+'|'-'] digits], with a digit before the exponent.
// from_chars alone would also take "inf", "nan" and "infinity".
bool IsDecimal(std::string_view s) {
  size_t i = 0, digits = 0;
  if (i < s.size() && s[i] == '-') ++i;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "-" and
  // "." do not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent mark must bring digits of its own: "1e5" passes, "1e" and "1e+" do not.
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

template <class T>
bool Read(std::string_view text, T& out) {
  if (text.empty()) return false;
  // Converting into a local leaves the caller's value as it was when the text is refused.
  T v{};
  const char* end = text.data() + text.size();
  if constexpr (std::is_floating_point_v<T>) {
    if (!IsDecimal(text)) return false;
    auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range && p == end) {
      // Too small for T is still a number ("1e-50" as a float is 0), unlike too large:
      // strtold tells the two apart (the text is checked, and the program keeps the C
      // locale, so its decimal point is '.').
      long double wide = std::strtold(std::string(text).c_str(), nullptr);
      // "1e39" read as a float arrives here finite but above the float maximum of about 3.4e38 and
      // is refused. Where long double is no wider than T, an overflow shows up as infinity
      // instead, hence the isfinite test.
      if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<T>::max()) return false;
      v = static_cast<T>(wide);
    } else if (ec != std::errc() || p != end || !std::isfinite(v)) {
      return false;
    }
  } else {
    auto [p, ec] = std::from_chars(text.data(), end, v, 10);
    // Stopping before the end means trailing characters, as in "12px". For unsigned types
    // from_chars takes no minus sign, so "-1" fails as well.
    if (ec != std::errc() || p != end) return false;
  }
  out = v;
  return true;
}

template <class T>
std::string Show(T v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

template <class T>
std::string Wanted(const NumberRule<T>& rule) {
  std::string what = std::is_floating_point_v<T> ? "a number" : "a whole number";
  if (!rule.unit.empty()) what += " of " + std::string(rule.unit);
  // A limit still at its default counts as not set and stays out of the text. For a float, a
  // minimum of 0 with the unit "seconds" gives "a number of seconds >= 0"; for an unsigned type 0
  // is the default, so it goes unmentioned.
  const bool hasMin = rule.min != std::numeric_limits<T>::lowest();
  const bool hasMax = rule.max != std::numeric_limits<T>::max();
  if (hasMin && hasMax) what += " from " + Show(rule.min) + " to " + Show(rule.max);
  else if (hasMin) what += " >= " + Show(rule.min);
  else if (hasMax) what += " <= " + Show(rule.max);
  return what;
}

template <class T>
bool ReadInRule(std::string_view text, T& out, const NumberRule<T>& rule, std::string& error) {
  T v{};
  if (Read(text, v) && v >= rule.min && v <= rule.max) {
    out = v;
    return true;
  }
  error = std::string(rule.name) + " needs " + Wanted(rule) + ", not '" + std::string(text) + "'";
  return false;
}

}  // namespace

bool ParseNumber(std::string_view text, int& out) { return Read(text, out); }
bool ParseNumber(std::string_view text, int64_t& out) { return Read(text, out); }
bool ParseNumber(std::string_view text, uint64_t& out) { return Read(text, out); }
bool ParseNumber(std::string_view text, float& out) { return Read(text, out); }
bool ParseNumber(std::string_view text, double& out) { return Read(text, out); }

bool ParseNumber(std::string_view text, int& out, const NumberRule<int>& rule, std::string& error) {
  return ReadInRule(text, out, rule, error);
}
bool ParseNumber(std::string_view text, int64_t& out, const NumberRule<int64_t>& rule, std::string& error) {
  return ReadInRule(text, out, rule, error);
}
bool ParseNumber(std::string_view text, uint64_t& out, const NumberRule<uint64_t>& rule, std::string& error) {
  return ReadInRule(text, out, rule, error);
}
bool ParseNumber(std::string_view text, float& out, const NumberRule<float>& rule, std::string& error) {
  return ReadInRule(text, out, rule, error);
}
bool ParseNumber(std::string_view text, double& out, const NumberRule<double>& rule, std::string& error) {
  return ReadInRule(text, out, rule, error);
}

bool NarrowToFloat(double value, float& out) {
  // The range test must come before the cast, whose result is undefined for a double beyond
  // float's range. Tiny values pass and may round to 0.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

}  // namespace eng
