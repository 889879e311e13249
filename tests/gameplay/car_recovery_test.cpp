// A stuck or overturned car is put back on the shipped track, and the level-3 kerb no
// longer holds a car that slides along it.

#include "gameplay/car_recovery.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/level_run.h"
#include "gameplay/pre_fail.h"
#include "gameplay/save_point_handler.h"
#include "real_level_fixture.h"

namespace {

class CarRecoveryTest : public RealLevelTest {
 protected:
  CarRecovery* Recovery() const { return Car()->GetComponent<CarRecovery>(); }
  float Along() const { return LevelRun::instance->Track().DistanceAlong(CarPosition()); }
  bool OnTrackAndMoving() const {
    return Controller()->WheelsOnGround() == 4 && Uprightness() > 0.9f && Controller()->ForwardSpeed() > 3.0f;
  }
};

TEST_F(CarRecoveryTest, ACarTurnedOverOnAFlatStretchIsBackOnItsWheelsWithinThreeSeconds) {
  Load("GameScene", 1);
  engine.StepSeconds(1.0);
  const int resets = PreFail::resetCount;
  glm::vec3 p = CarPosition();
  Car()->transform().SetPosition(p + glm::vec3(0, 1.2f, 0));
  Car()->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
  ASSERT_LT(Uprightness(), -0.9f);
  EXPECT_TRUE(StepUntil(3.0, [&] { return Recovery()->PutBackCount() == 1 && Controller()->WheelsOnGround() == 4; }));
  EXPECT_GT(Uprightness(), 0.95f);
  EXPECT_LT(glm::length(CarPosition() - p), 20.0f) << "put back near where it lay";
  EXPECT_EQ(PreFail::resetCount, resets) << "a put-back costs no reset";
  EXPECT_TRUE(log.Contains("car put back on the track (on its roof or side)"));
}

TEST_F(CarRecoveryTest, ACarSlidingAlongTheInnerKerbOfLevelThreeKeepsGoing) {
  // Car 1 steers onto the left kerb before the first left bend and holds it there with
  // full throttle round the whole bend.
  Load("GameScene", 3);
  float slowest = 1e9f;
  for (int f = 0; f < 60 * 6; ++f) {
    float t = f / 60.0f;
    Drive(1.0f, t > 2.0f && t < 3.0f ? -0.3f : 0.0f);
    engine.StepFrames(1);
    if (t > 3.5f) slowest = std::min(slowest, Controller()->ForwardSpeed());
  }
  EXPECT_GT(slowest, 10.0f);
  // Path point 7 (after the start and P0..P5) is where the bend ends.
  EXPECT_GT(Along(), LevelRun::instance->Track().DistanceAt(7)) << "past the bend";
  EXPECT_EQ(Recovery()->PutBackCount(), 0);
}

TEST_F(CarRecoveryTest, ACarDrivenHeadOnIntoTheKerbIsBackOnTheTrackAndMovingWithinFiveSeconds) {
  Load("GameScene", 3);
  int hit = -1;
  for (int f = 0; f < 60 * 20 && hit < 0; ++f) {
    float t = f / 60.0f;
    Drive(1.0f, t > 4.3f && t < 4.9f ? -1.0f : 0.0f);
    engine.StepFrames(1);
    if (t > 5.0f && Controller()->ForwardSpeed() < 1.0f) hit = f;
  }
  ASSERT_GE(hit, 0) << "the car never met the kerb";
  EXPECT_TRUE(StepUntil(5.0, [&] {
    Drive(1.0f, 0.0f);
    return Recovery()->PutBackCount() > 0 && OnTrackAndMoving();
  }));
}

TEST_F(CarRecoveryTest, APutBackAtTheSameSpotStepsFurtherBack) {
  Load("GameScene", 2);
  eng::Autopilot::SetAllEnabled(true);
  engine.StepSeconds(8.0);
  eng::Autopilot::SetAllEnabled(false);
  // With no save point the spots are the path points behind the car.
  SavePointHandler::instance->currentSavePoint.Reset();
  const glm::vec3 trap = CarPosition();
  std::vector<float> spots;
  for (int i = 0; i < 3; ++i) {
    // The car drives back into the same trap each time.
    Car()->transform().SetPosition(trap);
    Recovery()->PutBack("test");
    spots.push_back(Along());
    engine.StepSeconds(1.0);
  }
  EXPECT_LT(spots[0], LevelRun::instance->Track().DistanceAlong(trap));
  EXPECT_LT(spots[1], spots[0] - 1.0f);
  EXPECT_LT(spots[2], spots[1] - 1.0f);
  EXPECT_TRUE(log.Contains("2 step(s) further back"));
}

}  // namespace
