#pragma once
// Whole files, text or bytes, read into memory in one go, for the loaders of scenes,
// settings, materials and images.

#include <string>

namespace eng {

/// Reads the whole file into out; false only when it cannot be opened. A file that opens
/// but fails part way (a folder, above all) gives what was read before the failure.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace eng
