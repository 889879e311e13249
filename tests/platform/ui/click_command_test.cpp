/*
 * Runs the click command of the run script against real buttons and checks both the presses and
 * the log lines. Each case builds controls on the fixture's canvas, passes a path to Run, and then
 * reads counters and the captured log. The log is part of the contract, since it tells why a
 * button was not pressed.
 */
#include <gtest/gtest.h>

#include "platform/engine/run_script.h"
#include "platform/ui/pointer_handler.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

// Counts pointer-down events next to the button's own press count, which shows that the command
// goes through pointer dispatch and does not just call the listeners.
struct Feel : Component, PointerHandler {
  int downs = 0;
  void OnPointerDown(const PointerEventData&) override { ++downs; }
};

class ClickCommandTest : public UiTest {
 protected:
  // Wraps the path in a one-line script due at time 0 and runs it at once. A failed ASSERT leaves
  // only this helper, not the calling test.
  void Run(const std::string& line) {
    RunScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 click " + line + "\n", error)) << error;
    script.RunDue(0);
  }
  LogCapture log;
};

TEST_F(ClickCommandTest, PressesTheButtonAtThePathAsATapWould) {
  int presses = 0;
  Button* play = CountingButton("PlayBtn", {0, 0}, {100, 100}, presses);
  auto* feel = play->gameObject().AddComponent<Feel>();
  Run("Canvas/PlayBtn");
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(feel->downs, 1);
  EXPECT_TRUE(log.Contains("click: pressed 'Canvas/PlayBtn'"));
}

TEST_F(ClickCommandTest, HiddenOrNonInteractableButtonsAreLoggedAsNotPressed) {
  int presses = 0;
  Button* hidden = CountingButton("Hidden", {0, 0}, {100, 100}, presses);
  hidden->gameObject().SetActive(false);
  Button* locked = CountingButton("Locked", {0, 0}, {100, 100}, presses);
  locked->interactable = false;
  GameObject* page = GameObject::Create("Page", &canvasObject->transform());
  CountingButton("Inner", {0, 0}, {100, 100}, presses, &page->transform());
  // Inner itself stays active; it is hidden only through its parent, and must be reported as
  // hidden all the same.
  page->SetActive(false);
  Run("Canvas/Hidden");
  Run("Canvas/Locked");
  Run("Canvas/Page/Inner");
  Run("Canvas/Nothing");
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(log.Contains("click: button 'Canvas/Hidden' not pressed: hidden"));
  EXPECT_TRUE(log.Contains("click: button 'Canvas/Locked' not pressed: not interactable"));
  EXPECT_TRUE(log.Contains("click: button 'Canvas/Page/Inner' not pressed: hidden"));
  EXPECT_TRUE(log.Contains("click: no button at 'Canvas/Nothing'"));
}

TEST_F(ClickCommandTest, LooksAmongPersistentObjectsAfterTheActiveScene) {
  int kit = 0, scene = 0;
  GameObject* adkit = GameObject::Create("AdScript");
  CountingButton("CloseBtn", {0, 0}, {50, 50}, kit, &adkit->transform());
  adkit->MarkPersistent();
  Run("AdScript/CloseBtn");
  EXPECT_EQ(kit, 1);
  // The active scene's object of the same path wins.
  GameObject* local = GameObject::Create("AdScript");
  // Same path as the persistent button but a separate counter, so the test can tell which of the
  // two was pressed.
  CountingButton("CloseBtn", {0, 0}, {50, 50}, scene, &local->transform());
  Run("AdScript/CloseBtn");
  EXPECT_EQ(scene, 1);
  EXPECT_EQ(kit, 1);
}

TEST_F(ClickCommandTest, TheLineNeedsExactlyOnePath) {
  RunScript script;
  std::string error;
  EXPECT_FALSE(script.Parse("1 click\n", error));
  EXPECT_FALSE(script.Parse("1 click A B\n", error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
}

}  // namespace
}  // namespace eng::testing
