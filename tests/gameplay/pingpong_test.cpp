/*
 * Samples the scale of a swinging sign at chosen times and compares it with a straight-line swing
 * between 1 and 1.1.
 */
#include "gameplay/pingpong.h"

#include "gameplay_fixture.h"

namespace {

using PingpongTest = GameplayTest;

TEST_F(PingpongTest, SwingsXAndYToOnePointOneAndBackOnceASecondLinearly) {
  eng::GameObject* sign = Make("Sign");
  // z differs from x and y, so a change to it would be noticed.
  sign->transform().SetLocalScale({1.0f, 1.0f, 2.0f});
  sign->AddComponent<Pingpong>();
  engine.StepFrames(1);  // starts
  struct Sample {
    double at;
    float xy;
  };
  double t0 = eng::Time::TimeSeconds();
  for (Sample s : {Sample{0.25, 1.05f}, Sample{0.5, 1.1f}, Sample{0.75, 1.05f}, Sample{1.0, 1.0f},
                   Sample{1.5, 1.1f}, Sample{10.0, 1.0f}}) {
    // Steps only the time still missing, so rounding to frames does not add up.
    engine.StepSeconds(s.at - (eng::Time::TimeSeconds() - t0));
    glm::vec3 scale = sign->transform().LocalScale();
    // The swing covers 0.1 in half a second, about 0.0033 per frame, so 0.004 allows one frame.
    EXPECT_NEAR(scale.x, s.xy, 0.004f) << s.at;
    EXPECT_NEAR(scale.y, s.xy, 0.004f) << s.at;
    EXPECT_FLOAT_EQ(scale.z, 2.0f) << s.at;
  }
}

}  // namespace
