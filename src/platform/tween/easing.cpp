/*
 * Maps progress to an eased value by closed formulas and converts between curves and their names.
 * Evaluate clamps its input and switches on the curve; many in-out forms are built from an
 * in-curve through InOut. ParseEase and EaseName share one name table indexed by the enum value,
 * and the scene-file parser goes through ParseEase.
 */
#include "platform/tween/easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;           // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
// One sine wave per 3 units of t * 10, so the elastic curves swing with a period of 0.3 in t. The
// in-out constant below takes 4.5 units of t * 20, a period of 0.225.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas, each shifted to its own centre and raised so that neighbours meet at 1. At t =
// 1/2.75 the first gives 7.5625 * t * t = 1; the second starts there with t = -0.5/2.75 and gives
// 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an in-curve: the first half eases in, the second mirrors it.
template <class F>
float InOut(F in, float t) {
  // The halves meet at 0.5 as long as in(1) is 1. With a square, t = 0.25 gives 0.25 / 2 = 0.125
  // and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// Must stay in the order of the Ease enum. The size comes from kCount, so a forgotten name does
// not stop the build: later names shift and the last entry is empty.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::kCount)> kNames = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
    "spring", "punch"};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Holds progress at the ends when a frame runs past them. The result may still leave 0..1, as
  // the back and elastic curves do.
  t = std::clamp(t, 0.0f, 1.0f);
  auto power = [](int n) { return [n](float x) { return Pow(x, n); }; };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return Pow(t, 2);
    case Ease::OutQuad: return 1 - Pow(1 - t, 2);
    case Ease::InOutQuad: return InOut(power(2), t);
    case Ease::InCubic: return Pow(t, 3);
    case Ease::OutCubic: return 1 - Pow(1 - t, 3);
    case Ease::InOutCubic: return InOut(power(3), t);
    case Ease::InQuart: return Pow(t, 4);
    case Ease::OutQuart: return 1 - Pow(1 - t, 4);
    case Ease::InOutQuart: return InOut(power(4), t);
    case Ease::InQuint: return Pow(t, 5);
    case Ease::OutQuint: return 1 - Pow(1 - t, 5);
    case Ease::InOutQuint: return InOut(power(5), t);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // The exponential curves are exact at the ends, where the formula only comes close.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    // Only t = 1 needs the special case: at 0 the formula gives 1 - 2^0 = 0, but at 1 it would
    // stop at 1 - 2^-10, about 0.999.
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - Pow(t - 1, 2));
    case Ease::InOutCirc: return InOut([](float x) { return 1 - std::sqrt(1 - x * x); }, t);
    // Negative while t is below kBack / (kBack + 1), about 0.63: the value backs away first, then
    // runs to 1.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
    case Ease::InOutBack:
      return InOut([](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); }, t);
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut([](float x) { return 1 - OutBounce(1 - x); }, t);
    // Needs the clamp above: a negative 1 - t under the fractional power 2.2 would give NaN.
    case Ease::Spring:
      // The usual game-tween spring: a sine whose frequency rises, damped by (1-t)^2.2,
      // on a ramp that overshoots by up to 120% early and settles exactly on 1.
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
             (1 + 1.2f * (1 - t));
    case Ease::Punch:
      // A sine of period 0.3 decaying by 2^(-10t): swells, springs back past the start
      // and settles on it.
      if (t == 0 || t == 1) return 0;
      // At t = 0.075, a quarter period, the sine is 1 and the decay 2^-0.75, so the value is about
      // 0.59.
      return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / 0.3f);
    case Ease::kCount: break;
  }
  // Reached by kCount or a value outside the enum, which act as linear; EaseName names them the
  // same way.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  size_t i = static_cast<size_t>(ease);
  return i < kNames.size() ? kNames[i] : "linear";
}

bool FieldTraits<Ease>::Parse(const Json& j, Ease& out, FieldContext& ctx) {
  if (!j.is_string()) return ctx.Fail("expected an easing name");
  auto e = ParseEase(j.get<std::string>());
  if (!e) return ctx.Fail("unknown easing '" + j.get<std::string>() + "'");
  // Written only once the name is found, so a failed parse leaves the caller's value as it was.
  out = *e;
  return true;
}

}  // namespace eng
