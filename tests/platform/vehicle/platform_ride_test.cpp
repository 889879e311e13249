// A car picked up by an animated platform, carried, and let go at the end of the ride, the
// way the level code does it: parent and freeze at pick-up, release by an animation event.

#include <gtest/gtest.h>

#include "ride_fixture.h"
#include "platform/engine/engine.h"
#include "platform/vehicle/car_controller.h"

ENG_REGISTER_COMPONENT_AS(eng::RideSpy, "TestRideSpy")
ENG_REGISTER_COMPONENT_AS(eng::RideEnd, "TestRideEnd",
                          [](eng::ClassBuilder<eng::RideEnd>& c) { c.Method("PlatformReached", &eng::RideEnd::PlatformReached); })

namespace eng {
namespace {

TEST(PlatformRideTest, CarRidesThePlatformAndIsLeftWhereTheRideEnds) {
  Engine engine;
  RideLevel level = BuildRideLevel();
  GameObject* platform = level.platform;
  RideSpy* spy = level.spy;
  GameObject* car = GameObject::Create("Car");
  car->SetTag("Player");
  car->transform().SetLocalPosition({0.8f, 1.2f, -10});
  auto* cc = car->AddComponent<CarController>();
  engine.StepSeconds(1);
  cc->SetDriveOverride(0.4f, 0);
  for (int i = 0; i < 600 && spy->pickups == 0; ++i) engine.StepFrames(1);
  ASSERT_EQ(spy->pickups, 1);
  cc->SetDriveOverride(0, 0);

  // Halfway up the ride the car sits on the platform, pulled towards its centre line.
  engine.StepSeconds(2);
  EXPECT_EQ(car->transform().Parent(), &platform->transform());
  glm::vec3 local = car->transform().LocalPosition();
  EXPECT_LT(std::abs(local.x), 0.1f);
  EXPECT_LT(std::abs(local.y), 0.1f);
  EXPECT_GT(car->transform().Position().y, 3.0f);

  engine.StepSeconds(3);
  ASSERT_EQ(platform->GetComponent<RideEnd>()->reached, 1);
  EXPECT_EQ(car->transform().Parent(), nullptr);
  glm::vec3 released = car->transform().Position();
  EXPECT_NEAR(released.z, 50 + local.z, 0.5f);
  engine.StepSeconds(2);
  glm::vec3 settled = car->transform().Position();
  EXPECT_LT(glm::length(settled - released), 1.0f);
  EXPECT_EQ(cc->WheelsOnGround(), 4);
  EXPECT_EQ(spy->pickups, 1);  // the volume stayed off
}

}  // namespace
}  // namespace eng
