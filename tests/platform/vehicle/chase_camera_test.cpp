/*
 * Checks where the chase camera places itself around a car that the tests drive through its
 * override. The fixture builds a long floor, a car and a camera rig whose Shake child holds the
 * Camera object, and the tests read the pose from the rig at the top. The camera gets its car
 * through SetTarget, and the engine must then be stepped for the rig to move. The view is changed
 * by calls or by a key.
 */
#include "platform/vehicle/chase_camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/car_controller.h"

namespace eng {
namespace {

class ChaseCameraTest : public ::testing::Test {
 protected:
  // The engine is a member, so it is already constructed when these objects are created.
  void SetUp() override {
    GameObject* floor = GameObject::Create("Track");
    floor->transform().SetLocalPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {60, 1, 600};
    floor->GetComponent<BoxCollider>()->Refresh();
    car = GameObject::Create("Car");
    car->transform().SetLocalPosition({0, 1, -250});
    cc = car->AddComponent<CarController>();
    rig = GameObject::Create("CameraRig");
    cam = rig->AddComponent<ChaseCamera>();
    GameObject* shake = GameObject::Create("Shake", &rig->transform());
    GameObject::Create("Camera", &shake->transform());
  }
  Engine engine;
  GameObject *car, *rig;
  CarController* cc;
  ChaseCamera* cam;
};

TEST_F(ChaseCameraTest, FoundInTheSceneAndFollowsBehindTheCar) {
  ASSERT_EQ(ChaseCamera::FindInScene(), cam);
  cam->SetTarget(car);
  engine.StepSeconds(1);
  cc->SetDriveOverride(1, 0);
  engine.StepSeconds(4);
  glm::vec3 offset = rig->transform().Position() - car->transform().Position();
  // The offset is projected on the car's forward axis, so a rig 6 m behind gives -6.
  EXPECT_LT(glm::dot(offset, car->transform().Forward()), -4.0f);  // behind
  EXPECT_GT(offset.y, 1.0f);
  glm::vec3 look = rig->transform().Forward();
  EXPECT_GT(glm::dot(look, car->transform().Forward()), 0.8f);  // looks the way the car goes
}

TEST_F(ChaseCameraTest, WithoutATargetItStaysWhereItIs) {
  cam->SetTarget(car);
  // Following first gives the rig a pose the camera has set itself, so the check covers letting go
  // of a target and not just never having had one.
  engine.StepSeconds(1);
  cam->ClearTarget();
  glm::vec3 before = rig->transform().Position();
  cc->SetDriveOverride(1, 0);
  engine.StepSeconds(2);
  EXPECT_EQ(rig->transform().Position(), before);
}

// Two calls lead from "behind" through "high" to "far". The two key presses then reach "wheel" and
// wrap round to "behind", so both ways share one position in the order.
TEST_F(ChaseCameraTest, ViewsStepInOrderByCallAndByTheCKey) {
  cam->SetTarget(car);
  std::vector<std::string> seen{cam->ViewName()};
  for (int i = 0; i < 2; ++i) {
    cam->NextView();
    seen.push_back(cam->ViewName());
  }
  for (int i = 0; i < 2; ++i) {
    engine.GetInput().TapKey(Key::CameraView);
    engine.StepFrames(1);
    seen.push_back(cam->ViewName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"behind", "high", "far", "wheel", "behind"}));
}

TEST_F(ChaseCameraTest, WheelViewSitsLowBesideTheFrontWheel) {
  cam->SetTarget(car);
  engine.StepSeconds(1);
  cam->NextView();
  // NextView has left the camera on "high", so this has to jump straight to the wheel view without
  // passing "far".
  cam->SetWheelView();
  EXPECT_TRUE(cam->IsWheelView());
  cc->SetDriveOverride(0.5f, 0);
  engine.StepSeconds(2);
  glm::vec3 wheel = cc->WheelCenterWorld(0);
  glm::vec3 p = rig->transform().Position();
  EXPECT_LT(glm::distance(p, wheel), 0.8f);
  EXPECT_LT(p.y, 1.0f);
  EXPECT_LT(glm::dot(p - car->transform().Position(), car->transform().Right()), -0.8f);  // left side
  EXPECT_GT(glm::dot(rig->transform().Forward(), car->transform().Forward()), 0.99f);
}

TEST_F(ChaseCameraTest, AWallBehindTheCarPullsTheCameraIn) {
  GameObject* wall = GameObject::Create("Wall");
  // The wall stands 3 m behind the car, nearer than the 4 m or more the camera keeps on an open
  // road.
  wall->transform().SetLocalPosition({0, 2, -253});
  wall->AddComponent<BoxCollider>()->size = {20, 6, 0.5f};
  wall->GetComponent<BoxCollider>()->Refresh();
  cam->SetTarget(car);
  engine.StepSeconds(1);
  EXPECT_GT(rig->transform().Position().z, -253.0f);
}

}  // namespace
}  // namespace eng
