#pragma once
// gzip streams (zlib) for request bodies.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// The bytes as one gzip member.
std::string GzipCompress(std::string_view bytes);
/// Unpacks gzip data; false when it is not gzip, is cut off, or unpacks to more than
/// maxBytes.
bool GzipDecompress(std::string_view gz, std::string& out, size_t maxBytes);

}  // namespace eng
