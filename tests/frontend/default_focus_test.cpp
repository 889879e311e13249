/*
 * Tests which button holds the UI focus as pages and buttons come and go. By default DefaultFocus
 * takes the focus when its button is shown; with takeWhenShown off it steps in only once the
 * focused button is hidden or destroyed. The first way acts at once on activation, while the
 * fallback is checked after stepping frames.
 */
#include "frontend/default_focus.h"

#include "frontend_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace {

class DefaultFocusTest : public FrontendTest {
 protected:
  DefaultFocusTest() {
    // The canvas pointer is still null during this call, so Make creates a root object without a
    // RectTransform; later calls parent to the canvas by default.
    canvas = Make("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
  /// A laid-out button on the canvas: only those can hold the focus.
  eng::GameObject* MakeButton(const std::string& name, eng::GameObject* parent = nullptr) {
    // The base version calls the base Make, which adds no RectTransform, so the next line has to
    // add one.
    eng::GameObject* o = FrontendTest::MakeButton(name, parent ? parent : canvas);
    o->AddComponent<eng::RectTransform>()->sizeDelta = {200, 80};
    // Buttons are 80 high and placed 100 apart, so no two overlap.
    o->GetComponent<eng::RectTransform>()->anchoredPosition = {0, 100.0f * count++};
    return o;
  }
  eng::GameObject* Make(const std::string& name, eng::GameObject* parent = nullptr) {
    eng::GameObject* o = FrontendTest::Make(name, parent ? parent : canvas);
    if (canvas && !o->GetComponent<eng::RectTransform>()) o->AddComponent<eng::RectTransform>();
    return o;
  }

  eng::GameObject* canvas = nullptr;
  int count = 0;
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
  // No frame is stepped before the next check: the focus must move within the activation itself.
  page->SetActive(true);
  EXPECT_EQ(Ui().Focused(), ButtonOf(sound));
}

TEST_F(DefaultFocusTest, AFallbackTakesOnlyALostFocus) {
  eng::GameObject* next = MakeButton("NextBtn");
  next->AddComponent<DefaultFocus>();
  eng::GameObject* select = MakeButton("SelectBtn");
  select->SetActive(false);
  // Set while the button is hidden, so the flag is already off when the button is first shown.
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
  // The focus goes to the popup button next, so this one can only get it back through the
  // fallback.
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
