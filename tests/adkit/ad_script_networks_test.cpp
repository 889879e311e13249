/*
 * Drives the ad kit's interstitials, rewarded videos and delayed internal popup against simulated
 * networks on a virtual clock. A test calls the kit, steps the engine so that loads and callbacks
 * can run, ends the showing ad through the simulator, and then checks the log, the load counts or
 * the reward state. The fixture sets a load latency of 1 s, hence the many waits of 1.5 s, and
 * clears the log after its own start-up, so log counts cover the test body alone.
 */
#include <string>

#include "adkit_fixture.h"

namespace {

class NetworksTest : public AdKitTest {
 protected:
  /// Requests the Admob rewarded video the way the menu page does, and lets it load.
  void LoadAdmobRewarded() {
    // This has to stay in a void function, since ASSERT_TRUE returns from the function it stands
    // in without a value.
    kit->RunActions(AdScript::myPage::menu, 1);
    engine.StepSeconds(1.5);
    ASSERT_TRUE(eng::RewardBasedVideoAd::Instance().IsLoaded());
  }
  /// A stand-in for a screen that grants something for a watched video.
  struct Screen : eng::Component {
    // A counter rather than a flag, so that a reward granted twice shows up as 2.
    int rewards = 0;
  };
  Screen* MakeScreen() { return eng::GameObject::Create("Screen")->AddComponent<Screen>(); }
};

// Both requests are made without stepping the clock, so the second finds the first still loading;
// the log shows that as "none" and then "loading".
TEST_F(NetworksTest, ASecondRequestReplacesTheFirstInterstitial) {
  kit->RequestInterstitialAds();
  auto first = kit->interstitial;
  kit->RequestInterstitialAds();
  EXPECT_NE(kit->interstitial, first);
  engine.StepSeconds(1.5);
  EXPECT_TRUE(kit->interstitial->IsLoaded());
  EXPECT_TRUE(log.Contains("Admob requested___none__istimerShowAd : true"));
  EXPECT_TRUE(log.Contains("Admob requested___loading__istimerShowAd : true"));
}

// The 60 s wait gives an automatic reload ample time to appear; the load count staying at 1 shows
// that closing alone triggers none.
TEST_F(NetworksTest, AClosedInterstitialIsLoggedAndNothingIsRequestedUntilAChainFindsItSpent) {
  kit->RequestInterstitialAds();
  engine.StepSeconds(1.5);
  kit->ShowAdmobAdd();
  engine.StepFrames(1);
  ASSERT_TRUE(ads().IsShowing());
  ads().Close();
  engine.StepSeconds(60);
  EXPECT_EQ(log.Count("interstitial ad closed"), 1);
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 1);
  EXPECT_FALSE(kit->interstitial->IsLoaded());
}

TEST_F(NetworksTest, ShowingWithoutAnInterstitialDoesNothing) {
  kit->ShowAdmobAdd();
  engine.StepFrames(1);
  EXPECT_FALSE(ads().IsShowing());
}

// The timer is set to 3 as a marker: the offline call must leave it alone, while the online call
// sets it to AdtoAdDelay.
TEST_F(NetworksTest, InitialisingWithoutAConnectionRequestsNothing) {
  SetOnline(false);
  kit->admobTimer = 3;
  kit->InitializeAllAds();
  EXPECT_TRUE(log.Contains("internet not connected not initializing any ads... admob and ironsource"));
  EXPECT_EQ(kit->interstitial, nullptr);
  EXPECT_EQ(kit->admobTimer, 3);
  SetOnline(true);
  kit->InitializeAllAds();
  EXPECT_NE(kit->interstitial, nullptr);
  EXPECT_EQ(kit->admobTimer, kit->AdtoAdDelay);
}

TEST_F(NetworksTest, AnAdmobRewardOfTenCoinsIsLoggedAndReachesTheRewardHook) {
  LoadAdmobRewarded();
  eng::App::SetSetting("admobRewardType", "coins");
  eng::App::SetSetting("admobRewardAmount", "10");
  kit->ShowAdmobRewardedAd();
  engine.StepFrames(1);
  ads().Finish();
  engine.StepFrames(2);
  const auto texts = log.Texts();
  // Gives the index of the first exact match, or texts.size() when the line is absent. The last
  // comparison below therefore proves that the hook's line was logged, and the one before it that
  // the reward line came earlier.
  auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at("show admob rewarde based video___________!111111111"),
            at("show admob rewarde based video___________!2222222222"));
  EXPECT_LT(at("HandleRewardBasedVideoRewarded event received for reward here 10 coins"),
            at("add success logic here"));
  EXPECT_LT(at("add success logic here"), static_cast<long>(texts.size()));
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
}

// The cases rule out common shortcuts: a default stream would print 1234567 as 1.23457e+06 and
// 12.345678 as 12.3457, while std::to_string would turn 0.5 into 0.500000.
TEST_F(NetworksTest, TheRewardLineGivesTheAmountAsItsPlainDecimalNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234567", "1234567"}, {"12.345678", "12.345678"}, {"0.5", "0.5"},
      {"100000000000000000000", "100000000000000000000"}, {"-3", "-3"},
  };
  for (const auto& [setting, shown] : cases) {
    eng::App::SetSetting("admobRewardType", "coins");
    eng::App::SetSetting("admobRewardAmount", setting);
    kit->HandleRewardBasedVideoRewarded("coins", std::stod(setting));
    EXPECT_TRUE(log.Contains(std::string("HandleRewardBasedVideoRewarded event received for reward here ") + shown +
                             " coins"))
        << setting;
  }
  // And through the simulated network, the amount the maker's setting gives.
  LoadAdmobRewarded();
  eng::App::SetSetting("admobRewardAmount", "12.345678");
  kit->ShowAdmobRewardedAd();
  engine.StepFrames(1);
  ads().Finish();
  engine.StepFrames(2);
  // One match comes from the direct handler call in the loop, the other from the video just
  // finished.
  EXPECT_EQ(log.Count("HandleRewardBasedVideoRewarded event received for reward here 12.345678 coins"), 2);
}

