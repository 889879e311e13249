// The chase camera on the shipped level: it stops following a car that falls off the
// track and watches it from where it is, and cuts straight behind the car at a respawn.

#include "gameplay/ui_handler.h"
#include "platform/vehicle/chase_camera.h"
#include "real_level_fixture.h"

namespace {

class FallCameraTest : public RealLevelTest {};

TEST_F(FallCameraTest, TheCameraWatchesAFallFromAboveAndCutsBehindTheCarAtTheRespawn) {
  Load("GameScene", 1);
  eng::ChaseCamera* chase = eng::ChaseCamera::FindInScene();
  ASSERT_NE(chase, nullptr);
  // Past the first save point, then backwards off the start of the track.
  eng::Autopilot::SetAllEnabled(true);
  engine.StepSeconds(3.0);
  eng::Autopilot::SetAllEnabled(false);
  ASSERT_TRUE(StepUntil(15, [&] {
    Drive(-1, 0);
    return chase->IsHoldingForFall();
  }));
  const glm::vec3 held = chase->transform().Position();
  engine.StepSeconds(0.5);
  EXPECT_LT(glm::length(chase->transform().Position() - held), 0.01f) << "the camera stays where it was";
  const glm::vec3 toCar = glm::normalize(CarPosition() - held);
  EXPECT_GT(glm::dot(chase->transform().Forward(), toCar), 0.99f) << "and looks at the falling car";
  EXPECT_GT(held.y, CarPosition().y + 3) << "from above, not down in the void";

  ASSERT_TRUE(StepUntil(15, [] { return UIHandler::instance->preLevelFailPage->ActiveSelf(); }));
  GameManager::_instance->RespawnPlayerToSavePoint();
  engine.StepFrames(1);
  EXPECT_FALSE(chase->IsHoldingForFall());
  const glm::vec3 fromCar = chase->transform().Position() - CarPosition();
  EXPECT_LT(glm::length(fromCar), 12.0f) << "right behind the car at once, no sweep";
  EXPECT_LT(glm::dot(fromCar, Car()->transform().Forward()), 0.0f) << "behind it";
}

}  // namespace
