#pragma once
// Text downloads arrive in whatever charset the server chose; the game keeps and parses
// UTF-8 only. This turns a body into UTF-8 without a byte-order mark.

#include <string>
#include <string_view>

namespace eng {

/// The charset a body is written in: its byte-order mark, else the charset parameter of
/// contentType (an HTTP Content-Type value, may be empty), else the encoding named by an
/// XML declaration, else "UTF-8". bomBytes receives the length of the mark found (0 if none).
std::string DetectCharset(std::string_view body, std::string_view contentType, size_t& bomBytes);

/// Decodes body to UTF-8 without a byte-order mark. A body converted from another charset
/// gets its XML declaration's encoding rewritten to "UTF-8", so the text reads back as what
/// it now is; a body already in UTF-8 is kept byte for byte (only a mark is removed).
/// Returns false, with why, for a charset that is unknown or bytes that are not valid in it.
bool DecodeTextBody(std::string_view body, std::string_view contentType, std::string& out, std::string& why);

}  // namespace eng
