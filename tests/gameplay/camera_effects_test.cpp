/*
 * The tests call the trigger handler directly, with no physics involved, and read the camera's
 * view and the log. An object tagged Player switches the chase camera to the wheel view, and other
 * objects leave only a log entry.
 */
#include "gameplay/camera_effects.h"

#include "gameplay_fixture.h"
#include "platform/vehicle/chase_camera.h"

namespace {

class CameraEffectsTest : public GameplayTest {
 protected:
  CameraEffectsTest() {
    chase = Make("ChaseCamera")->AddComponent<eng::ChaseCamera>();
    effects = Make("CameraZone")->AddComponent<CameraEffects>();
    car = Make("Car");
    car->SetTag("Player");
  }
  eng::ChaseCamera* chase;
  CameraEffects* effects;
  eng::GameObject* car;
};

TEST_F(CameraEffectsTest, TheCarSwitchesToTheWheelViewAndLogsItsTag) {
  effects->OnTriggerEnter(*car);
  EXPECT_TRUE(chase->IsWheelView());
  EXPECT_EQ(log.Count("coll enter"), 1);
  EXPECT_EQ(log.Count("coll enterPlayer"), 1);
}

TEST_F(CameraEffectsTest, AnythingElseOnlyLogsTheEntry) {
  eng::GameObject* crate = Make("Crate");
  effects->OnTriggerEnter(*crate);
  EXPECT_EQ(chase->ViewIndex(), 0);
  EXPECT_EQ(log.Count("coll enter"), 1);
  // A new object carries the tag "Untagged", which would appear in the log if the tag were written
  // for everything.
  EXPECT_FALSE(log.Contains("coll enterUntagged"));
}

TEST_F(CameraEffectsTest, NoChaseCameraIsNoFault) {
  eng::GameObject::Destroy(&chase->gameObject());
  // The frame lets the destruction finish, so the handler really finds no chase camera.
  engine.StepFrames(1);
  effects->OnTriggerEnter(*car);
  EXPECT_EQ(log.Count("coll enterPlayer"), 1);
}

}  // namespace
