#pragma once
// Easing curves by name, as scene files and scripts name them ("linear", "easeOutBack",
// "easeOutExpo", "spring", "punch", and the in/out/in-out sets of quad ... bounce).

#include <optional>
#include <string_view>

#include "platform/engine/registry.h"

namespace eng {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Spring,  ///< overshoots and settles on 1
  Punch,   ///< damped oscillation that starts and ends at 0, peaking near 0.6
  kCount
};

/// The curve at progress t in 0..1 (clamped); 0 at t = 0 and 1 at t = 1, except Punch,
/// which is 0 at both ends.
float Evaluate(Ease ease, float t);
/// "easeOutBack" -> Ease::OutBack; nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
/// The name ParseEase reads back.
std::string_view EaseName(Ease ease);

/// Scene files name a curve by its text; an unknown name fails the load.
template <>
struct FieldTraits<Ease> {
  static bool Parse(const Json& j, Ease& out, FieldContext& ctx);
};

}  // namespace eng
