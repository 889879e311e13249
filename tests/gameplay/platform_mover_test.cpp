// Pick-up, the pull to the centre line and the release at the ride's end.

#include "gameplay/platform_mover.h"
#include "gameplay/platoform_stopped.h"
#include "level_scene_fixture.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"

namespace {

// Adds a camera and a platform to the level scene, starts the level and leaves the car beside the
// platform's centre, ready for PickUp().
class PlatformMoverTest : public LevelSceneTest {
 protected:
  PlatformMoverTest() {
    eng::GameObject* camObject = Make("MainCamera");
    // The pick-up and the release switch this camera, so the manager has to know it.
    manager->mainCamera = camObject->AddComponent<eng::Camera>();
    platformObject = MakeInactive("Platform", level);
    platformObject->transform().SetPosition({0.0f, 10.0f, 70.0f});
    volume = platformObject->AddComponent<eng::BoxCollider>();
    volume->isTrigger = true;
    animator = platformObject->AddComponent<eng::Animator>();
    mover = platformObject->AddComponent<PlatformMover>();
    mover->triggerObj = volume;
    mover->anim = animator;
    stopper = platformObject->AddComponent<PlatoformStopped>();
    // The platform's references are set by now. Its parent, the level, is still off, so it becomes
    // active with StartLevel().
    platformObject->SetActive(true);
    StartLevel(1, 1);
    Player()->transform().SetPosition({2.0f, 11.0f, 68.0f});  // local (2, 1, -2)
  }
  // Calls the handler directly, so no physics contact is needed and the moment of the pick-up is
  // exact.
  void PickUp() { mover->OnTriggerEnter(*Player()); }
  int FixedSteps() { return static_cast<int>(engine.GetTime().FixedSteps()); }
  // A frame need not contain exactly one fixed step, so this counts the steps that ran and not the
  // frames.
  void StepFixed(int n) {
    int until = FixedSteps() + n;
    while (FixedSteps() < until) engine.StepFrames(1);
  }

  eng::GameObject* platformObject;
  eng::BoxCollider* volume;
  eng::Animator* animator;
  PlatformMover* mover;
  PlatoformStopped* stopper;
};

TEST_F(PlatformMoverTest, ANonCarObjectChangesNothing) {
  eng::GameObject* crate = Make("Crate");
  // The crate has neither the car's tag nor its handler.
  mover->OnTriggerEnter(*crate);
  EXPECT_FALSE(mover->moveToCenterPosition);
  EXPECT_TRUE(volume->Enabled());
  EXPECT_TRUE(manager->mainCamera->Enabled());
  EXPECT_EQ(Player()->transform().Parent(), nullptr);
}

TEST_F(PlatformMoverTest, PickUpAttachesFreezesAndSwitchesTheVolumeAndCameraOff) {
  PickUp();
  EXPECT_EQ(PlatformMover::instance.Get(), mover);
  EXPECT_EQ(mover->myPlayer.Get(), Player());
  EXPECT_EQ(Player()->transform().Parent(), &platformObject->transform());
  EXPECT_EQ(Player()->transform().Position(), glm::vec3(2.0f, 11.0f, 68.0f));  // world pose kept
  EXPECT_TRUE(Kinematic());
  EXPECT_FALSE(volume->Enabled());
  EXPECT_TRUE(mover->moveToCenterPosition);
  EXPECT_FALSE(manager->mainCamera->Enabled());
}

TEST_F(PlatformMoverTest, EachStepKeepsNineTenthsOfTheOffsetAndZStays) {
  PickUp();
  glm::vec3 before = Player()->transform().LocalPosition();
  // One step takes x from 2 to 1.8 and y from 1 to 0.9. z is left alone, so the car keeps its
  // place along the platform.
  StepFixed(1);
  glm::vec3 after = Player()->transform().LocalPosition();
  EXPECT_NEAR(after.x, before.x * 0.9f, 1e-5f);
  EXPECT_NEAR(after.y, before.y * 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(after.z, before.z);
  // Fifty steps in all leave 0.9 to the power of 50, about 0.005 of the offset, which is under the
  // one percent allowed.
  StepFixed(49);
  after = Player()->transform().LocalPosition();
  EXPECT_LT(std::abs(after.x), 0.01f * std::abs(before.x));
  EXPECT_LT(std::abs(after.y), 0.01f * std::abs(before.y));
  EXPECT_FLOAT_EQ(after.z, before.z);
}

TEST_F(PlatformMoverTest, ThePullEndsThreeSecondsAfterItBegan) {
  PickUp();
  // 2.95 and then 3.05 seconds bracket the end of the pull.
  engine.StepSeconds(2.95);
  EXPECT_TRUE(mover->moveToCenterPosition);
  engine.StepSeconds(0.1);
  EXPECT_FALSE(mover->moveToCenterPosition);
  // The calls that later steps scheduled find the flag already cleared.
  Player()->transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
  // The car was put back off centre. One step of pull would shrink x and y to 0.9, so an exact
  // match after a full second shows that none ran.
  engine.StepSeconds(1.0);
  EXPECT_EQ(Player()->transform().LocalPosition(), glm::vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(PlatformMoverTest, ReleaseFreesTheCarAndTurnsTheCameraBackOn) {
  PickUp();
  // One second is well inside the three-second pull, so the flag below is cleared by the release
  // and not by the timer.
  engine.StepSeconds(1.0);
  stopper->PlatformReached();
  EXPECT_FALSE(mover->moveToCenterPosition);
  EXPECT_TRUE(manager->mainCamera->Enabled());
  // The car must leave the platform's hierarchy, or it would go on moving with it.
  EXPECT_EQ(Player()->transform().Parent(), nullptr);
  EXPECT_FALSE(Kinematic());
  EXPECT_FALSE(volume->Enabled());  // no second pick-up in this run
}

}  // namespace
