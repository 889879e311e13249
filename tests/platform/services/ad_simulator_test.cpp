/*
 * Drives the simulated adverts of three client interfaces, interstitial, rewarded video and
 * VideoNet, through loading, showing and ending. The clients share one simulator, which decides
 * whether a load succeeds, holds the advert on screen and takes the presses on its close and skip
 * controls. Nothing moves by itself: a test starts a load, steps the engine past the latency,
 * shows the advert, and often steps another frame before reading the events. Failures are checked
 * as messages, callback results or log lines.
 */
#include "platform/services/ad_simulator.h"

#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/run_script.h"
#include "platform/engine/time.h"
#include "platform/services/ads.h"
#include "platform/services/services.h"
#include "services_fixture.h"

namespace {

using eng::AdFormat;
using eng::InterstitialAd;
using eng::VideoNet;

class AdSimulatorTest : public ServicesTest {
 protected:
  // Fetched through Services on each call, so it follows whichever simulator Services returns at
  // that moment.
  eng::AdSimulator& sim() { return eng::Services::Get().Ads(); }
};

TEST_F(AdSimulatorTest, InterstitialLoadsAfterTheLatencyOfScaledTime) {
  sim().SetLatencySeconds(2);
  auto ad = InterstitialAd::Create("unit");
  int loaded = 0;
  ad->OnAdLoaded += [&] { ++loaded; };
  ad->LoadAd({});
  engine.StepSeconds(1.9);
  EXPECT_FALSE(ad->IsLoaded());
  eng::Time::SetTimeScale(0);  // scaled time stands still
  engine.StepSeconds(5);
  EXPECT_FALSE(ad->IsLoaded());
  eng::Time::SetTimeScale(1);
  // 1.9 + 0.2 = 2.1 scaled seconds, just past the latency of 2; the 5 seconds at scale 0 added
  // nothing.
  engine.StepSeconds(0.2);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(loaded, 1);
}

TEST_F(AdSimulatorTest, NoFillAndBadUnitIdFailWithAMessage) {
  struct Case {
    const char* unit;
    bool fill;
    const char* message;
  } cases[] = {{"unit", false, "No fill"}, {"", true, "Invalid ad unit ID"}};
  for (auto& c : cases) {
    // The second case queues a successful fill, so its failure has to come from the unit id and
    // not from the fill.
    sim().QueueLoadOutcomes({c.fill});
    auto ad = InterstitialAd::Create(c.unit);
    std::string got;
    ad->OnAdFailedToLoad += [&](const eng::AdFailedToLoadEventArgs& a) { got = a.message; };
    ad->LoadAd({});
    // No latency is set here, so the test relies on the default being shorter than 1.1 seconds;
    // the other tests that step 1.1 do the same.
    engine.StepSeconds(1.1);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(got, c.message);
  }
}

TEST_F(AdSimulatorTest, FillRateDrawsFromTheSeededSource) {
  sim().SetFillRate(0.5);
  sim().SetLatencySeconds(0);
  auto run = [&] {
    // Seeding inside the lambda restarts the random sequence, so both runs draw the same 40
    // outcomes.
    eng::Random::Seed(42);
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      auto ad = InterstitialAd::Create("u");
      ad->LoadAd({});
      engine.StepFrames(1);
      pattern += ad->IsLoaded() ? '1' : '0';
    }
    return pattern;
  };
  std::string a = run(), b = run();
  EXPECT_EQ(a, b);
  // Both outcomes must occur, otherwise two runs that always fill, or never do, would pass as
  // equal.
  EXPECT_NE(a.find('1'), std::string::npos);
  EXPECT_NE(a.find('0'), std::string::npos);
}

TEST_F(AdSimulatorTest, ShownInterstitialIsSpentAndClosesWithItsEvent) {
  auto ad = InterstitialAd::Create("unit");
  std::vector<std::string> events;
  ad->OnAdOpening += [&] { events.push_back("opening"); };
  ad->OnAdClosed += [&] { events.push_back("closed"); };
  ad->Show();  // not loaded: nothing
  EXPECT_FALSE(sim().IsShowing());
  ad->LoadAd({});
  engine.StepSeconds(1.1);
  ad->Show();
  // Showing uses the loaded advert up at once, before it is closed; another show needs another
  // load.
  EXPECT_FALSE(ad->IsLoaded());
  auto overlay = sim().Showing();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->network, "Admob");
  EXPECT_EQ(overlay->format, AdFormat::Interstitial);
  EXPECT_EQ(overlay->title, "Test advert");
  EXPECT_TRUE(overlay->canClose);
  EXPECT_FALSE(sim().Skip());  // interstitials have no skip control
  EXPECT_TRUE(sim().Close());
  // The events are compared after one more frame, so the test does not require the closed event to
  // arrive inside Close itself.
  engine.StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(ad->GetState(), InterstitialAd::State::Spent);
}

