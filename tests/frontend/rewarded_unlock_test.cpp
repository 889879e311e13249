// The watch-video controls with the real kit and simulated networks: only a video watched
// to its end counts, and only for a screen that is still open.

#include "adkit/adkit_fixture.h"
#include "core/game_enums.h"
#include "frontend/car_video_manager.h"
#include "frontend/level_video_manager.h"
#include "platform/ui/text.h"

namespace {

class RewardedUnlockTest : public AdKitTest {
 protected:
  RewardedUnlockTest() {
    eng::Settings::SetInt(GameEnums::watchVideoCar, 10);
    eng::Settings::SetInt(GameEnums::watchVideoLS, 10);
    // The menu's first page asks for the Admob rewarded video.
    kit->RunActions(AdScript::myPage::menu, 1);
    engine.StepSeconds(1.5);
    screen = eng::GameObject::Create("Showroom");
    cars = screen->AddComponent<CarVideoManager>();
    cars->videoText = eng::GameObject::Create("Count", &screen->transform())->AddComponent<eng::Text>();
    engine.StepFrames(1);
  }

  /// Plays the showing video to its end, or skips it.
  void EndVideo(bool watched) {
    engine.StepFrames(2);
    ASSERT_TRUE(watched ? ads().Finish() : ads().Skip());
    engine.StepFrames(2);
  }

  eng::GameObject* screen = nullptr;
  CarVideoManager* cars = nullptr;
};

TEST_F(RewardedUnlockTest, ASkippedVideoCountsNothingAndAWatchedOneCountsOnce) {
  cars->RequestRewardedVideo();
  EndVideo(false);
  EXPECT_EQ(eng::Settings::GetInt(GameEnums::watchVideoCar), 10);

  cars->RequestRewardedVideo();  // Admob's video is spent: VideoNet serves this one
  EndVideo(true);
  EXPECT_EQ(eng::Settings::GetInt(GameEnums::watchVideoCar), 9);
  EXPECT_EQ(cars->videoText->text, "9");
  EXPECT_EQ(eng::Settings::GetInt(GameEnums::watchVideoLS), 10) << "only the screen that asked counts";
}

TEST_F(RewardedUnlockTest, AVideoThatEndsAfterTheScreenClosedCountsNothing) {
  cars->RequestRewardedVideo();
  eng::GameObject::Destroy(screen);
  EndVideo(true);
  EXPECT_EQ(eng::Settings::GetInt(GameEnums::watchVideoCar), 10);
}

TEST_F(RewardedUnlockTest, TheLevelScreenCountsItsOwnVideos) {
  auto* levels = eng::GameObject::Create("LevelScreen")->AddComponent<LevelVideoManager>();
  engine.StepFrames(1);
  levels->RequestRewardedVideo();
  EndVideo(true);
  EXPECT_EQ(eng::Settings::GetInt(GameEnums::watchVideoLS), 9);
  EXPECT_EQ(eng::Settings::GetInt(GameEnums::watchVideoCar), 10);
}

TEST_F(RewardedUnlockTest, ARewardNobodyAskedForCountsNothing) {
  kit->ShowVideoNetRewardedAd();  // as the free gift popup shows one
  EndVideo(true);
  EXPECT_EQ(eng::Settings::GetInt(GameEnums::watchVideoCar), 10);
  EXPECT_EQ(eng::Settings::GetInt(GameEnums::watchVideoLS), 10);
}

TEST_F(RewardedUnlockTest, WithoutTheKitNothingIsShown) {
  eng::GameObject::Destroy(kitObject);
  engine.StepFrames(1);
  cars->RequestRewardedVideo();
  EXPECT_TRUE(log.Contains("rewarded video: no ad kit in this run"));
  EXPECT_FALSE(ads().Finish());
}

}  // namespace
