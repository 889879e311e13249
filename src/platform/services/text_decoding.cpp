/*
 * Turns a text body of any charset iconv knows into UTF-8. DetectCharset names the charset from
 * the body's leading bytes, the Content-Type value or the XML declaration; DecodeTextBody then
 * strips the byte order mark and either copies the body or runs Convert. After a conversion the
 * XML declaration is rewritten to name UTF-8, so the text and its label agree.
 */
#include "platform/services/text_decoding.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because std::tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsUtf8Name(std::string_view name) {
  std::string n = Lower(name);
  return n == "utf-8" || n == "utf8";
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The charset parameter of a Content-Type value: `text/xml; charset="ISO-8859-1"`.
std::string CharsetParameter(std::string_view contentType) {
  size_t semicolon = contentType.find(';');
  while (semicolon != std::string_view::npos) {
    std::string_view rest = contentType.substr(semicolon + 1);
    size_t next = rest.find(';');
    std::string_view param = Trim(rest.substr(0, next));
    size_t eq = param.find('=');
    if (eq != std::string_view::npos && Lower(Trim(param.substr(0, eq))) == "charset") {
      std::string_view value = Trim(param.substr(eq + 1));
      // Quotes go only as a pair; the size test keeps a lone quote from counting as both ends.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    // next counts from the start of rest, one past the semicolon. In "a/b; x=1; charset=y" the
    // first semicolon is at 3 and next is 4, so the search moves on to 3 + 1 + 4 = 8.
    semicolon = next == std::string_view::npos ? next : semicolon + 1 + next;
  }
  return "";
}

// The declaration's span [0, end) and its encoding value's span, in an ASCII-compatible body.
struct Declaration {
  bool found = false;
  size_t end = 0;
  size_t valueAt = 0;
  size_t valueLength = 0;
};

// The declaration must start at the first byte and close within about 1 KB, which bounds how far a
// stray "?>" is believed. found with valueLength 0 means a declaration that names no encoding.
Declaration FindDeclaration(std::string_view text) {
  Declaration d;
  if (text.substr(0, 5) != "<?xml") return d;
  size_t end = text.find("?>");
  if (end == std::string_view::npos || end > 1024) return d;
  d.found = true;
  d.end = end + 2;
  std::string_view decl = text.substr(0, end);
  size_t at = decl.find("encoding");
  while (at != std::string_view::npos) {
    size_t i = at + 8;
    while (i < decl.size() && std::isspace(static_cast<unsigned char>(decl[i]))) ++i;
    if (i < decl.size() && decl[i] == '=') {
      ++i;
      while (i < decl.size() && std::isspace(static_cast<unsigned char>(decl[i]))) ++i;
      if (i < decl.size() && (decl[i] == '"' || decl[i] == '\'')) {
        size_t close = decl.find(decl[i], i + 1);
        if (close != std::string_view::npos) {
          d.valueAt = i + 1;
          // In <?xml version="1.0" encoding="UTF-8"?> the opening quote is at 29 and the closing
          // one at 35, so the value starts at 30 and has 35 - 29 - 1 = 5 bytes.
          d.valueLength = close - i - 1;
          return d;
        }
      }
    }
    // This "encoding" had no quoted value after it, so the search goes on behind the word.
    at = decl.find("encoding", at + 8);
  }
  return d;
}

bool Convert(std::string_view in, const std::string& from, std::string& out, std::string& why) {
  iconv_t cd = iconv_open("UTF-8", from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    why = "the text's charset \"" + from + "\" is not known";
    return false;
  }
  out.clear();
  // Only a first guess. 100 euro signs in a one-byte charset need 300 bytes of UTF-8 but get 216,
  // so the loop doubles the buffer to 432 and goes on.
  out.resize(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  size_t written = 0;
  bool ok = true;
  while (srcLeft > 0) {
    // Worked out anew in each pass, because resize can move the buffer. iconv has advanced src and
    // srcLeft, so conversion resumes where it stopped.
    char* dst = out.data() + written;
    size_t dstLeft = out.size() - written;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    written = out.size() - dstLeft;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // iconv stops at the start of the invalid or cut-off sequence, so the bytes consumed so far
    // give its offset, counted from 0.
    why = "the text is not valid " + from + " at byte " + std::to_string(in.size() - srcLeft);
    ok = false;
    break;
  }
  iconv_close(cd);
  out.resize(ok ? written : 0);
  return ok;
}

}  // namespace

// The first source that answers wins: byte order mark, header, position of zero bytes,
// declaration, then UTF-8. bomBytes is nonzero only when a mark decided.
std::string DetectCharset(std::string_view body, std::string_view contentType, size_t& bomBytes) {
  bomBytes = 0;
  struct Mark {
    // A view with an explicit length, since some marks contain zero bytes that would end a C
    // string.
    std::string_view bytes;
    const char* charset;
  };
  // UTF-32LE's mark begins with UTF-16LE's, so the longer marks are tried first.
  static constexpr Mark kMarks[] = {
      {{"\xFF\xFE\x00\x00", 4}, "UTF-32LE"}, {{"\x00\x00\xFE\xFF", 4}, "UTF-32BE"},
      {{"\xEF\xBB\xBF", 3}, "UTF-8"},        {{"\xFF\xFE", 2}, "UTF-16LE"},
      {{"\xFE\xFF", 2}, "UTF-16BE"},
  };
  for (const Mark& m : kMarks)
    if (body.substr(0, m.bytes.size()) == m.bytes) {
      bomBytes = m.bytes.size();
      return m.charset;
    }
  if (std::string fromHeader = CharsetParameter(contentType); !fromHeader.empty()) return fromHeader;
  // Without a mark, a declaration in UTF-16 still shows itself by where its zero bytes sit.
  if (body.substr(0, 4) == std::string_view("<\0?\0", 4)) return "UTF-16LE";
  if (body.substr(0, 4) == std::string_view("\0<\0?", 4)) return "UTF-16BE";
  Declaration d = FindDeclaration(body);
  if (d.found && d.valueLength > 0) {
    std::string named(body.substr(d.valueAt, d.valueLength));
    // A declaration readable byte by byte cannot itself be in a two- or four-byte charset.
    if (Lower(named).rfind("utf-16", 0) != 0 && Lower(named).rfind("utf-32", 0) != 0 &&
        Lower(named).rfind("ucs", 0) != 0)
      return named;
  }
  return "UTF-8";
}

bool DecodeTextBody(std::string_view body, std::string_view contentType, std::string& out, std::string& why) {
  size_t bom = 0;
  std::string charset = DetectCharset(body, contentType, bom);
  body.remove_prefix(bom);
  if (IsUtf8Name(charset)) {
    // Already UTF-8, so the text is copied as it stands, declaration included.
    out.assign(body);
    return true;
  }
  if (!Convert(body, charset, out, why)) return false;
  // A mark written by the server inside the text (as "UTF-16" with its own mark) is dropped too.
  if (out.size() >= 3 && out.compare(0, 3, "\xEF\xBB\xBF") == 0) out.erase(0, 3);
  // Searched in the converted text after the mark is gone, so the offsets fit out. Left as
  // "ISO-8859-1", the label would make an XML parser decode the UTF-8 bytes wrongly.
  Declaration d = FindDeclaration(out);
  if (d.found && d.valueLength > 0) out.replace(d.valueAt, d.valueLength, "UTF-8");
  return true;
}

}  // namespace eng