TEST_F(AdSimulatorTest, ReplacedInterstitialDroppedWhileLoadingIsQuiet) {
  auto first = InterstitialAd::Create("unit");
  int firstLoaded = 0;
  first->OnAdLoaded += [&] { ++firstLoaded; };
  first->LoadAd({});
  // Drops the test's handle while the load is still under way. The 1.5 seconds that follow cover
  // the time at which the load would have reported.
  first.reset();
  engine.StepSeconds(1.5);
  EXPECT_EQ(firstLoaded, 0);
}

TEST_F(AdSimulatorTest, RewardedVideoCountsDownThenRewards) {
  auto& rv = eng::RewardBasedVideoAd::Instance();
  std::vector<std::string> events;
  rv.OnAdLoaded += [&] { events.push_back("loaded"); };
  rv.OnAdOpening += [&] { events.push_back("opening"); };
  rv.OnAdStarted += [&] { events.push_back("started"); };
  rv.OnAdRewarded += [&](const eng::Reward& r) { events.push_back(eng::Str("rewarded ", r.amount, " ", r.type)); };
  rv.OnAdClosed += [&] { events.push_back("closed"); };
  rv.LoadAd({}, "rewarded-unit");
  engine.StepSeconds(1.1);
  ASSERT_TRUE(rv.IsLoaded());
  rv.Show();
  EXPECT_FALSE(rv.IsLoaded());
  engine.StepSeconds(2);
  auto o = sim().Showing();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->format, AdFormat::RewardedVideo);
  // The video lasts 5 seconds: after 2 of them 3 are left. The tolerance of 0.05 allows for time
  // moving in whole frames.
  EXPECT_NEAR(o->secondsLeft, 3, 0.05);
  EXPECT_TRUE(o->canSkip);
  EXPECT_FALSE(o->canClose);
  // 2 + 3.1 = 5.1 seconds, past the end. The overlay stays up with the reward given until it is
  // closed, which is why closed comes last in the event list.
  engine.StepSeconds(3.1);
  o = sim().Showing();
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->rewarded);
  EXPECT_TRUE(o->canClose);
  sim().Close();
  engine.StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded 10 coins", "closed"}));
}

