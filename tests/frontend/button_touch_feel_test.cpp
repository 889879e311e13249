/*
 * Checks the press effect on a button's scale: a tap makes it swell in x and y, then it returns to
 * the scale it had. The peak is sampled frame by frame, since the end state alone would look the
 * same as no effect.
 */
#include "frontend/button_touch_feel.h"

#include "frontend_fixture.h"
#include "platform/engine/transform.h"
#include "platform/ui/ui_system.h"

namespace {

class ButtonTouchFeelTest : public FrontendTest {};

TEST_F(ButtonTouchFeelTest, PointerDownSwellsInXYAndSpringsBack) {
  eng::GameObject* button = MakeButton("PlayBtn");
  // A scale other than 1 shows that the effect works from the button's own size.
  button->transform().SetLocalScale(glm::vec3(2.0f));
  button->AddComponent<ButtonTouchFeel>();
  engine.StepFrames(1);

  eng::UiSystem::Get().Tap(*button);
  float widest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    engine.StepFrames(1);
    const glm::vec3 s = button->transform().LocalScale();
    widest = std::max(widest, s.x);
    EXPECT_FLOAT_EQ(s.x, s.y);
    EXPECT_FLOAT_EQ(s.z, 2.0f) << "no punch in z";
  }
  EXPECT_GT(widest, 2.1f) << "the control swells";
  engine.StepSeconds(0.1f);
  EXPECT_NEAR(button->transform().LocalScale().x, 2.0f, 1e-4f) << "and ends at its own size";
}

TEST_F(ButtonTouchFeelTest, RepeatedPressesNeverDriftFromTheOwnSize) {
  eng::GameObject* button = MakeButton("NextBtn");
  button->AddComponent<ButtonTouchFeel>();
  engine.StepFrames(1);
  for (int press = 0; press < 5; ++press) {
    eng::UiSystem::Get().Tap(*button);
    // Presses come only seven frames apart, so one can land while the last swell is running.
    // Taking the scale of that moment as the resting size would make the button grow press by
    // press.
    engine.StepFrames(7);
  }
  engine.StepSeconds(1.0f);
  EXPECT_NEAR(button->transform().LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
