/*
 * Drives real game objects through waking, starting, disabling, destruction, reparenting and
 * pausing, and checks the order of what happens. Spy components record their callbacks as texts
 * such as "Awake A" in a shared Journal. Each test builds objects from a scene file or by hand,
 * steps whole frames, and then compares the journal or the object state. Because the journal keeps
 * growing, a test clears it or looks at its tail when only the latest step matters.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/scene.h"

using namespace enginetest;

namespace {

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, SceneObjectsAllWakeBeforeAnyStartAndInactiveOnesWaitForActivation) {
  TempDir dir;
  std::string file = dir.Write("s.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Spy", "label": "A"}]},
    {"name": "B", "active": false, "components": [{"type": "Spy", "label": "B"}]},
    {"name": "C", "children": [{"name": "D", "components": [{"type": "Spy", "label": "D"}]}],
     "components": [{"type": "Spy", "label": "C"}]}]})");
  ASSERT_TRUE(engine.Scenes().LoadNow(file));
  engine.StepFrames(1);
  // Waking goes depth first in file order, so C comes before its child D, and each Awake is
  // followed at once by the same component's OnEnable. The Start entries follow after the last
  // wake-up. B is inactive and leaves no entry.
  std::vector<std::string> expected = {"Awake A", "OnEnable A", "Awake C", "OnEnable C",
                                       "Awake D", "OnEnable D", "Start A", "Start C", "Start D"};
  EXPECT_EQ(Journal(), expected);

  Journal().clear();
  // The path lookup finds B although it is inactive and has not woken yet.
  GameObject* b = engine.Scenes().Active()->FindByPath("B");
  b->SetActive(true);
  // Activation wakes B inside the SetActive call, before a frame is stepped; Start still waits for
  // the next frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake B", "OnEnable B"}));
  engine.StepFrames(1);
  EXPECT_EQ(Journal().back(), "Start B");
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndStopsItsRoutines) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", &root->transform());
  auto* spy = child->AddComponent<Spy>();
  spy->label = "child";
  int ticks = 0;
  // The counter is passed as a parameter, not captured: a coroutine keeps its parameters, but
  // captures would die with the temporary lambda at the end of this statement.
  spy->StartRoutine("count", [](int& t) -> eng::Routine {
    for (;;) {
      ++t;
      co_await eng::NextFrame{};
    }
  }(ticks));
  engine.StepFrames(3);
  // The loop must have run more than once, or the equal counts below would prove nothing.
  int before = ticks;
  EXPECT_GT(before, 1);

  root->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(Journal().back(), "OnDisable child");
  engine.StepFrames(3);
  EXPECT_EQ(ticks, before) << "a routine ran on while its object was inactive";

  root->SetActive(true);
  engine.StepFrames(3);
  EXPECT_EQ(ticks, before) << "reactivation must not resume a stopped routine";
  EXPECT_EQ(Journal().back(), "OnEnable child") << "Start must not run twice";
}

TEST_F(LifecycleTest, DestroyRunsAtTheEndOfTheFrameAndRefsThenReadNull) {
  GameObject* a = GameObject::Create("A");
  auto* spy = a->AddComponent<Spy>();
  spy->label = "A";
  eng::Ref<GameObject> ref(a);
  engine.StepFrames(1);
  GameObject::Destroy(a);
  EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
  engine.StepFrames(1);
  EXPECT_FALSE(ref);
  std::vector<std::string> tail(Journal().end() - 2, Journal().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"OnDisable A", "OnDestroy A"}));
}

struct Greeter {
  virtual int Greet() = 0;

 protected:
  // Protected and not virtual, so nobody can delete a component through this interface.
  ~Greeter() = default;
};
struct GreeterSpy : Spy, Greeter {
  int Greet() override { return 7; }
};

TEST_F(LifecycleTest, AnInterfaceRefReadsNullOnceItsObjectIsDestroyed) {
  GameObject* a = GameObject::Create("A");
  auto* spy = a->AddComponent<GreeterSpy>();
  // The component supplies the lifetime and the interface supplies the calls, since Greeter itself
  // knows nothing of engine objects.
  eng::Ref<Greeter> greeter(spy, *spy);
  ASSERT_TRUE(greeter);
  EXPECT_EQ(greeter->Greet(), 7);
  GameObject::Destroy(a);
  engine.StepFrames(1);
  EXPECT_FALSE(greeter);
  EXPECT_EQ(greeter.Get(), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseAndDetachingReturnsToTheTopLevel) {
  GameObject* platform = GameObject::Create("Platform");
  platform->transform().SetPosition({10, 0, 0});
  // The quarter turn makes the pose check stricter: using the plain offset (2, 1, 3) as the local
  // position would put the car elsewhere.
  platform->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* car = GameObject::Create("Car");
  car->transform().SetPosition({12, 1, 3});

  car->transform().SetParent(&platform->transform());
  glm::vec3 world = car->transform().Position();
  EXPECT_NEAR(world.x, 12, 1e-4);
  EXPECT_NEAR(world.y, 1, 1e-4);
  EXPECT_NEAR(world.z, 3, 1e-4);
  EXPECT_EQ(engine.Scenes().Active()->FindByPath("Platform/Car"), car);

  platform->transform().SetPosition({20, 0, 0});  // the ride carries the car
  car->transform().SetParent(nullptr);
  world = car->transform().Position();
  // The platform moved from x 10 to 20, so the car goes from 12 to 22 and keeps that when
  // detached.
  EXPECT_NEAR(world.x, 22, 1e-4);
  EXPECT_EQ(car->Parent(), nullptr);
  EXPECT_EQ(engine.Scenes().Active()->FindByPath("Car"), car);
}

TEST_F(LifecycleTest, PauseAndResumeReachActiveComponents) {
  GameObject::Create("A")->AddComponent<Spy>()->label = "A";
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Spy>()->label = "B";
  b->SetActive(false);
  engine.StepFrames(1);
  Journal().clear();
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Pause A", "Resume A"}));
}

}  // namespace
