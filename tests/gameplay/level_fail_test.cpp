/*
 * Drives the failure screen's two buttons and checks which scene is active afterwards, then checks
 * what the screen passes to the page hook. Each button test first registers a build list without
 * content, since the scenes a retry can reach depend on it. Press() then creates a screen, calls
 * the button and steps a frame.
 */
#include "gameplay/level_fail.h"

#include "gameplay_fixture.h"

namespace {

class LevelFailTest : public GameplayTest {
 protected:
  // Takes the button as a member pointer. The step comes after the call, so the requested scene is
  // in place when Press() returns.
  void Press(void (LevelFail::*button)()) {
    auto* screen = Make("Screen")->AddComponent<LevelFail>();
    (screen->*button)();
    engine.StepFrames(1);
  }
};

std::vector<std::string> LevelsBuild() {
  std::vector<std::string> names = {"MenuScene", "LevelSelection"};
  for (int i = 1; i <= 10; ++i) names.push_back("Level" + std::to_string(i));
  return names;
}

TEST_F(LevelFailTest, RetryRequestsTheLevelSceneAfterTheSelectionForLevelsOneToTen) {
  UseEmptyBuild(LevelsBuild());
  for (int level = 1; level <= 10; ++level) {
    SharedSelection::SetLevelNumber(level);
    Press(&LevelFail::RetryBtnClicked);
    EXPECT_EQ(ActiveScene(), "Level" + std::to_string(level));
    // Retry asks for two scenes in a row and the later request wins, which the log line records.
    // The closing quote in the text keeps 'Level1' from matching 'Level10'.
    EXPECT_TRUE(log.Contains("scene 'LevelSelection' replaced by 'Level" + std::to_string(level) +
                             "' before it started"));
  }
}

TEST_F(LevelFailTest, RetryOutsideOneToTenRequestsOnlyTheSelection) {
  UseEmptyBuild(LevelsBuild());
  // Both neighbours of the range 1 to 10, and a negative number.
  for (int level : {0, 11, -1}) {
    SharedSelection::SetLevelNumber(level);
    log.Clear();
    Press(&LevelFail::RetryBtnClicked);
    EXPECT_EQ(ActiveScene(), "LevelSelection") << level;
    EXPECT_FALSE(log.Contains("scene 'LevelSelection' replaced by")) << level;
  }
}

TEST_F(LevelFailTest, RetryInABuildWithoutLevelScenesStaysOnTheSelection) {
  UseEmptyBuild({"MenuScene", "LevelSelection"});
  SharedSelection::SetLevelNumber(4);
  Press(&LevelFail::RetryBtnClicked);
  // Level4 is not in this build list, so the earlier request for the selection stands.
  EXPECT_EQ(ActiveScene(), "LevelSelection");
}

TEST_F(LevelFailTest, RetryFallsBackToTheChosenLevelWhenNoSelectionRan) {
  UseEmptyBuild(LevelsBuild());
  GameEnums::iselectedLevel = 7;
  Press(&LevelFail::RetryBtnClicked);
  EXPECT_EQ(ActiveScene(), "Level7");
}

TEST_F(LevelFailTest, HomeOpensTheMenu) {
  UseEmptyBuild(LevelsBuild());
  Press(&LevelFail::HomeBtnClicked);
  EXPECT_EQ(ActiveScene(), "MenuScene");
}

TEST_F(LevelFailTest, OpeningCallsThePageHookOnlyWhenAKitIsConnected) {
  SharedSelection::SetLevelNumber(3);
  Make("Screen")->AddComponent<LevelFail>();
  engine.StepFrames(1);  // no kit: skipped
  std::vector<std::pair<int, int>> calls;
  PageHook::Connect([&](int page, int level) { calls.emplace_back(page, level); });
  Make("Screen2")->AddComponent<LevelFail>();
  engine.StepFrames(1);
  // The first screen opened before the hook was connected and is not reported later.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(5, 3));
}

}  // namespace
