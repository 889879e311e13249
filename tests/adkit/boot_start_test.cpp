// What the ad kit does when it is created and when the first scene starts.

#include "boot_fixture.h"
#include "platform/services/analytics.h"
#include "platform/services/ads.h"
#include "remoteconfig/config_documents.h"

namespace boottest {
namespace {

using BootStartTest = BootTest;

// No "firstTime" value is stored here, and that is what makes it a first run. The popups are
// checked before any further frame is stepped, while the gift keys get one more frame.
TEST_F(BootStartTest, FirstRunShowsThePrivacyNoticeWithTheLoadingPageAndSeedsTheGiftKeys) {
  ServeDocument(testdocs::Good());
  Boot();
  EXPECT_TRUE(log.Contains("AdscriptAwake"));
  EXPECT_TRUE(Active(Kit().loadingPage));
  EXPECT_TRUE(Active(Kit().privacyPopup));
  // The loop goes over pointers to the kit's members and prints the name of a popup that is
  // wrongly open.
  for (auto* popup : {&Kit().exitPopUp, &Kit().MenuAd, &Kit().ratePopup, &Kit().sharePopup, &Kit().freeGiftPopUp,
                      &Kit().moreGamesPopup, &Kit().internalAdPopup})
    EXPECT_FALSE(Active(*popup)) << (*popup)->Name();
  engine.StepFrames(1);
  for (const char* key : {"isFbLike", "isShare", "isSubscribe"}) EXPECT_EQ(eng::Settings::GetString(key), "false") << key;
}

TEST_F(BootStartTest, LaterRunKeepsTheNoticeClosedAndTheGiftKeysAsTheyAre) {
  // Both values have to be stored before Boot, because the kit consults them while it starts.
  eng::Settings::SetInt("firstTime", 1);
  eng::Settings::SetString("isShare", "true");
  ServeDocument(testdocs::Good());
  Boot();
  engine.StepFrames(1);
  EXPECT_FALSE(Active(Kit().privacyPopup));
  EXPECT_TRUE(Active(Kit().loadingPage));
  // The gift keys are seeded one by one: a stored "true" survives, while the absent isFbLike still
  // gets its "false".
  EXPECT_EQ(eng::Settings::GetString("isShare"), "true");
  EXPECT_EQ(eng::Settings::GetString("isFbLike"), "false");
}

TEST_F(BootStartTest, StartStepsInOrder) {
  // Set before Boot, because the kit builds gameLink from it during its start.
  eng::App::SetSetting("packageId", "zud.test.app");
  ServeDocument(testdocs::Good());
  Boot();
  engine.StepFrames(1);
  AdScript& kit = Kit();
  EXPECT_EQ(kit.gameName, eng::App::ProductName());
  EXPECT_EQ(kit.gameLink, "https://play.google.com/store/apps/details?id=zud.test.app");
  EXPECT_TRUE(log.Contains("Admob Id is ::" + kit.admobID));
  EXPECT_TRUE(kit.istimerShowAd);
  EXPECT_EQ(kit.admobTimer, 30) << "the scene value of AdtoAdDelay at start";
  // One frame after the start the call is still waiting, so it was scheduled and not run at once.
  EXPECT_TRUE(kit.IsCallPending("ConvertToInt"));
  EXPECT_TRUE(eng::VideoNet::IsInitialized());
  // The video advert object is shared by the whole process. A handler registered twice, or left
  // behind by an earlier kit, would raise one of the counts below to 2.
  ASSERT_EQ(kit.rewardBasedVideo, &eng::RewardBasedVideoAd::Instance());
  EXPECT_EQ(kit.rewardBasedVideo->OnAdLoaded.Count(), 1u);
  EXPECT_EQ(kit.rewardBasedVideo->OnAdFailedToLoad.Count(), 1u);
  EXPECT_EQ(kit.rewardBasedVideo->OnAdRewarded.Count(), 1u);
  EXPECT_EQ(kit.rewardBasedVideo->OnAdLeavingApplication.Count(), 1u);
  const auto& events = eng::Services::Get().FakeAnalytics().Events();
  // Stops the test here, since reading the first element of an empty list is undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].status, eng::ProgressionStatus::Start);
  EXPECT_EQ(events[0].name, "AdscriptScene");
  EXPECT_EQ(events[0].name2, std::optional<std::string>("GameOpened"));
  EXPECT_EQ(events[0].score, 0);
  engine.StepFrames(3);
  EXPECT_TRUE(eng::AppAnalytics::IsAnalyticsCollectionEnabled()) << "the second analytics SDK is switched on";
  // The setting belongs to the process and not to the test, so the default goes back for the tests
  // that follow.
  eng::App::SetSetting("packageId", eng::App::kDefaultPackageId);
}

TEST_F(BootStartTest, ConnectionTestAsksAfreshEveryTime) {
  ServeDocument(testdocs::Good());
  Boot();
  auto& probe = eng::Services::Get().FakeReachability();
  using R = eng::NetworkReachability;
  // The lost connection stands between two working ones, so an answer remembered from an earlier
  // round would be wrong in the second or the third. Both kinds of network count as connected.
  for (auto [state, expected] : {std::pair{R::ReachableViaLocalAreaNetwork, true},
                                 std::pair{R::NotReachable, false},
                                 std::pair{R::ReachableViaCarrierDataNetwork, true}}) {
    probe.Set(state);
    // The first and third rounds expect the same line; without clearing, the third would pass on
    // the line of the first.
    log.Clear();
    EXPECT_EQ(Kit().InternetRechability(), expected);
    EXPECT_TRUE(log.Contains(expected ? "network connected_____" : "network not connected_____"));
  }
}

}  // namespace
}  // namespace boottest
