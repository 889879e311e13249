// The level's pause page on the shipped level scene: keys and controls, the time scale,
// the driving controls under pages, and where each way out leads.

#include "gameplay/pause_menu.h"

#include "gameplay/car_recovery.h"
#include "gameplay/level_run.h"
#include "gameplay/pre_fail.h"
#include "gameplay/ui_handler.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "real_level_fixture.h"

namespace {

// The helpers run one frame after each input, so the checks that follow see what the menu made of
// it. Paths are looked up in the active scene on each call, so they still work after a button has
// loaded another scene.
class PauseMenuTest : public RealLevelTest {
 protected:
  PauseMenu& Pause() { return *PauseMenu::instance; }
  eng::GameObject* Find(const std::string& path) { return engine.Scenes().Active()->FindByPath(path); }
  // A path that finds nothing and an object switched off by itself or by a parent both read as not
  // shown.
  bool Shown(const std::string& path) {
    eng::GameObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  void Tap(eng::Key key) {
    engine.GetInput().TapKey(key);
    engine.StepFrames(1);
  }
  // The result is taken before the frame runs, because that frame may change the scene and the
  // button pointer must not be used after it.
  bool Press(const std::string& path) {
    eng::GameObject* o = Find(path);
    auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
    bool pressed = b && b->Press();
    engine.StepFrames(1);
    return pressed;
  }
};

TEST_F(PauseMenuTest, BackPauseKeyAndControlOpenThePageThatHoldsTheTimeStill) {
  Load("GameScene", 1);
  ASSERT_NE(PauseMenu::instance.Get(), nullptr);
  EXPECT_TRUE(eng::Input::IsBackKeyClaimed()) << "the kit's exit page stays out of the level";
  EXPECT_TRUE(Shown("UI/DriveControls"));
  EXPECT_TRUE(Shown("UI/PauseBtn"));
  // The second key starts from the state the first one left, so closing the page has to undo all
  // that opening it did.
  for (eng::Key key : {eng::Key::Back, eng::Key::Pause}) {
    Tap(key);
    EXPECT_TRUE(Pause().IsPaused());
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("UI/PausePage"));
    EXPECT_FALSE(Shown("UI/DriveControls"));
    EXPECT_FALSE(Shown("UI/PauseBtn"));
    // Read while the page is already open and compared exactly: a whole second of frames may add
    // nothing to it.
    const float clock = LevelRun::instance->ElapsedSeconds();
    engine.StepSeconds(1.0);
    EXPECT_EQ(LevelRun::instance->ElapsedSeconds(), clock) << "the clock stands still";
    Tap(key);
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("UI/DriveControls"));
  }
  EXPECT_TRUE(Press("UI/PauseBtn"));
  EXPECT_TRUE(Pause().IsPaused());
  EXPECT_TRUE(Press("UI/PausePage/ResumeBtn"));
  EXPECT_FALSE(Pause().IsPaused());
}

TEST_F(PauseMenuTest, TheSavePointLineStepsAsideForThePageAndComesBackForItsTime) {
  Load("GameScene", 1);
  GameManager::_instance->ShowSavePointTextEffect();
  Tap(eng::Key::Pause);
  EXPECT_FALSE(Shown("UI/SavePointText"));
  Tap(eng::Key::Pause);
  EXPECT_TRUE(Shown("UI/SavePointText"));
  engine.StepSeconds(3.1);
  EXPECT_FALSE(Shown("UI/SavePointText"));
  // Closing the page may bring back only a line whose time is still running, so this second pause
  // must not revive the finished one.
  Tap(eng::Key::Pause);
  Tap(eng::Key::Pause);
  EXPECT_FALSE(Shown("UI/SavePointText")) << "its time was over before the pause";
}

TEST_F(PauseMenuTest, ThePreFailPageCoversTheLevelAndCannotBePausedOver) {
  Load("GameScene", 1);
  UIHandler::instance->preLevelFailPage->SetActive(true);
  engine.StepFrames(1);
  EXPECT_FALSE(Shown("UI/DriveControls"));
  EXPECT_FALSE(Shown("UI/PauseBtn"));
  Tap(eng::Key::Back);
  EXPECT_FALSE(Pause().IsPaused());
  EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
}

TEST_F(PauseMenuTest, RestartReloadsTheLevelsOwnSceneAndTheOtherWaysOutLeaveWithTime) {
  // No level is passed, so the fixture leaves iselectedLevel alone and the 4 has to come from the
  // scene. Levels count from 1 and myLevels from 0, hence index 3.
  Load("Level4");
  EXPECT_EQ(GameEnums::iselectedLevel, 4);
  EXPECT_TRUE(GameManager::_instance->myLevels[3]->ActiveSelf());
  Press("UI/PauseBtn");
  ASSERT_TRUE(Press("UI/PausePage/RestartBtn"));
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Level4");
  EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
  // The instance is read again here, since the restart loaded the scene anew.
  EXPECT_FALSE(PauseMenu::instance->IsPaused()) << "the new run starts unpaused";

  struct Case {
    const char* button;
    const char* scene;
  } cases[] = {{"UI/PausePage/LevelsBtn", "LevelSelection"}, {"UI/PausePage/HomeBtn", "MenuScene"}};
  // Each button leaves the level, so every round loads it afresh.
  for (const Case& c : cases) {
    Load("GameScene", 2);
    Press("UI/PauseBtn");
    ASSERT_TRUE(Press(c.button)) << c.button;
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), c.scene);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f) << c.button;
    EXPECT_FALSE(eng::Input::IsBackKeyClaimed()) << "outside a level the back key is the kit's";
  }
}

TEST_F(PauseMenuTest, ResetCarPutsTheCarBackWithoutUsingAReset) {
  Load("GameScene", 1);
  eng::Autopilot::SetAllEnabled(true);
  engine.StepSeconds(4.0);
  eng::Autopilot::SetAllEnabled(false);
  // The count is static and may hold a value from earlier, so it is compared with itself and not
  // with zero.
  const int resets = PreFail::resetCount;
  Press("UI/PauseBtn");
  ASSERT_TRUE(Press("UI/PausePage/ResetCarBtn"));
  EXPECT_FALSE(Pause().IsPaused());
  EXPECT_EQ(Car()->GetComponent<CarRecovery>()->PutBackCount(), 1);
  EXPECT_EQ(PreFail::resetCount, resets);
}

}  // namespace
