/*
 * Checks the random delay an obstacle may draw, and that a delayed call by method name arrives on
 * time. DelaySpy stands in for the obstacle and records how often and when it was called.
 */
#include "gameplay/obstacle_delay.h"

#include <set>

#include "gameplay_fixture.h"
#include "platform/engine/registry.h"

namespace {

class DelaySpy : public eng::Component {
 public:
  int calls = 0;
  // Negative until the first call, which no real time is.
  double calledAt = -1;
  void Go() {
    ++calls;
    calledAt = eng::Time::TimeSeconds();
  }
};

}  // namespace

// The scheduler is given the method as the text "Go", so the name has to be registered.
ENG_REGISTER_COMPONENT(DelaySpy, [](eng::ClassBuilder<DelaySpy>& c) { c.Method("Go", &DelaySpy::Go); })

namespace {

using ObstacleDelayTest = GameplayTest;

TEST_F(ObstacleDelayTest, DrawsEveryWholeSecondFromZeroToFour) {
  std::set<float> seen;
  // With five even chances, 500 draws leave practically no risk of missing one.
  for (int i = 0; i < 500; ++i) seen.insert(gameplay::DrawObstacleDelay());
  EXPECT_EQ(seen, (std::set<float>{0, 1, 2, 3, 4}));
}

TEST_F(ObstacleDelayTest, ZeroCallsAtOnceOthersAfterTheirDelay) {
  for (float delay : {0.0f, 1.0f, 4.0f}) {
    auto* spy = Make("Spy")->AddComponent<DelaySpy>();
    double start = eng::Time::TimeSeconds();
    gameplay::ScheduleOrCall(*spy, "Go", delay);
    if (delay == 0.0f) {
      EXPECT_EQ(spy->calls, 1);
      continue;
    }
    EXPECT_EQ(spy->calls, 0);
    engine.StepSeconds(delay + 0.05);
    EXPECT_EQ(spy->calls, 1) << delay;
    // A call runs on a frame, so it may be up to one sixtieth of a second off.
    EXPECT_NEAR(spy->calledAt - start, delay, 1.0 / 60 + 1e-6) << delay;
  }
}

}  // namespace