// The Admob load count stays at 1, so the first video is spent and not replaced when the second
// call has to choose a network; VideoNet's video was already loaded by the fixture.
TEST_F(NetworksTest, AfterTheAdmobRewardedVideoWasShownVideoNetTakesOver) {
  LoadAdmobRewarded();
  kit->ShowRewardedVideo();
  engine.StepFrames(1);
  EXPECT_EQ(ads().Showing()->network, "Admob");
  ads().Finish();
  engine.StepFrames(2);
  kit->ShowRewardedVideo();
  engine.StepFrames(1);
  ASSERT_TRUE(ads().IsShowing());
  EXPECT_EQ(ads().Showing()->network, "VideoNet");
  EXPECT_EQ(ads().LoadCount("Admob rewarded"), 1);
}

TEST_F(NetworksTest, ShowAdmobRewardedAdWithoutAVideoSaysSo) {
  kit->ShowAdmobRewardedAd();
  EXPECT_TRUE(log.Contains("google reward based video not loaded"));
  EXPECT_FALSE(ads().IsShowing());
}

TEST_F(NetworksTest, AVideoNetRewardedVideoSkippedGrantsNothingAndFinishedReachesTheHook) {
  kit->ShowVideoNetRewardedAd();
  engine.StepFrames(1);
  ads().Skip();
  engine.StepFrames(2);
  EXPECT_TRUE(log.Contains("skipped "));
  EXPECT_FALSE(log.Contains("add success logic here"));

  engine.StepSeconds(1.5);  // the placement reloads
  kit->ShowVideoNetRewardedAd();
  engine.StepFrames(1);
  ads().Finish();
  engine.StepFrames(2);
  EXPECT_EQ(log.Count("add success logic here"), 1);
}

// Calls the result handler directly, so no advert has to fail in the simulator.
TEST_F(NetworksTest, AFailedResultIsLogged) {
  kit->HandleAdResult(eng::VideoNet::ShowResult::Failed);
  EXPECT_TRUE(log.Contains("failed to launch ad")) << ::testing::PrintToString(log.Texts());
  EXPECT_FALSE(log.Contains("add success logic here"));
}

// Checks at 1.9 s and 2.1 s, just either side of the 2 s delay.
TEST_F(NetworksTest, TheInternalAdvertOpensItsPopupAfterItsDelay) {
  kit->StartRoutine("ShowInternalAd", kit->ShowInternalAd(2));
  engine.StepSeconds(1.9);
  EXPECT_FALSE(internalAdPopup->ActiveSelf());
  engine.StepSeconds(0.2);
  EXPECT_TRUE(internalAdPopup->ActiveSelf());
}

// The callback belongs to one request: the second video finishes too, yet the count stays at 1.
TEST_F(NetworksTest, AWatchedVideoRewardsTheScreenThatAskedOnce) {
  Screen* screen = MakeScreen();
  kit->ShowRewardedVideo(*screen, [screen] { ++screen->rewards; });
  engine.StepFrames(1);
  ads().Finish();
  engine.StepFrames(2);
  EXPECT_EQ(screen->rewards, 1);
  // A later video asked for by nobody (the gift popup's) grants this screen nothing.
  engine.StepSeconds(1.5);
  kit->ShowVideoNetRewardedAd();
  engine.StepFrames(1);
  ads().Finish();
  engine.StepFrames(2);
  EXPECT_EQ(screen->rewards, 1);
}

// Runs three unrewarded outcomes in a row on one screen: a skipped VideoNet video, an Admob video
// closed early, and a request with nothing to show. The expectation must be dropped each time, or
// a later video could pay this screen; the final count of 0 covers all three.
TEST_F(NetworksTest, ASkippedOrImpossibleVideoRewardsNobodyLater) {
  Screen* screen = MakeScreen();
  kit->ShowRewardedVideo(*screen, [screen] { ++screen->rewards; });
  engine.StepFrames(1);
  ads().Skip();
  engine.StepFrames(2);
  EXPECT_FALSE(rewards->IsRewardExpected());

  LoadAdmobRewarded();
  kit->ShowRewardedVideo(*screen, [screen] { ++screen->rewards; });
  engine.StepFrames(1);
  ads().Close();  // closed before the reward: a skip
  engine.StepFrames(2);
  EXPECT_FALSE(rewards->IsRewardExpected());

  // VideoNet's default placement was just shown: nothing can be shown, nobody waits.
  engine.StepSeconds(1.5);
  kit->ShowVideoNetAd();
  kit->ShowRewardedVideo(*screen, [screen] { ++screen->rewards; });
  EXPECT_FALSE(rewards->IsRewardExpected());
  ads().Close();
  engine.StepFrames(2);
  EXPECT_EQ(screen->rewards, 0);
}

// The callback captures a local flag instead of the screen, so a mistaken call would be recorded
// without touching the destroyed object. The reward hook still logs its line; just the screen's
// callback is left out.
TEST_F(NetworksTest, AScreenGoneBeforeTheVideoEndsIsNotCalled) {
  Screen* screen = MakeScreen();
  bool called = false;
  kit->ShowRewardedVideo(*screen, [&called] { called = true; });
  eng::GameObject::Destroy(&screen->gameObject());
  engine.StepFrames(1);
  ads().Finish();
  engine.StepFrames(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("add success logic here"));
}

}  // namespace
