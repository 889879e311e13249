/*
 * Turns raw UTF-8 into code points and makes text fit on one line. EscapeControls copies the
 * leading run of printable ASCII, then steps through the rest with DecodeUtf8, which moves the
 * index on success and failure alike, so the loop always ends. IsInvisibleControl is a separate
 * test on a wider set: bidirectional and zero-width marks pass through EscapeControls unchanged.
 */
#include "platform/engine/utf8.h"

#include <cstdio>

namespace eng {

bool DecodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  }
  size_t len;
  char32_t min;
  // C0 and C1 are left out because they could only begin overlong forms. E2 82 AC starts with cp =
  // 2, then becomes 0x82 and finally 0x20AC.
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2, min = 0x80, cp = b0 & 0x1F;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3, min = 0x800, cp = b0 & 0x0F;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4, min = 0x10000, cp = b0 & 0x07;
  else {
    ++i;
    return false;
  }
  if (i + len > s.size()) {
    ++i;
    return false;
  }
  for (size_t k = 1; k < len; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Catches what the lead byte cannot show: E0 80 80 decodes to 0, below its minimum of 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += len;
  return true;
}

bool IsInvisibleControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

std::string EscapeControls(std::string_view text) {
  // Most lines are plain printable ASCII: hand them back untouched.
  size_t first = 0;
  while (first < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[first]);
    if (c < 0x20 || c >= 0x7F) break;
    ++first;
  }
  if (first == text.size()) return std::string(text);

  std::string out(text.substr(0, first));
  out.reserve(text.size() + 16);
  char buf[12];
  for (size_t i = first; i < text.size();) {
    size_t start = i;
    char32_t cp = 0;
    if (!DecodeUtf8(text, i, cp)) {
      // Only the first byte is escaped, since decoding resumes at the next one.
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(text[start]));
      out += buf;
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp < 0x20 || cp == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(cp));
      out += buf;
    } else if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) {
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
      out += buf;
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace eng
