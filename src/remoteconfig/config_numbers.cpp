/*
 * Converts number texts by stripping blanks and one leading plus, then leaving the rest to
 * eng::ParseNumber. The list conversion cuts at underscores and puts each piece through the float
 * conversion.
 */
#include "remoteconfig/config_numbers.h"

#include "platform/engine/parse_number.h"

namespace config {
namespace {

// The range from tab to carriage return covers codes 9 to 13, line feed included, whatever the
// locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The platform parsers' extra leniency over eng::ParseNumber: blanks around the number
// and one leading '+'. What remains must be a plain decimal number ("+-1" is not).
bool Unwrap(std::string_view text, std::string_view& number) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return false;
  }
  number = s;
  return true;
}

}  // namespace

bool ParseInt32(std::string_view text, int& out) {
  std::string_view s;
  return Unwrap(text, s) && eng::ParseNumber(s, out);
}

bool ParseFloat32(std::string_view text, float& out) {
  std::string_view s;
  return Unwrap(text, s) && eng::ParseNumber(s, out);
}

bool ParseNumberList(std::string_view text, std::vector<float>& out) {
  std::vector<float> values;
  size_t start = 0;
  // The loop ends after the piece with no underscore behind it, so "2_5_" yields "2", "5" and an
  // empty last piece, which fails the whole list. An empty text is a single empty piece and fails
  // too.
  while (true) {
    size_t cut = text.find('_', start);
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
