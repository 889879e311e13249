#pragma once
// Colours: 8-bit channels as the editor stores them, and float channels for drawing.

#include <cstdint>

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

/// Red, green, blue, alpha, 8 bits each.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
  /// Each channel divided by 255.
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace eng
