/*
 * The tests run the shake as a routine and watch the camera's local position frame by frame. The
 * routine notes the position it finds at its start, jitters x and z around while shakeNow is true
 * and time remains, and puts the noted position back at its end. The routine belongs to another
 * object than the camera, so either can go away without the other.
 */
#include "gameplay/camera_shake.h"

#include <glm/glm.hpp>

#include "gameplay_fixture.h"

namespace {

// Owns the jitter routines, as the car does in a level.
class RoutineOwner : public eng::Component {};

class CameraShakeTest : public GameplayTest {
 protected:
  CameraShakeTest() {
    cam = Make("Cam");
    cam->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    shake = cam->AddComponent<CameraShake>();
    owner = Make("Car")->AddComponent<RoutineOwner>();
  }
  // A test that wants a shake must set shakeNow before calling this, as the flag is read as soon
  // as the routine starts.
  eng::RoutineId Start(float duration, float magnitude = 0.1f) {
    return owner->StartRoutine(shake->Shake(duration, magnitude));
  }
  bool Running(eng::RoutineId id) { return engine.Routines().IsRunning(id); }
  glm::vec3 Pos() const { return cam->transform().LocalPosition(); }

  eng::GameObject* cam;
  CameraShake* shake;
  RoutineOwner* owner;
};

TEST_F(CameraShakeTest, JittersXAndZWithinMagnitudeAndKeepsRestHeight) {
  shake->shakeNow = true;
  auto id = Start(20.0f, 0.1f);
  bool moved = false;
  for (int i = 0; i < 60; ++i) {
    glm::vec3 p = Pos();
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    EXPECT_LE(std::abs(p.x), 0.1f);
    EXPECT_LE(std::abs(p.z), 0.1f);
    // Without this a camera that never moved would satisfy the limits above.
    moved = moved || p.x != 0.0f || p.z != 0.0f;
    engine.StepFrames(1);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(Running(id));
}

TEST_F(CameraShakeTest, EachPassTakesTwoFramesButCountsOne) {
  // 0.5 s of counted frame time is 30 passes of two frames: about 60 frames in all.
  shake->shakeNow = true;
  auto id = Start(0.5f);
  // The checks at 55 and 65 frames lie on either side of the expected 60, which leaves room for
  // rounding in the summed frame time.
  engine.StepFrames(55);
  EXPECT_TRUE(Running(id));
  engine.StepFrames(10);
  EXPECT_FALSE(Running(id));
  EXPECT_EQ(Pos(), glm::vec3(0.0f, 1.5f, 0.0f));
}

TEST_F(CameraShakeTest, ClearingShakeNowEndsWithinTwoFramesAtRest) {
  shake->shakeNow = true;
  auto id = Start(20.0f);
  engine.StepFrames(31);
  shake->shakeNow = false;
  engine.StepFrames(2);
  EXPECT_FALSE(Running(id));
  EXPECT_EQ(Pos(), glm::vec3(0.0f, 1.5f, 0.0f));
}

// No frame is stepped here: the routine is already over when StartRoutine returns, and the camera
// has not moved.
TEST_F(CameraShakeTest, NotStartedWhileShakeNowIsFalse) {
  auto id = Start(20.0f);
  EXPECT_FALSE(Running(id));
  EXPECT_EQ(Pos(), glm::vec3(0.0f, 1.5f, 0.0f));
}

TEST_F(CameraShakeTest, OverlappingJittersEachRestoreTheirOwnRest) {
  // The first ends early and restores the true rest; the second found a jittered position
  // at its start and, ending last, leaves the camera there.
  shake->shakeNow = true;
  auto first = Start(0.2f);
  engine.StepFrames(1);
  glm::vec3 secondRest = Pos();
  auto second = Start(20.0f);
  // The first shake needs 12 passes of two frames for its 0.2 s, about 24 frames, so it is over
  // well before 40 while the second goes on.
  engine.StepFrames(40);
  EXPECT_FALSE(Running(first));
  EXPECT_TRUE(Running(second));
  shake->shakeNow = false;
  engine.StepFrames(2);
  EXPECT_FALSE(Running(second));
  EXPECT_EQ(Pos(), secondRest);
  EXPECT_NE(secondRest, glm::vec3(0.0f, 1.5f, 0.0f));
}

// The owner is still there, so the routine is not stopped along with it and has to notice by
// itself that the camera is gone.
TEST_F(CameraShakeTest, RoutineEndsQuietlyWhenTheCameraGoesAway) {
  shake->shakeNow = true;
  auto id = Start(20.0f);
  eng::GameObject::Destroy(cam);
  engine.StepFrames(3);
  EXPECT_FALSE(Running(id));
}

}  // namespace
