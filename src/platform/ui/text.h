#pragma once
// A UI text: the string, its size and colour, where it sits in the rectangle and what
// happens to what does not fit. Laying out glyphs is the renderer's work.

#include <cstdint>
#include <string>

#include "platform/engine/registry.h"
#include "platform/ui/graphic.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };
/// Body: DejaVu Sans for running text; Display: the condensed title face for titles and labels.
enum class TextFont : uint8_t { Body, Display };

class Text : public Graphic {
 public:
  Text() { color = {0.1f, 0.1f, 0.1f, 1}; }
  std::string text;
  float fontSize = 14;  ///< canvas units (pixels at scale 1)
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool bold = false;
  TextFont font = TextFont::Body;
  /// Canvas units of a dark outline round the glyphs, so text reads on any sky (0: none).
  float outline = 0;
};

template <>
struct FieldTraits<TextAnchor> {
  static bool Parse(const Json& j, TextAnchor& out, FieldContext& ctx);
};
template <>
struct FieldTraits<HorizontalOverflow> {
  static bool Parse(const Json& j, HorizontalOverflow& out, FieldContext& ctx);
};
template <>
struct FieldTraits<TextFont> {
  static bool Parse(const Json& j, TextFont& out, FieldContext& ctx);
};
template <>
struct FieldTraits<VerticalOverflow> {
  static bool Parse(const Json& j, VerticalOverflow& out, FieldContext& ctx);
};

}  // namespace eng
