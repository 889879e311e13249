#pragma once
// RGBA8 pixels into PNG bytes (libpng): screenshots, and images that tests serve.

#include <cstdint>
#include <string>

namespace eng {

class PngEncoder {
 public:
  /// Encodes widthPx * heightPx RGBA8 pixels, rows from the top unless bottomUp (as GL
  /// reads them back). False with the reason in error.
  static bool Encode(const uint8_t* rgba, int widthPx, int heightPx, bool bottomUp, std::string& out,
                     std::string& error);
};

}  // namespace eng
