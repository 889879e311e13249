/*
 * Starts coroutines on a spy component and checks when they resume, stop or are refused. Marker is
 * the common probe: it notes the scaled time after each wait, so the number of marks shows how far
 * the routines got. Other bodies take their state as reference parameters, because their lambdas
 * are temporaries.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/time.h"

using namespace enginetest;

namespace {

class RoutineTest : public EngineTest {
 protected:
  // The base class is built before this initializer runs, so the engine already exists when the
  // object is created.
  Spy* spy = [] {
    auto* s = GameObject::Create("Owner")->AddComponent<Spy>();
    s->label = "owner";
    return s;
  }();
  std::vector<double> marks;  // scaled times at which the routine went on
  // Every Marker writes to the same list, so the marks of two routines add up. The coroutine uses
  // the fixture through this.
  eng::Routine Marker(double wait, int count) {
    for (int i = 0; i < count; ++i) {
      co_await eng::WaitSeconds(wait);
      marks.push_back(eng::Time::TimeSeconds());
    }
  }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndResumesWhenTheWaitIsOver) {
  bool began = false;
  spy->StartRoutine("r", [](bool& b) -> eng::Routine {
    b = true;
    co_await eng::WaitSeconds(10);
  }(began));
  // No frame has been stepped yet, so the body must have run inside StartRoutine.
  EXPECT_TRUE(began);
  spy->StartRoutine("m", Marker(1.0, 3));
  engine.StepSeconds(3.5);
  ASSERT_EQ(marks.size(), 3u);
  // A wait ends on a frame, so a mark may be up to one 1/60 s frame late.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(marks[i], i + 1, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndUnscaledOnesDoNot) {
  int unscaled = 0;
  spy->StartRoutine("m", Marker(1.0, 1));
  spy->StartRoutine("u", [](int& n) -> eng::Routine {
    co_await eng::WaitUnscaledSeconds(1.0);
    ++n;
  }(unscaled));
  eng::Time::SetTimeScale(0);
  engine.StepSeconds(2);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(unscaled, 1);
  eng::Time::SetTimeScale(1);
  engine.StepSeconds(1.1);
  EXPECT_EQ(marks.size(), 1u);
}

TEST_F(RoutineTest, StopByNameStopAllAndNestedRoutines) {
  spy->StartRoutine("a", Marker(1.0, 5));
  spy->StartRoutine("b", Marker(1.0, 5));
  engine.StepSeconds(1.05);
  EXPECT_EQ(marks.size(), 2u);
  spy->StopRoutine("a");
  // Only "b" is left, so the second second adds one mark, 2 + 1 = 3.
  engine.StepSeconds(1);
  EXPECT_EQ(marks.size(), 3u);
  spy->StopAllRoutines();
  engine.StepSeconds(2);
  EXPECT_EQ(marks.size(), 3u);
  EXPECT_EQ(engine.Routines().LiveCount(), 0u);

  std::vector<std::string> order;
  auto inner = [](std::vector<std::string>& o) -> eng::Routine {
    o.push_back("inner begins");
    co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    o.push_back("inner ends");
  };
  spy->StartRoutine("outer", [](std::vector<std::string>& o, auto innerFn) -> eng::Routine {
    // Awaiting another routine starts it at once and holds the outer one until it ends. Its two
    // frame waits fit into the three frames stepped below.
    co_await innerFn(o);
    o.push_back("outer goes on");
  }(order, inner));
  engine.StepFrames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"inner begins", "inner ends", "outer goes on"}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAndDestroyEndsTheRoutine) {
  bool ready = false;
  int after = 0;
  spy->StartRoutine("w", [](bool& r, int& a) -> eng::Routine {
    co_await eng::WaitUntil([&r] { return r; });
    ++a;
    co_await eng::WaitSeconds(100);
    ++a;
  }(ready, after));
  engine.StepFrames(5);
  EXPECT_EQ(after, 0);
  ready = true;
  engine.StepFrames(1);
  EXPECT_EQ(after, 1);
  // The routine is inside its 100 s wait, so only the destruction can bring the live count to
  // zero.
  GameObject::Destroy(&spy->gameObject());
  engine.StepFrames(1);
  EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
  spy->gameObject().SetActive(false);
  EXPECT_EQ(spy->StartRoutine("m", Marker(1.0, 1)), eng::kNoRoutine);
  EXPECT_TRUE(log.Contains("is inactive"));
}

}  // namespace
