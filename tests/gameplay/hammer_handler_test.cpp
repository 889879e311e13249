// Hammers and other obstacles start their animation after a drawn 0 to 4 s.

#include "gameplay/hammer_handler.h"

#include <set>

#include "gameplay/random_anim_enabler.h"
#include "gameplay_fixture.h"
#include "platform/anim/animator.h"

namespace {

class ObstacleStartTest : public GameplayTest {
 protected:
  // Both components are added while the object is inactive and it is switched on last, so the
  // obstacle finds its animator in place when it comes up.
  template <class T>
  T* MakeObstacle(const std::string& name) {
    eng::GameObject* o = Make(name);
    o->SetActive(false);
    o->AddComponent<eng::Animator>();
    T* c = o->AddComponent<T>();
    o->SetActive(true);
    return c;
  }
  template <class T>
  void ExpectEachDelayStartsOnTime();
};

template <class T>
void ObstacleStartTest::ExpectEachDelayStartsOnTime() {
  std::vector<T*> obstacles;
  // Forty draws make it very likely that all five delays occur, and the fixture's fixed seed gives
  // the same draws on each run.
  for (int i = 0; i < 40; ++i) obstacles.push_back(MakeObstacle<T>("Obstacle" + std::to_string(i)));
  for (T* o : obstacles) EXPECT_FALSE(o->thisAnim->Enabled());  // still until started
  engine.StepFrames(1);                                            // Start draws the delays
  std::set<float> drawn;
  for (T* o : obstacles) drawn.insert(o->enableAfter);
  EXPECT_EQ(drawn, (std::set<float>{0, 1, 2, 3, 4}));
  for (T* o : obstacles) EXPECT_EQ(o->thisAnim->Enabled(), o->enableAfter == 0.0f) << o->enableAfter;
  engine.StepSeconds(0.5);
  // The checks fall at 0.5, 1.5 and so on up to 4.5 s, halfway between the whole-second delays, so
  // a small timing error cannot tip them. At 2.5 s the obstacles with delays 0, 1 and 2 run and
  // those with 3 and 4 stand still.
  for (float at = 0.5f; at < 5.0f; at += 1.0f) {
    for (T* o : obstacles) EXPECT_EQ(o->thisAnim->Enabled(), o->enableAfter <= at) << o->enableAfter;
    engine.StepSeconds(1.0);
  }
}

TEST_F(ObstacleStartTest, HammersStartOutOfStepIncludingAtOnce) {
  ExpectEachDelayStartsOnTime<HammerHandler>();
}

TEST_F(ObstacleStartTest, OtherObstaclesStartOutOfStepIncludingAtOnce) {
  ExpectEachDelayStartsOnTime<RandomAnimEnabler>();
}

// The methods are called by name, so renaming one breaks its callers without a compile error; the
// true result shows that the name was found.
TEST_F(ObstacleStartTest, DustFollowsTheStrikeEvents) {
  auto* hammer = MakeObstacle<HammerHandler>("Hammer");
  eng::GameObject* dust = Make("Dust", &hammer->gameObject());
  dust->SetActive(false);
  hammer->dustParticle = dust;
  EXPECT_TRUE(hammer->CallMethod("EnableDustParticle"));
  EXPECT_TRUE(dust->ActiveSelf());
  EXPECT_TRUE(hammer->CallMethod("DisableDustParticle"));
  EXPECT_FALSE(dust->ActiveSelf());
}

}  // namespace
