// The finish screen: the progress rule, the finish event and the store links.

#include "gameplay/level_complete.h"

#include "gameplay_fixture.h"
#include "platform/engine/app.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/services/url_opener.h"

namespace {

// Every test starts from faked settings and its own store ids. Open() then creates the screen,
// whose work on opening is the subject of most tests, and Events() and Opened() read back what the
// fake services recorded.
class LevelCompleteTest : public GameplayTest {
 protected:
  LevelCompleteTest() {
    eng::Services::Get().FakeSettings();
    eng::App::SetSetting("ownPackageId", "zud.own");
    eng::App::SetSetting("newGamePackageId", "zud.new");
    eng::App::SetSetting("developerPageQuery", "Zud Games");
  }
  // The app settings are reached through static calls, so they outlive the fixture object.
  // Clearing them keeps these ids out of the next test.
  ~LevelCompleteTest() override { eng::App::ClearSettings(); }
  // Adds the screen to a new object and steps one frame so that its opening work has run before
  // the caller looks. Each call adds one more screen.
  LevelComplete* Open() {
    auto* screen = Make("Screen")->AddComponent<LevelComplete>();
    engine.StepFrames(1);
    return screen;
  }
  const std::vector<eng::AnalyticsEvent>& Events() { return eng::Services::Get().FakeAnalytics().Events(); }
  const std::vector<std::string>& Opened() { return eng::Services::Get().FakeUrls().Opened(); }
};

TEST_F(LevelCompleteTest, ProgressGrowsOnlyFromTheHighestOpenLevelAndIsNotCapped) {
  struct Case {
    int level, progress, stored;
  };
  // Finishing a level at or above the stored progress adds one to the progress, not to the level:
  // level 5 at progress 3 stores 4, not 6. Level 2 at progress 4 leaves 4. Level 10 at 10 stores
  // 11, so no cap applies.
  for (Case c : {Case{3, 3, 4}, Case{2, 4, 4}, Case{10, 10, 11}, Case{5, 3, 4}, Case{1, 0, 1}}) {
    eng::Settings::SetInt(GameEnums::isLevelUnlocked, c.progress);
    SharedSelection::SetLevelNumber(c.level);
    // Without this the message of an earlier round would satisfy the check below.
    log.Clear();
    Open();
    EXPECT_EQ(eng::Settings::GetInt(GameEnums::isLevelUnlocked), c.stored) << c.level << " at " << c.progress;
    EXPECT_TRUE(log.Contains("Level complete"));
  }
}

TEST_F(LevelCompleteTest, TheFinishEventCarriesLevelAndShowroomCarAsIntegers) {
  SharedSelection::SetLevelNumber(4);
  SharedSelection::SetCarIndex(3);
  Open();
  ASSERT_FALSE(Events().empty());
  const eng::AnalyticsEvent& e = Events().back();
  EXPECT_EQ(e.kind, eng::AnalyticsEvent::Kind::Custom);
  EXPECT_EQ(e.name, "LevelComplete_MyEvent");
  ASSERT_EQ(e.values.size(), 2u);
  EXPECT_EQ(e.values[0].first, "LevelNumber");
  // std::get<int> throws when the value is held as another type, so this line checks the type as
  // well as the number.
  EXPECT_EQ(std::get<int>(e.values[0].second), 4);
  EXPECT_EQ(e.values[1].first, "CarUnlocked");
  EXPECT_EQ(std::get<int>(e.values[1].second), 3);
}

TEST_F(LevelCompleteTest, WithoutFrontEndScenesTheChosenNumbersAreReported) {
  GameEnums::iselectedLevel = 2;
  GameEnums::iselectedCar = 5;
  Open();
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(std::get<int>(Events().back().values[0].second), 2);
  EXPECT_EQ(std::get<int>(Events().back().values[1].second), 5);
}

TEST_F(LevelCompleteTest, OpeningCallsThePageHookAfterTheProgress) {
  SharedSelection::SetLevelNumber(6);
  eng::Settings::SetInt(GameEnums::isLevelUnlocked, 6);
  std::vector<int> progressSeen;
  // The hook reads the setting at the moment it is called. Seeing 7 rather than 6 proves that the
  // new progress was stored first, and the single entry proves that the hook ran once.
  PageHook::Connect([&](int page, int level) {
    EXPECT_EQ(page, 4);
    EXPECT_EQ(level, 6);
    progressSeen.push_back(eng::Settings::GetInt(GameEnums::isLevelUnlocked));
  });
  Open();
  EXPECT_EQ(progressSeen, std::vector<int>{7});
}

TEST_F(LevelCompleteTest, StoreButtonsOpenTheirPages) {
  auto* screen = Open();
  screen->RateBtnClicked();
  screen->RateYes();
  screen->MoreGames();
  // The last three calls add no page: six calls leave three addresses.
  screen->RateClose();
  screen->ShareYes();
  screen->ShareBtnClose();
  ASSERT_EQ(Opened().size(), 3u);
  EXPECT_EQ(Opened()[0], "https://play.google.com/store/apps/details?id=zud.own");
  EXPECT_EQ(Opened()[1], Opened()[0]);
  // The space in the developer query must arrive as %20.
  EXPECT_EQ(Opened()[2], "https://play.google.com/store/apps/developer?id=Zud%20Games");
}

TEST_F(LevelCompleteTest, NewGameLinkOpensItsPageThenSendsItsEvent) {
  auto* screen = Open();
  // Opening the screen has already sent the finish event, so the link's event is counted from
  // here.
  size_t before = Events().size();
  screen->NewGameLink();
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], "https://play.google.com/store/apps/details?id=zud.new");
  ASSERT_EQ(Events().size(), before + 1);
  EXPECT_EQ(Events().back().kind, eng::AnalyticsEvent::Kind::Progression);
  EXPECT_EQ(Events().back().status, eng::ProgressionStatus::Start);
  EXPECT_EQ(Events().back().name, "NewGameLinkClickedInLevelComplete1");
}

TEST_F(LevelCompleteTest, NextOpensTheShowroom) {
  UseEmptyBuild({"CarSelection"});
  Open()->NextBtnClicked();
  // The scene change is looked for one frame after the button call.
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "CarSelection");
}

}  // namespace
