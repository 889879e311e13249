#include "frontend/default_focus.h"

#include "frontend_fixture.h"
#include "platform/ui/ui_system.h"

namespace {

class DefaultFocusTest : public FrontendTest {
 protected:
  eng::Button* ButtonOf(eng::GameObject* o) { return o->GetComponent<eng::Button>(); }
  eng::UiSystem& Ui() { return eng::UiSystem::Get(); }
};

TEST_F(DefaultFocusTest, APageThatShowsFocusesItsButton) {
  eng::GameObject* page = Make("SettingsPage");
  page->SetActive(false);
  eng::GameObject* sound = MakeButton("SoundBtn", page);
  sound->AddComponent<DefaultFocus>();
  eng::GameObject* other = MakeButton("PlayBtn");
  Ui().SetFocus(ButtonOf(other));
  engine.StepFrames(1);
  EXPECT_EQ(Ui().Focused(), ButtonOf(other));
  page->SetActive(true);
  EXPECT_EQ(Ui().Focused(), ButtonOf(sound));
}

TEST_F(DefaultFocusTest, AFallbackTakesOnlyALostFocus) {
  eng::GameObject* next = MakeButton("NextBtn");
  next->AddComponent<DefaultFocus>();
  eng::GameObject* select = MakeButton("SelectBtn");
  select->SetActive(false);
  select->AddComponent<DefaultFocus>()->takeWhenShown = false;
  engine.StepFrames(1);
  ASSERT_EQ(Ui().Focused(), ButtonOf(next));

  select->SetActive(true);
  engine.StepFrames(1);
  EXPECT_EQ(Ui().Focused(), ButtonOf(next)) << "a usable focus is left alone";

  next->SetActive(false);  // Next hides on the last car
  engine.StepFrames(1);
  EXPECT_EQ(Ui().Focused(), ButtonOf(select));
}

TEST_F(DefaultFocusTest, ADestroyedFocusIsTakenBack) {
  eng::GameObject* play = MakeButton("PlayBtn");
  play->AddComponent<DefaultFocus>()->takeWhenShown = false;
  eng::GameObject* popup = MakeButton("PopupBtn");
  Ui().SetFocus(ButtonOf(popup));
  engine.StepFrames(1);
  EXPECT_EQ(Ui().Focused(), ButtonOf(popup));
  eng::GameObject::Destroy(popup);
  engine.StepFrames(2);
  EXPECT_EQ(Ui().Focused(), ButtonOf(play));
}

}  // namespace
