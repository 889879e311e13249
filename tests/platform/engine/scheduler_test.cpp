/*
 * Schedules named method calls on spies and checks their order, timing and cancellation. Time
 * moves only when the engine is stepped, at 60 frames a second, so due times can be worked out in
 * frames.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/time.h"

using namespace enginetest;

namespace {

class SchedulerTest : public EngineTest {
 protected:
  Spy* Make(const std::string& label) {
    auto* s = GameObject::Create(label)->AddComponent<Spy>();
    s->label = label;
    return s;
  }
  // Keeps only entries that begin with Ping or Pong, which drops the lifecycle hooks that share
  // the journal.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (auto& j : Journal())
      if (j.rfind("Ping", 0) == 0 || j.rfind("Pong", 0) == 0) out.push_back(j);
    return out;
  }
};

TEST_F(SchedulerTest, CallsRunByDueTimeThenBySchedulingOrderAndEveryPendingCallRuns) {
  Spy* a = Make("A");
  Spy* b = Make("B");
  a->ScheduleCall("Ping", 0.5f);
  b->ScheduleCall("Pong", 0.2f);
  b->ScheduleCall("Ping", 0.5f);
  a->ScheduleCall("Ping", 0.5f);  // a second pending call of the same name runs too
  engine.StepSeconds(0.3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Pong B"}));
  engine.StepSeconds(0.3);
  // Three calls fall due together at 0.5 s and run in the order they were scheduled: A, B, A.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Pong B", "Ping A", "Ping B", "Ping A"}));
}

TEST_F(SchedulerTest, ACallRunsAtTheFirstFrameAtOrAfterItsTime) {
  Spy* a = Make("A");
  a->ScheduleCall("Ping", 0.5f);
  engine.StepFrames(29);  // 29/60 s
  EXPECT_EQ(a->calls, 0);
  engine.StepFrames(1);  // exactly 0.5 s
  EXPECT_EQ(a->calls, 1);
}

TEST_F(SchedulerTest, DestroyingTheComponentCancelsItsCalls) {
  Spy* a = Make("A");
  Spy* b = Make("B");
  a->ScheduleCall("Ping", 1.0f);
  b->ScheduleCall("Ping", 1.0f);
  // The object goes at the end of the first frame, long before its call is due at 1 s.
  GameObject::Destroy(&a->gameObject());
  engine.StepSeconds(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping B"}));
}

TEST_F(SchedulerTest, DeactivationKeepsScheduledCallsButCancelCallsDropsThem) {
  Spy* a = Make("A");
  a->ScheduleCall("Ping", 0.5f);
  a->ScheduleCall("Pong", 0.5f);
  a->CancelCalls("Pong");
  // Unlike routines, which end on deactivation, a scheduled call stays pending and still runs on
  // the inactive object.
  a->gameObject().SetActive(false);
  EXPECT_TRUE(a->IsCallPending("Ping"));
  EXPECT_FALSE(a->IsCallPending("Pong"));
  engine.StepSeconds(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping A"}));
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesCallsUntilItIsRestored) {
  Spy* a = Make("A");
  a->ScheduleCall("Ping", 1.0f);
  // Uses up half of the 1 s delay. The frozen seconds add nothing, so 0.45 s more makes 0.95 and
  // the call still waits; another 0.1 s makes 1.05 and it runs.
  engine.StepSeconds(0.5);
  eng::Time::SetTimeScale(0);
  engine.StepSeconds(5);
  EXPECT_EQ(a->calls, 0);
  uint64_t fixedBefore = engine.GetTime().FixedSteps();
  engine.StepSeconds(1);
  EXPECT_EQ(engine.GetTime().FixedSteps(), fixedBefore) << "no fixed step may run at time scale 0";
  eng::Time::SetTimeScale(1);
  engine.StepSeconds(0.45);
  EXPECT_EQ(a->calls, 0);
  engine.StepSeconds(0.1);
  EXPECT_EQ(a->calls, 1);
}

TEST_F(SchedulerTest, UnknownMethodsAreRefusedWithAnError) {
  Spy* a = Make("A");
  a->ScheduleCall("NoSuchMethod", 0.1f);
  // The name is checked when the call is scheduled: the error is there without a frame being
  // stepped, and nothing stays pending.
  EXPECT_TRUE(log.Contains("has no method 'NoSuchMethod'"));
  EXPECT_EQ(engine.GetScheduler().PendingCount(), 0u);
}

}  // namespace
