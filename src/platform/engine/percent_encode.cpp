/*
 * Escapes text for a URL byte by byte, so a two-byte UTF-8 character such as é becomes %C3%A9.
 */
#include "platform/engine/percent_encode.h"

#include <cctype>

namespace eng {

std::string PercentEncode(std::string_view text, std::string_view keep) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned bytes keep isalnum defined and both hex indices within 0..15.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || keep.find(char(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
