/*
 * Turns JSON names into the text enums and registers Text's fields under their data names. Each
 * Parse passes its own name table to one shared lookup, which takes a name's position as the
 * enum's value, so the tables must stay in the order the enums are declared.
 */
#include "platform/ui/text.h"

#include <array>
#include <string_view>

namespace eng {
namespace {

// Matches exactly, case included: "middleCenter" sits at index 4 of kAnchors and becomes
// TextAnchor::MiddleCenter. On a non-string or an unknown name, out keeps its value and the
// failure message lists the accepted names.
template <class E, size_t N>
bool ParseName(const Json& j, E& out, FieldContext& ctx, const std::array<std::string_view, N>& names) {
  if (j.is_string())
    for (size_t i = 0; i < N; ++i)
      if (j.get<std::string>() == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
  std::string list;
  // The separator goes before every name but the first: "wrap, overflow".
  for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
  return ctx.Fail("expected one of " + list);
}

constexpr std::array<std::string_view, 9> kAnchors = {
    "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
    "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};

}  // namespace

bool FieldTraits<TextAnchor>::Parse(const Json& j, TextAnchor& out, FieldContext& ctx) {
  return ParseName(j, out, ctx, kAnchors);
}
bool FieldTraits<HorizontalOverflow>::Parse(const Json& j, HorizontalOverflow& out, FieldContext& ctx) {
  return ParseName(j, out, ctx, std::array<std::string_view, 2>{"wrap", "overflow"});
}
bool FieldTraits<TextFont>::Parse(const Json& j, TextFont& out, FieldContext& ctx) {
  return ParseName(j, out, ctx, std::array<std::string_view, 2>{"body", "display"});
}
bool FieldTraits<VerticalOverflow>::Parse(const Json& j, VerticalOverflow& out, FieldContext& ctx) {
  return ParseName(j, out, ctx, std::array<std::string_view, 2>{"truncate", "overflow"});
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Text, "Text", [](eng::ClassBuilder<eng::Text>& c) {
  c.Field("text", &eng::Text::text)
      .Field("fontSize", &eng::Text::fontSize)
      .Field("color", &eng::Text::color)
      .Field("alignment", &eng::Text::alignment)
      .Field("horizontalOverflow", &eng::Text::horizontalOverflow)
      .Field("verticalOverflow", &eng::Text::verticalOverflow)
      .Field("bold", &eng::Text::bold)
      .Field("font", &eng::Text::font)
      .Field("outline", &eng::Text::outline)
      .Field("raycastTarget", &eng::Text::raycastTarget);
})
