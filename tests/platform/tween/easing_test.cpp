/*
 * Checks the easing curves in three ways: by value at fixed points, by name lookup, and through a
 * scene file. A table pairs each curve name with its expected midpoint, and one loop takes every
 * entry from name to enum value, back to the name, and on to evaluation. The last test writes
 * small JSON scenes to the temporary directory and loads them through an engine, so that a
 * component field must be filled from a curve name.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace eng {
namespace {

struct Case {
  const char* name;
  float mid;  // value at t = 0.5
};

// Midpoints worked out by hand from the textbook curves (back: overshoot 1.70158;
// elastic: period 1/3; bounce: 7.5625 / 2.75).
const Case kCases[] = {
    {"linear", 0.5f},
    {"easeInQuad", 0.25f},        {"easeOutQuad", 0.75f},        {"easeInOutQuad", 0.5f},
    {"easeInCubic", 0.125f},      {"easeOutCubic", 0.875f},      {"easeInOutCubic", 0.5f},
    {"easeInQuart", 0.0625f},     {"easeOutQuart", 0.9375f},     {"easeInOutQuart", 0.5f},
    {"easeInQuint", 0.03125f},    {"easeOutQuint", 0.96875f},    {"easeInOutQuint", 0.5f},
    {"easeInSine", 0.2928932f},   {"easeOutSine", 0.7071068f},   {"easeInOutSine", 0.5f},
    {"easeInExpo", 0.03125f},     {"easeOutExpo", 0.96875f},     {"easeInOutExpo", 0.5f},
    {"easeInCirc", 0.1339746f},   {"easeOutCirc", 0.8660254f},   {"easeInOutCirc", 0.5f},
    {"easeInBack", -0.0876975f},  {"easeOutBack", 1.0876975f},   {"easeInOutBack", 0.5f},
    {"easeInElastic", -0.015625f}, {"easeOutElastic", 1.015625f}, {"easeInOutElastic", 0.5f},
    {"easeInBounce", 0.234375f},  {"easeOutBounce", 0.765625f},  {"easeInOutBounce", 0.5f},
    {"spring", 1.0510158f},
    {"punch", -0.0270633f},
};

TEST(Easing, EveryCurveHitsItsEndsAndItsMidpoint) {
  // Ties the table to the enum: a curve added to Ease without an entry here fails at once instead
  // of going untested.
  ASSERT_EQ(std::size(kCases), static_cast<size_t>(Ease::kCount));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto e = ParseEase(c.name);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(EaseName(*e), c.name);
    // Punch is the one curve that ends where it began, so its value at t = 1 is 0 while the others
    // reach 1.
    bool punch = *e == Ease::Punch;
    EXPECT_NEAR(Evaluate(*e, 0), 0, 1e-6);
    EXPECT_NEAR(Evaluate(*e, 1), punch ? 0 : 1, 1e-6);
    EXPECT_NEAR(Evaluate(*e, 0.5f), c.mid, 1e-5);
    // Outside 0..1 the progress is clamped.
    EXPECT_EQ(Evaluate(*e, -1), Evaluate(*e, 0));
    EXPECT_EQ(Evaluate(*e, 2), Evaluate(*e, 1));
  }
}

TEST(Easing, PunchSwellsThenSettlesAndSpringOvershoots) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::Punch, i / 100.0f));
  EXPECT_GT(peak, 0.55f);
  EXPECT_LT(std::fabs(Evaluate(Ease::Punch, 0.95f)), 0.01f);
  float springMax = 0;
  for (int i = 0; i <= 100; ++i) springMax = std::max(springMax, Evaluate(Ease::Spring, i / 100.0f));
  EXPECT_GT(springMax, 1.0f);
}

TEST(Easing, UnknownNamesAreRefused) {
  // Matching is exact: a different case, a partial name or a trailing space must not find a curve.
  for (const char* bad : {"", "EaseOutBack", "easeoutback", "bounce", "easeOutBack "})
    EXPECT_FALSE(ParseEase(bad).has_value()) << bad;
}

class EaseHolder : public Component {
 public:
  Ease ease = Ease::Linear;
};

}  // namespace
}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::EaseHolder, "EaseHolder", [](eng::ClassBuilder<eng::EaseHolder>& c) {
  c.Field("ease", &eng::EaseHolder::ease);
})

namespace eng {
namespace {

TEST(Easing, SceneFieldsNameTheCurveAndAnUnknownNameFailsTheLoad) {
  Engine engine;
  Log::SetStderr(false);
  std::string dir = ::testing::TempDir();
  auto write = [&](const std::string& name, const std::string& ease) {
    std::string path = dir + "/" + name;
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the caller hands the path to the loader.
    std::ofstream(path) << R"({"objects": [{"name": "Pulse", "components": [{"type": "EaseHolder", "ease": ")" << ease
                        << R"("}]}]})";
    return path;
  };
  std::string error;
  ASSERT_TRUE(engine.Scenes().LoadNow(write("good_ease.json", "easeOutBack"), &error)) << error;
  GameObject* o = engine.Scenes().Active()->FindByPath("Pulse");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->GetComponent<EaseHolder>()->ease, Ease::OutBack);

  error.clear();
  EXPECT_FALSE(engine.Scenes().LoadNow(write("bad_ease.json", "easeOutWobble"), &error));
  // The message must quote the bad name, so that whoever edits the scene can find it.
  EXPECT_NE(error.find("easeOutWobble"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
