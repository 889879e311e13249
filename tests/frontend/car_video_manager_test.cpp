/*
 * Tests unlocking cars by watching videos. The number of videos left and the unlock state live in
 * settings; a finished video lowers the first, and when it reaches zero or below, the unlock is
 * stored, the video button hides and the scene reloads a second later. Because the unlock is
 * stored before that wait, it survives the player leaving early.
 */
#include "frontend/car_video_manager.h"

#include "frontend_fixture.h"

namespace {

class CarVideoManagerTest : public FrontendTest {
 protected:
  CarVideoManagerTest() { UseEmptyBuild(); }

  // Order matters: settings are written before the component starts and reads them, and the scene
  // is loaded before the objects are made, or the load would remove them.
  CarVideoManager* OpenShowroom(int carState, int videosLeft) {
    eng::Settings::SetInt(GameEnums::isCarUnlocked, carState);
    eng::Settings::SetInt(GameEnums::watchVideoCar, videosLeft);
    Open("CarSelection");
    marker = Make("BuiltInCode");  // gone once the scene reloads
    video = MakeButton("VideoBtn");
    select = MakeButton("SelectBtn");
    counter = MakeText("Count", video);
    auto* m = Make("Videos")->AddComponent<CarVideoManager>();
    m->videoBtn = video;
    m->selectBtn = select;
    m->videoText = counter;
    engine.StepFrames(1);
    return m;
  }
  // The marker exists only in code and not in the scene file, so its absence means the scene was
  // loaded again, even though the scene's name is unchanged.
  bool Reloaded() const { return eng::GameObject::Find("BuiltInCode") == nullptr; }

  eng::GameObject *marker = nullptr, *video = nullptr, *select = nullptr;
  eng::Text* counter = nullptr;
};

TEST_F(CarVideoManagerTest, StartShowsTheCounterAndAppliesTheUnlock) {
  OpenShowroom(1, 7);
  EXPECT_EQ(counter->text, "7");
  EXPECT_TRUE(video->ActiveSelf()) << "left as the scene set it while locked";
  EXPECT_TRUE(log.Contains("isCarUnlocked 1"));

  // Loading the scene again replaces the first showroom, so the pointers below refer to new
  // objects.
  OpenShowroom(5, 0);
  EXPECT_FALSE(video->ActiveSelf());
  EXPECT_TRUE(select->ActiveSelf());
  EXPECT_EQ(counter->text, "0");
}

TEST_F(CarVideoManagerTest, AWatchedVideoAboveOneOnlyCounts) {
  CarVideoManager* m = OpenShowroom(1, 10);
  m->WatchVideoSuccessCar();
  EXPECT_EQ(Stored(GameEnums::watchVideoCar), 9);
  EXPECT_EQ(m->count, 9);
  EXPECT_EQ(counter->text, "9");
  EXPECT_EQ(Stored(GameEnums::isCarUnlocked), 1);
  EXPECT_TRUE(video->ActiveSelf());
  // Waits well past the one second reload delay to show that none was queued.
  engine.StepSeconds(2);
  EXPECT_FALSE(Reloaded());
}

struct LastVideo {
  int before;
  int after;
};
class CarVideoLastVideo : public CarVideoManagerTest, public ::testing::WithParamInterface<LastVideo> {};

TEST_P(CarVideoLastVideo, UnlocksEveryCarAtOnceAndReloadsASecondLater) {
  CarVideoManager* m = OpenShowroom(1, GetParam().before);
  m->WatchVideoSuccessCar();
  EXPECT_EQ(Stored(GameEnums::watchVideoCar), GetParam().after);
  EXPECT_EQ(counter->text, std::to_string(GetParam().after));
  EXPECT_EQ(Stored(GameEnums::isCarUnlocked), 5) << "stored before the reload";
  EXPECT_FALSE(video->ActiveSelf()) << "the watch-video control goes at once";
  engine.StepSeconds(0.9f);
  EXPECT_FALSE(Reloaded());
  engine.StepSeconds(0.2f);
  EXPECT_TRUE(Reloaded());
  EXPECT_EQ(ActiveScene(), "CarSelection");
}

// The counter is not held at zero: a stored 0 becomes -1 and -3 becomes -4, and both still unlock.
INSTANTIATE_TEST_SUITE_P(Counters, CarVideoLastVideo,
                         ::testing::Values(LastVideo{1, 0}, LastVideo{0, -1}, LastVideo{-3, -4}));

TEST_F(CarVideoManagerTest, LeavingWithinTheSecondKeepsTheStoredUnlock) {
  OpenShowroom(1, 1)->WatchVideoSuccessCar();
  // Leaves while the reload is waiting. Still being in the menu two seconds later shows that the
  // waiting reload did not pull the player back.
  eng::SceneManager::LoadScene("MenuScene");
  engine.StepSeconds(2);
  EXPECT_EQ(ActiveScene(), "MenuScene");
  EXPECT_EQ(Stored(GameEnums::isCarUnlocked), 5);
}

TEST_F(CarVideoManagerTest, TheSmallestCounterDoesNotWrapAround) {
  CarVideoManager* m = OpenShowroom(1, std::numeric_limits<int>::min());
  // Lowering the smallest int by one would overflow, so the counter stays where it is while the
  // unlock still goes through.
  m->WatchVideoSuccessCar();
  EXPECT_EQ(Stored(GameEnums::watchVideoCar), std::numeric_limits<int>::min());
  EXPECT_EQ(Stored(GameEnums::isCarUnlocked), 5);
}

}  // namespace
