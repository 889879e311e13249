/*
 * Drives tweens through a real engine, a fixed number of frames at a time, and compares transforms
 * and image alpha with values worked out by hand. A tween is started by a static call, adjusted
 * through the handle it returns, and moved on by the frame steps. Linear easing is used where a
 * midway value is checked, since that value is then start plus distance times elapsed share. The
 * tests also pin down which tween wins when two drive the same value, and what happens to
 * callbacks when a tween is replaced or its object destroyed.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/image.h"

namespace eng {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // The scene is made before the object, so that Create has an active scene to put it in. The
  // engine is a member and therefore already exists when this body runs.
  TweenTest() {
    Log::SetStderr(false);
    engine.Scenes().ActiveOrEmpty();
    obj = GameObject::Create("Target");
  }
  // Frames of 1/60 s; seconds are whole frames in these tests.
  void Run(double seconds) { engine.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  Engine engine;
  GameObject* obj = nullptr;
};

TEST_F(TweenTest, MoveReachesTheTargetOnTheChosenAxesOnly) {
  obj->transform().SetPosition({0, 5, 0});
  bool done = false;
  // The target's y of 99 is a decoy: with the XZ mask, y must still be 5 at the end.
  Tween::Move(obj, {10, 99, 20}, 1.0f, Axes::XZ).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Run(0.5);
  EXPECT_NEAR(obj->transform().Position().x, 5, 1e-3);
  EXPECT_NEAR(obj->transform().Position().z, 10, 1e-3);
  EXPECT_FALSE(done);
  Run(0.5);
  EXPECT_EQ(obj->transform().Position(), glm::vec3(10, 5, 20));
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, LocalMovesWorkUnderAMovedParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({100, 0, 0});
  obj->transform().SetParent(&parent->transform(), false);
  obj->transform().SetLocalPosition({0, -800, 0});
  // The tween works on the local value, so the parent's offset of 100 shows up only in the world
  // position. The easing is given by name here, not by enum.
  Tween::MoveLocalY(obj, 0, 0.3f).SetEase("linear");
  Run(0.3);
  EXPECT_EQ(obj->transform().LocalPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(obj->transform().Position(), glm::vec3(100, 0, 0));
}

TEST_F(TweenTest, PingPongSwingsOnceASecondAndRestartLoopsJumpBack) {
  // The pulse: x, y to 1.1 over 0.5 s, linear, there and back without end.
  obj->transform().SetLocalScale({1, 1, 3});
  Tween::Scale(obj, {1.1f, 1.1f, 1}, 0.5f, Axes::XY).SetEase(Ease::Linear).SetLoopPingPong();
  // Each pair is a further time step and the scale expected after it. The swing repeats every 1 s,
  // so the last entry, at 11.25 s in total, is eleven full swings plus 0.25 s and reads 1.05 like
  // the first. The z scale stays 3 because the mask leaves it out.
  const std::pair<double, float> expected[] = {{0.25, 1.05f}, {0.25, 1.1f}, {0.25, 1.05f},
                                               {0.25, 1.0f},  {0.25, 1.05f}, {10.0, 1.05f}};
  for (auto [step, x] : expected) {
    Run(step);
    EXPECT_NEAR(obj->transform().LocalScale().x, x, 1e-3);
    EXPECT_NEAR(obj->transform().LocalScale().y, x, 1e-3);
    EXPECT_EQ(obj->transform().LocalScale().z, 3);
  }

  GameObject* other = GameObject::Create("Other");
  int completions = 0;
  // Two passes of 0.5 s, each from 0 to 1. At 0.75 s the second pass is half done, so x is 0.5,
  // and the callback runs once after the last pass, not once per pass.
  Tween::MoveX(other, 1, 0.5f).SetEase(Ease::Linear).SetLoop(2).OnComplete([&] { ++completions; });
  Run(0.75);
  EXPECT_NEAR(other->transform().Position().x, 0.5f, 1e-3);
  Run(0.25);
  EXPECT_EQ(other->transform().Position().x, 1);
  EXPECT_EQ(completions, 1);
  Run(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, FinitePingPongEndsBackAtTheStart) {
  int completions = 0;
  // The count is of round trips, not single legs: two trips are four legs of 0.25 s, 1 s in all.
  // At 0.75 s three legs are done, which puts y at the far end.
  Tween::MoveY(obj, 2, 0.25f).SetEase(Ease::Linear).SetLoopPingPong(2).OnComplete([&] { ++completions; });
  Run(0.75);
  EXPECT_NEAR(obj->transform().Position().y, 2, 1e-3);
  EXPECT_EQ(completions, 0);
  Run(0.25);
  EXPECT_EQ(obj->transform().Position().y, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ANewTweenReplacesTheRunningOneAndStartsFromWhereTheObjectIs) {
  bool firstDone = false;
  TweenHandle first = Tween::MoveX(obj, 10, 1).SetEase(Ease::Linear).OnComplete([&] { firstDone = true; });
  Run(0.5);
  ASSERT_NEAR(obj->transform().Position().x, 5, 1e-3);
  // Same object and same axis, so this takes over from the first tween. It starts at the current
  // 5, which gives 2.5 half-way to 0. The replaced tween never runs its callback.
  TweenHandle second = Tween::MoveX(obj, 0, 1).SetEase(Ease::Linear);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  Run(0.5);
  EXPECT_NEAR(obj->transform().Position().x, 2.5f, 1e-3);
  Run(1);
  EXPECT_EQ(obj->transform().Position().x, 0);
  EXPECT_FALSE(firstDone);

  // Other axes and other kinds run side by side.
  Tween::MoveX(obj, 4, 1).SetEase(Ease::Linear);
  Tween::MoveY(obj, 4, 1).SetEase(Ease::Linear);
  Tween::Scale(obj, glm::vec3(2), 1).SetEase(Ease::Linear);
  Run(1);
  EXPECT_EQ(obj->transform().Position(), glm::vec3(4, 4, 0));
  EXPECT_EQ(obj->transform().LocalScale(), glm::vec3(2));
}

TEST_F(TweenTest, ScaleFromAndPunchReturnToTheOwnScaleEvenWhenRestartedMidway) {
  obj->transform().SetLocalScale({2, 2, 1});
  Tween::ScaleFrom(obj, {0, 0, 0}, 1, Axes::XY).SetEase(Ease::OutBack);
  EXPECT_EQ(obj->transform().LocalScale(), glm::vec3(0, 0, 1));  // at once
  Run(0.5);
  // Restarted while the scale is still on its way. The end value must remain the object's own 2,
  // not the scale it happens to have at this moment.
  Tween::ScaleFrom(obj, {0, 0, 0}, 1, Axes::XY).SetEase(Ease::OutBack);
  Run(1);
  EXPECT_EQ(obj->transform().LocalScale(), glm::vec3(2, 2, 1));

  float peak = 0;
  // A press every 6 frames (0.1 s) cuts into a punch that lasts 0.5 s. If each punch took the
  // current scale as its rest scale, the object would end at a different size. The peak check
  // proves that the punches did move it.
  for (int press = 0; press < 5; ++press) {
    Tween::PunchScale(obj, {0.5f, 0.5f, 0}, 0.5f);
    for (int f = 0; f < 6; ++f) {
      engine.StepFrames(1);
      peak = std::max(peak, obj->transform().LocalScale().x);
    }
  }
  Run(0.5);
  EXPECT_GT(peak, 2.2f);
  EXPECT_EQ(obj->transform().LocalScale(), glm::vec3(2, 2, 1));
}

TEST_F(TweenTest, ScaleFromHoldsTheStartScaleThroughItsDelay) {
  // The close button: from 0 after 2 s, in 0.5 s.
  Tween::ScaleFrom(obj, glm::vec3(0), 0.5f).SetDelay(2).SetEase(Ease::OutBack);
  Run(1.9);
  EXPECT_EQ(obj->transform().LocalScale(), glm::vec3(0));
  // 1.9 s plus 0.6 s is 2.5 s, exactly the delay and the duration together.
  Run(0.6);
  EXPECT_EQ(obj->transform().LocalScale(), glm::vec3(1));
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenItStarts) {
  Tween::MoveX(obj, 10, 1).SetDelay(1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(obj->transform().Position().x, 0);
  // Moved by hand during the delay. At 1.5 s the tween is half done: 4 + (10 - 4) * 0.5 = 7,
  // whereas a start read at creation would give 5.
  obj->transform().SetPosition({4, 0, 0});
  Run(1);
  EXPECT_NEAR(obj->transform().Position().x, 7, 1e-3);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  GameObject* unscaled = GameObject::Create("Unscaled");
  Tween::MoveX(obj, 1, 1).SetEase(Ease::Linear);
  Tween::MoveX(unscaled, 1, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Run(0.5);
  Time::SetTimeScale(0);
  // These 15 frames still pass in real time, so the unscaled tween gains 0.25 while the scaled one
  // holds at 0.5.
  Run(0.25);
  EXPECT_NEAR(obj->transform().Position().x, 0.5f, 1e-3);
  EXPECT_NEAR(unscaled->transform().Position().x, 0.75f, 1e-3);
  Time::SetTimeScale(1);
  Run(0.5);
  EXPECT_EQ(obj->transform().Position().x, 1);
}

TEST_F(TweenTest, AlphaAtOnceThenFadeInTheSameFrameFadesFromZero) {
  Image* bg = obj->AddComponent<Image>();
  bg->color.a = 1;
  // With a duration of 0 the value is set inside the call, without waiting for a frame. The fade
  // started next therefore reads 0 as its start, not 1.
  AlphaTween::Start(bg, 0, 0).SetIgnoreTimeScale();
  EXPECT_EQ(bg->color.a, 0);
  AlphaTween::Start(bg, 1, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Time::SetTimeScale(0);
  Run(0.5);
  EXPECT_NEAR(bg->color.a, 0.5f, 1e-3);
  // Also ends the fade that is still running; otherwise the alpha would have moved on from 0.25
  // during the next second.
  bg->CrossFadeAlpha(0.25f, 0, true);
  EXPECT_EQ(bg->color.a, 0.25f);
  Run(1);
  EXPECT_EQ(bg->color.a, 0.25f);
}

// Settings changed through a handle while the tween runs take effect from the next frame.
TEST_F(TweenTest, AHandleEditsARunningTweenFromTheNextFrame) {
  TweenHandle h = Tween::MoveX(obj, 10, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(obj->transform().Position().x, 5, 1e-3);
  // Only the curve changes; start value and elapsed time are kept. At 0.75 s the quadratic curve
  // gives 10 * 0.5625 = 5.625, where linear would give 7.5.
  h.SetEase(Ease::InQuad);
  Run(0.25);
  EXPECT_NEAR(obj->transform().Position().x, 10 * 0.75f * 0.75f, 1e-3);

  // A scale-in given its start holds still through a delay set half-way.
  TweenHandle grow = Tween::ScaleFrom(obj, glm::vec3(0), 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(obj->transform().LocalScale().x, 0.5f, 1e-3);
  // The delay counts from now and keeps the progress made. The next 0.25 s stay at 0.5; of the
  // following 0.5 s, half uses up the delay and half moves the scale to 0.75.
  grow.SetDelay(0.5f);
  Run(0.25);
  EXPECT_NEAR(obj->transform().LocalScale().x, 0.5f, 1e-3);
  Run(0.5);
  EXPECT_NEAR(obj->transform().LocalScale().x, 0.75f, 1e-3);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectStopsQuietly) {
  bool called = false;
  TweenHandle h = Tween::MoveX(obj, 10, 1).OnComplete([&] { called = true; });
  GameObject* keeper = GameObject::Create("Keeper");
  Component* owner = keeper->AddComponent<Image>();
  Tween::MoveX(keeper, 1, 0.5f).OnComplete(*owner, [&] { called = true; });
  GameObject* child = GameObject::Create("Child", &obj->transform());
  Tween::MoveLocalX(child, 5, 1);
  Run(0.25);
  GameObject::Destroy(obj);
  // Destroys just the component that owns the callback, not the keeper object. The keeper's tween
  // must still reach 1, but its callback must not run.
  GameObject::Destroy(owner);
  // Not deleted before the end of the frame, but not moved by it either.
  float x = obj->transform().Position().x, childX = child->transform().LocalPosition().x;
  // Steps the tween system directly instead of running a frame, so the destroyed objects still
  // exist and their positions can be read afterwards.
  engine.GetOrAddSystem<TweenSystem>().Step(0.1, 0.1);
  EXPECT_EQ(obj->transform().Position().x, x);
  EXPECT_EQ(child->transform().LocalPosition().x, childX);
  Run(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(called);
  EXPECT_EQ(keeper->transform().Position().x, 1);
  EXPECT_EQ(engine.FindSystem<TweenSystem>()->Count(), 0u);
}

TEST_F(TweenTest, BadCallsLogAndDoNothing) {
  LogCapture log;
  TweenHandle none = Tween::Move(static_cast<GameObject*>(nullptr), {1, 1, 1}, 1);
  EXPECT_FALSE(none.IsRunning());
  // An empty handle accepts the whole chain of settings, so callers need not test it first.
  none.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {});
  // An unknown easing name is logged but does not stop the tween, which is why the object still
  // counts as tweening below.
  Tween::MoveX(obj, 1, 1).SetEase("wobble");
  EXPECT_TRUE(log.Contains("tween: unknown easing 'wobble'"));
  EXPECT_TRUE(Tween::IsTweening(obj));
  Tween::Cancel(obj);
  EXPECT_FALSE(Tween::IsTweening(obj));
}

TEST_F(TweenTest, CompletionCallbacksMayStartTheNextTween) {
  // The callback starts a tween on the same object and axis as the one just finishing, so the
  // system must cope with a new tween while it runs callbacks. The first ends at 0.5 s with x at
  // 1; at 0.75 s the second is half-way back.
  Tween::MoveX(obj, 1, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
    Tween::MoveX(obj, 0, 0.5f).SetEase(Ease::Linear);
  });
  Run(0.75);
  EXPECT_NEAR(obj->transform().Position().x, 0.5f, 1e-3);
  Run(0.25);
  EXPECT_EQ(obj->transform().Position().x, 0);
}

}  // namespace
}  // namespace eng
