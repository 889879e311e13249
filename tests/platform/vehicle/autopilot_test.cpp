/*
 * Runs a car through a whole level on autopilot: an idle check, the drive onto the moving
 * platform, the ride, a right turn and a stop at the last point. The waypoints are children of one
 * path object, created in driving order, and a static switch turns the autopilot on. The engine is
 * stepped one frame at a time so the passing Riding state can be caught before the run ends.
 */
#include "platform/vehicle/autopilot.h"

#include <gtest/gtest.h>

#include "ride_fixture.h"
#include "platform/engine/engine.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/waypoint_path.h"

namespace eng {
namespace {

// With neither a speed nor a ride, the point stays a bare transform without a Waypoint, so the
// path holds both kinds.
GameObject* Point(Transform& path, glm::vec3 pos, float speed = 0, bool ride = false) {
  GameObject* p = GameObject::Create("Point", &path);
  p->transform().SetLocalPosition(pos);
  if (speed > 0 || ride) {
    auto* w = p->AddComponent<Waypoint>();
    w->speed = speed;
    w->waitForRide = ride;
  }
  return p;
}

class AutopilotTest : public ::testing::Test {
 protected:
  // The switch is static and outlives the engine. TearDown also runs after a failed ASSERT, so the
  // next test starts with it off.
  void TearDown() override { Autopilot::SetAllEnabled(false); }
  Engine engine;
};

TEST_F(AutopilotTest, DrivesThePathWaitsForTheRideAndTurnsToTheEnd) {
  RideLevel level = BuildRideLevel();
  // Covers x 5 to 65 and z 83 to 93, so it joins the End floor's right edge at x = 5.
  Solid("Turn", {35, -0.5f, 88}, {60, 1, 10});
  GameObject* path = GameObject::Create("Waypoints");
  path->AddComponent<WaypointPath>();
  Point(path->transform(), {0, 0, -5}, 6);
  Point(path->transform(), {0, 0, 5}, 0, true);
  Point(path->transform(), {0, 0, 62});
  Point(path->transform(), {0, 0, 82}, 8);
  Point(path->transform(), {10, 0, 88}, 8);
  Point(path->transform(), {30, 0, 88});
  Point(path->transform(), {50, 0, 88});

  GameObject* car = GameObject::Create("Car");
  car->SetTag("Player");
  car->transform().SetLocalPosition({0, 1, -15});
  auto* cc = car->AddComponent<CarController>();
  auto* pilot = car->GetComponent<Autopilot>();
  ASSERT_NE(pilot, nullptr);  // every car carries one
  engine.StepSeconds(0.5);
  EXPECT_EQ(pilot->CurrentState(), Autopilot::State::Idle);
  Autopilot::SetAllEnabled(true);

  bool rode = false;
  // 3600 frames, a minute at 60 frames a second, so a stuck car fails the checks below instead of
  // hanging the test.
  for (int i = 0; i < 60 * 60 && pilot->CurrentState() != Autopilot::State::Finished; ++i) {
    engine.StepFrames(1);
    rode = rode || pilot->CurrentState() == Autopilot::State::Riding;
  }
  EXPECT_TRUE(rode);
  EXPECT_EQ(level.spy->pickups, 1);
  EXPECT_EQ(pilot->CurrentState(), Autopilot::State::Finished);
  glm::vec3 end = car->transform().Position();
  EXPECT_GT(end.x, 40.0f);
  EXPECT_NEAR(end.z, 88, 4);
  EXPECT_GT(end.y, 0.3f);  // still on the track
  EXPECT_GT(car->transform().Up().y, 0.95f);
  engine.StepSeconds(3);
  EXPECT_LT(std::abs(cc->ForwardSpeed()), 0.5f);  // stops at the end
  EXPECT_LT(car->transform().Position().x, 62.0f);

  Autopilot::SetAllEnabled(false);
  engine.StepFrames(2);
  EXPECT_FALSE(cc->HasDriveOverride());
}

}  // namespace
}  // namespace eng