TEST_F(AdSimulatorTest, RewardedVideoSkippedOrClosedEarlyGivesNoReward) {
  for (bool viaSkip : {true, false}) {
    eng::Engine fresh;  // one rewarded object per engine
    auto& rv = eng::RewardBasedVideoAd::Instance();
    int rewards = 0, closes = 0;
    rv.OnAdRewarded += [&](const eng::Reward&) { ++rewards; };
    rv.OnAdClosed += [&] { ++closes; };
    rv.LoadAd({}, "u");
    fresh.StepSeconds(1.1);
    rv.Show();
    fresh.StepSeconds(1);
    // Close works here too, although canClose is false during the countdown; it ends the video
    // without a reward.
    EXPECT_TRUE(viaSkip ? eng::Services::Get().Ads().Skip() : eng::Services::Get().Ads().Close());
    // With the 1 second already played this goes beyond the 5 second video, so a countdown still
    // running after the close would show up as a reward.
    fresh.StepSeconds(6);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(AdSimulatorTest, VideoNetBecomesReadyAndReportsShowResults) {
  VideoNet::Initialize("1234567", false);
  EXPECT_FALSE(VideoNet::IsReady());
  engine.StepSeconds(1.1);
  ASSERT_TRUE(VideoNet::IsReady());
  ASSERT_TRUE(VideoNet::IsReady(VideoNet::kRewardedPlacement));

  std::vector<VideoNet::ShowResult> results;
  auto cb = VideoNet::ShowOptions{[&](VideoNet::ShowResult r) { results.push_back(r); }};
  // Showing uses up the placement, as with an interstitial, but VideoNet then loads the next
  // advert without being asked.
  VideoNet::Show(VideoNet::kRewardedPlacement, cb);
  EXPECT_FALSE(VideoNet::IsReady(VideoNet::kRewardedPlacement));
  EXPECT_EQ(sim().Showing()->network, "VideoNet");
  sim().Finish();
  engine.StepSeconds(1.1);  // reloads by itself
  VideoNet::Show(VideoNet::kRewardedPlacement, cb);
  sim().Skip();
  engine.StepFrames(1);
  // One frame after the skip is too soon for the reload. The callback still runs, with Failed, so
  // a caller waiting for a result gets one.
  VideoNet::Show(VideoNet::kRewardedPlacement, cb);  // not reloaded yet
  engine.StepFrames(1);
  EXPECT_EQ(results, (std::vector<VideoNet::ShowResult>{VideoNet::ShowResult::Finished, VideoNet::ShowResult::Skipped,
                                                        VideoNet::ShowResult::Failed}));
}

TEST_F(AdSimulatorTest, VideoNetWithABadGameIdIsNeverReady) {
  VideoNet::Initialize("12ab", false);
  engine.StepSeconds(3);
  // A bad id does not undo the initialisation: callers must ask IsReady, since IsInitialized says
  // nothing about adverts.
  EXPECT_TRUE(VideoNet::IsInitialized());
  EXPECT_FALSE(VideoNet::IsReady());
  EXPECT_TRUE(log.Contains("ads: VideoNet game id '12ab' is not seven digits; no advert will be ready"));
}

TEST_F(AdSimulatorTest, OnlyOneAdvertAtATime) {
  VideoNet::Initialize("1234567", true);
  auto ad = InterstitialAd::Create("u");
  ad->LoadAd({});
  engine.StepSeconds(1.1);
  VideoNet::Show();
  // The second Show is ignored while VideoNet holds the screen, and the interstitial is not spent
  // by it.
  ad->Show();
  EXPECT_EQ(sim().Showing()->network, "VideoNet");
  EXPECT_TRUE(ad->IsLoaded());  // still held for later
}

TEST_F(AdSimulatorTest, HandlersTiedToADestroyedOwnerAreSkipped) {
  auto owner = std::make_unique<eng::Object>();
  auto ad = InterstitialAd::Create("u");
  int calls = 0;
  ad->OnAdLoaded.Subscribe(*owner, [&] { ++calls; });
  // The owner goes before the load starts, so the advert still loads but the handler tied to the
  // owner must not run.
  owner.reset();
  ad->LoadAd({});
  engine.StepSeconds(1.1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(calls, 0);
}

TEST_F(AdSimulatorTest, ScriptCommandsActOnTheShowingAdvert) {
  auto ad = InterstitialAd::Create("u");
  ad->LoadAd({});
  engine.StepSeconds(1.1);
  ad->Show();
  eng::RunScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("0 ad close\n0 ad skip\n0 offline\n", error)) << error;
  // The three commands are due at time 0 and the clock is past 1 second, so they run together in
  // script order: the close comes first and leaves the skip nothing to act on.
  script.RunDue(engine.GetTime().UnscaledTime());
  EXPECT_FALSE(sim().IsShowing());
  EXPECT_TRUE(log.Contains("script: ad skip: no advert that can skip is showing"));
  // An unknown ad command is refused when the script is parsed, not when it would run.
  EXPECT_FALSE(script.Parse("0 ad dance\n", error));
}

}  // namespace

namespace {

TEST(AdSimulatorRewardSetting, TheMakersAmountIsUsedAndANonNumberKeepsTheDefaultWithAWarning) {
  // The warnings provoked below are expected, so they are kept off the test output; LogCapture
  // still sees them.
  eng::Log::SetStderr(false);
  for (auto [text, expected] : {std::pair{"25", 25.0}, std::pair{"lots", 10.0}, std::pair{"", 10.0}}) {
    eng::Engine engine;
    eng::LogCapture log;
    eng::App::SetSetting("admobRewardAmount", text);
    auto& rv = eng::RewardBasedVideoAd::Instance();
    // -1 stands for no reward event, so a missing event cannot pass for an amount.
    double got = -1;
    rv.OnAdRewarded += [&](const eng::Reward& r) { got = r.amount; };
    rv.LoadAd({}, "u");
    engine.StepSeconds(1.1);
    rv.Show();
    engine.StepSeconds(6);
    EXPECT_DOUBLE_EQ(got, expected) << text;
    // The warning must appear in exactly the cases that fall back to 10, and not for 25.
    EXPECT_EQ(log.Contains("is not a number"), expected == 10.0) << text;
  }
  // Puts the amount back to 10 for tests that run later in this process and expect the default
  // reward.
  eng::App::SetSetting("admobRewardAmount", "10");
  eng::Log::SetStderr(true);
}

}  // namespace
