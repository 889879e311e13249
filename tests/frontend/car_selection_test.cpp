/*
 * Tests a stepper that moves its own object through five fixed stops, with Next and Prev hidden at
 * the ends. A zero-based count picks the stop, and each press changes it and starts a move that is
 * done within 1.05 s. The expected positions and button states sit in one table indexed by that
 * same count, so the walks forward and back share it.
 */
#include "frontend/car_selection.h"

#include "frontend_fixture.h"
#include "platform/engine/transform.h"

namespace {

class CarSelectionTest : public FrontendTest {
 protected:
  CarSelection* Start() {
    stepper = Make("Spotlight");
    stepper->transform().SetPosition(glm::vec3(13, 0, -11));
    next = MakeButton("Next");
    prev = MakeButton("Prev");
    auto* s = stepper->AddComponent<CarSelection>();
    s->nextBtn = next->GetComponent<eng::Button>();
    s->prevBtn = prev->GetComponent<eng::Button>();
    engine.StepFrames(1);
    return s;
  }
  // Reads the stepper's own position, since the component moves the object it sits on.
  glm::vec3 At() const { return stepper->transform().Position(); }

  eng::GameObject *stepper = nullptr, *next = nullptr, *prev = nullptr;
};

struct Stop {
  glm::vec3 at;
  bool nextShown;
  bool prevShown;
};
const Stop kStops[] = {
    {{13, 0, -11}, true, false},   {{27, 0, -8.5f}, true, true}, {{41, 0, -6.5f}, true, true},
    {{57.8f, 0.57f, -6.5f}, true, true}, {{75, 1, -9.58f}, false, true},
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CarSelectionTest, StepsThroughTheFiveStopsAndBack) {
  CarSelection* s = Start();
  EXPECT_TRUE(next->ActiveSelf());
  EXPECT_FALSE(prev->ActiveSelf());
  for (int k = 1; k <= 4; ++k) {
    s->NextBtnClicked();
    engine.StepSeconds(1.05f);
    EXPECT_EQ(s->count, k);
    ExpectNear(At(), kStops[k].at);
    EXPECT_EQ(next->ActiveSelf(), kStops[k].nextShown) << k;
    EXPECT_EQ(prev->ActiveSelf(), kStops[k].prevShown) << k;
  }
  // The way back starts at 3 because the forward walk ended on stop 4, and it checks that leaving
  // the last stop brings Next back.
  for (int k = 3; k >= 0; --k) {
    s->PrevBtnClicked();
    engine.StepSeconds(1.05f);
    ExpectNear(At(), kStops[k].at);
    EXPECT_EQ(next->ActiveSelf(), kStops[k].nextShown) << k;
    EXPECT_EQ(prev->ActiveSelf(), kStops[k].prevShown) << k;
  }
}

TEST_F(CarSelectionTest, AValueOutsideTheTableMovesNothing) {
  CarSelection* s = Start();
  s->PrevBtnClicked();  // by name: the hidden button cannot be pressed
  engine.StepSeconds(1.05f);
  // The count itself is not clamped and goes to -1. Position and buttons keep their last state
  // because no stop matches.
  EXPECT_EQ(s->count, -1);
  ExpectNear(At(), kStops[0].at);
  EXPECT_FALSE(prev->ActiveSelf());
}

}  // namespace
