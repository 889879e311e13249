#pragma once
// UTF-8 decoding and the escaping that keeps outside text from steering what it is
// written into (one log line per entry, one link per address).

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// Decodes the code point at s[i] and moves i past it. A malformed sequence (a stray
/// continuation byte, an overlong form, a surrogate, a value past U+10FFFF or a cut-off
/// sequence) gives false and moves i past its first byte only.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& codePoint);

/// True for code points that change how the text around them reads without showing
/// themselves: C0, DEL, C1, the line and paragraph separators, the bidirectional marks,
/// embeddings, overrides and isolates, zero-width joiners and the byte-order mark.
bool IsInvisibleControl(char32_t codePoint);

/// The text with C0 controls, DEL, C1 controls, U+2028, U+2029 and malformed UTF-8 written
/// as escapes (\n, \r, \t, \xHH for bytes, \uHHHH for code points), so that it stays on
/// one line and cannot pass for another entry. Other text, backslashes included, is kept.
std::string EscapeControls(std::string_view text);

}  // namespace eng
