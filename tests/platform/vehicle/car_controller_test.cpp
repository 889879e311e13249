/*
 * Checks the car's physics by driving it over plain box floors: settling, accelerating, braking,
 * reversing, steering and jumping. A test builds its floor and car, lets the car settle, then sets
 * throttle and steering through the drive override and steps the engine. An override stays in
 * force until the next one replaces it. Values that come and go during a run, such as the lowest
 * speed or a moment in the air, are gathered frame by frame.
 */
#include "platform/vehicle/car_controller.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace eng {
namespace {

// The box is centred on pos, so y = -0.5 with a height of 1 puts the driving surface at y = 0.
GameObject* Floor(glm::vec3 pos, glm::vec3 size) {
  GameObject* o = GameObject::Create("Track");
  o->transform().SetLocalPosition(pos);
  o->AddComponent<BoxCollider>()->size = size;
  o->GetComponent<BoxCollider>()->Refresh();
  return o;
}

GameObject* Car(glm::vec3 pos) {
  GameObject* car = GameObject::Create("Car");
  car->SetTag("Player");
  car->transform().SetLocalPosition(pos);
  car->AddComponent<CarController>();
  return car;
}

class CarControllerTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(CarControllerTest, DroppedCarSettlesOnItsWheels) {
  Floor({0, -0.5f, 0}, {40, 1, 400});
  GameObject* car = Car({0, 2, 0});
  engine.StepSeconds(3);
  auto* cc = car->GetComponent<CarController>();
  EXPECT_EQ(cc->WheelsOnGround(), 4);
  EXPECT_GT(car->transform().Position().y, 0.5f);
  EXPECT_LT(car->transform().Position().y, 1.2f);
  EXPECT_GT(car->transform().Up().y, 0.99f);
  EXPECT_LT(glm::length(cc->Body()->Velocity()), 0.05f);
}

TEST_F(CarControllerTest, ThrottleDrivesForwardAndBrakeStops) {
  Floor({0, -0.5f, 0}, {40, 1, 800});
  GameObject* car = Car({0, 1, -350});
  auto* cc = car->GetComponent<CarController>();
  engine.StepSeconds(1);
  cc->SetDriveOverride(1, 0);
  engine.StepSeconds(2);
  float speedAfter2 = cc->ForwardSpeed();
  EXPECT_GT(speedAfter2, 8.0f);  // quick response
  engine.StepSeconds(8);
  EXPECT_GT(cc->ForwardSpeed(), 25.0f);
  EXPECT_LE(cc->ForwardSpeed(), cc->maxSpeed + 0.5f);
  EXPECT_NEAR(car->transform().Position().x, 0.0f, 3.0f);  // ~250 m driven
  EXPECT_LT(std::abs(car->transform().Forward().x), 0.03f);
  EXPECT_GT(car->transform().Up().y, 0.98f);
  // Brake to a stop within 4.5 s, then the same pedal reverses.
  cc->SetDriveOverride(-1, 0);
  float slowest = 100;
  // Integer arithmetic gives 270 frames, which is 4.5 s at 60 frames a second.
  for (int i = 0; i < 60 * 45 / 10; ++i) {
    engine.StepFrames(1);
    // The speed passes through zero and goes negative under the same pedal, so the smallest
    // magnitude is kept. A single frame need not land exactly on zero, hence the tolerance below.
    slowest = std::min(slowest, std::abs(cc->ForwardSpeed()));
  }
  EXPECT_LT(slowest, 0.6f);
  engine.StepSeconds(2);
  EXPECT_LT(cc->ForwardSpeed(), -1.0f);
}

TEST_F(CarControllerTest, SteeringTurnsWithoutRolling) {
  Floor({0, -0.5f, 0}, {800, 1, 800});
  GameObject* car = Car({0, 1, 0});
  auto* cc = car->GetComponent<CarController>();
  engine.StepSeconds(1);
  cc->SetDriveOverride(1, 0);
  engine.StepSeconds(3);
  float minUp = 1;
  cc->SetDriveOverride(0.6f, 1);
  for (int i = 0; i < 240; ++i) {
    engine.StepFrames(1);
    // Keeps the worst tilt of the whole turn; a car that leaned over and recovered would pass a
    // check made only at the end.
    minUp = std::min(minUp, car->transform().Up().y);
  }
  EXPECT_GT(car->transform().Position().x, 5.0f);  // turned right (+x)
  EXPECT_GT(minUp, 0.9f);
}

TEST_F(CarControllerTest, JumpsOffARampAndLandsOnItsWheels) {
  Floor({0, -0.5f, 0}, {40, 1, 200});           // run-up
  // The pitch of -12 degrees lifts the far end. Half the length gives 10 * sin(12°), about 2.1 m,
  // so the lip is near y = 3.2 and z = 120. The landing floor starts at z = 160, about 40 m
  // further on.
  GameObject* ramp = Floor({0, 0.9f, 110}, {8, 0.4f, 20});
  ramp->transform().SetLocalEulerAngles({-12, 0, 0});
  Floor({0, -0.5f, 260}, {40, 1, 200});         // landing
  GameObject* car = Car({0, 1, 0});
  auto* cc = car->GetComponent<CarController>();
  engine.StepSeconds(0.5);
  cc->SetDriveOverride(1, 0);
  bool flew = false;
  // Stopping at z = 300 leaves 60 m of landing floor for the two seconds of coasting that follow.
  for (int i = 0; i < 60 * 12 && car->transform().Position().z < 300; ++i) {
    engine.StepFrames(1);
    flew = flew || cc->WheelsOnGround() == 0;
  }
  cc->SetDriveOverride(0, 0);
  engine.StepSeconds(2);
  EXPECT_TRUE(flew);
  EXPECT_GT(car->transform().Position().z, 170.0f);
  EXPECT_GT(car->transform().Up().y, 0.95f);
  EXPECT_EQ(cc->WheelsOnGround(), 4);
}

}  // namespace
}  // namespace eng
