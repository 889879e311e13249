/*
 * Reports game pages to the kit through RunActions and checks what each visit sets off: a log
 * line, a progression event and, for some pages, advert work. Menu visits request the rewarded
 * video, in-game visits count towards the threshold that initialises the adverts, and the complete
 * and fail pages schedule a delayed ShowAd call. The start counter in GameEnumsData is static, so
 * the fixture resets it for each test. The threshold comes from the reader as text, and
 * ConvertToInt has to run again after a test changes it.
 */
#include <string>
#include <vector>

#include "adkit_fixture.h"

namespace {

using Page = AdScript::myPage;

// One page visit and the exact trace it must leave. The event is compared as a whole text, with
// the level joined to the page name: level 3 in the game gives My_InGame3.
struct PageCase {
  Page page;
  int level;
  const char* pageLine;
  const char* event;
};

class PageEvents : public AdKitTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageEvents, LogThePageAndSendItsProgressionEventOnlineAndOffline) {
  const PageCase& c = GetParam();
  for (bool online : {true, false}) {
    SetOnline(online);
    // Both passes use the same kit. Without this clearing, the second would count two events and
    // could find the page line left by the first.
    eng::Services::Get().FakeAnalytics().Clear();
    log.Clear();
    kit->RunActions(c.page, c.level);
    EXPECT_TRUE(log.Contains(c.pageLine));
    // Fatal, so that the first element is not read from an empty list.
    ASSERT_EQ(Analytics().size(), 1u) << "online " << online;
    EXPECT_EQ(Analytics()[0], c.event);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPage, PageEvents,
    ::testing::Values(
        PageCase{Page::menu, 1, "<color=green>currentpage:::</color>menu",
                 R"({"kind":"progression","status":"Start","name":"My_Menu1","name2":null,"score":0})"},
        PageCase{Page::upgrade, 1, "<color=green>currentpage:::</color>upgrade",
                 R"({"kind":"progression","status":"Start","name":"My_Upgrade1","name2":null,"score":0})"},
        PageCase{Page::levelSelection, 1, "<color=green>currentpage:::</color>levelSelection",
                 R"({"kind":"progression","status":"Start","name":"My_Levelselection1","name2":null,"score":0})"},
        PageCase{Page::inGame, 3, "<color=green>currentpage:::</color>inGame",
                 R"({"kind":"progression","status":"Start","name":"My_InGame3","name2":null,"score":0})"},
        PageCase{Page::levelComplete, 4, "<color=green>currentpage:::</color>levelComplete",
                 R"({"kind":"progression","status":"Complete","name":"My_LevelComplete4","name2":null,"score":0})"},
        PageCase{Page::levelFail, 8, "<color=green>currentpage:::</color>levelFail",
                 R"({"kind":"progression","status":"Fail","name":"My_LevelFail8","name2":null,"score":0})"},
        PageCase{Page::PrelevelFail, 2, "<color=green>currentpage:::</color>PrelevelFail",
                 R"({"kind":"progression","status":"Fail","name":"My_PreLevelFail2","name2":null,"score":0})"}));

TEST_F(AdKitTest, APageValueOutsideTheEnumerationLogsItsNumberAndDoesNothingElse) {
  for (int value : {7, -1}) {
    log.Clear();
    kit->RunActions(static_cast<Page>(value), 3);
    // Comparing the whole list also proves that nothing else was logged. The bare number stands
    // where a known page has its name, so 7 gives the green prefix followed by 7.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"<color=green>currentpage:::</color>" +
                                                    std::to_string(value)});
  }
  // The events are not cleared inside the loop, so this covers both values.
  EXPECT_TRUE(Analytics().empty());
  EXPECT_FALSE(kit->IsCallPending("ShowAd"));
}

TEST_F(AdKitTest, TheMenuRequestsTheRewardedVideoOnTheFirstVisitWithAConnectionOnly) {
  // An offline visit must not use up the single request: the flag stays false, and the first visit
  // with a connection can still ask.
  SetOnline(false);
  kit->RunActions(Page::menu, 1);
  EXPECT_EQ(ads().LoadCount("Admob rewarded"), 0);
  EXPECT_FALSE(kit->admobRewardedAdRequested);

  SetOnline(true);
  kit->RunActions(Page::menu, 1);
  kit->RunActions(Page::menu, 1);
  EXPECT_EQ(ads().LoadCount("Admob rewarded"), 1);
  EXPECT_EQ(log.Count("reward based video requested:::"), 1);
  EXPECT_EQ(log.Count("admob rewarded ad requested........."), 1);
  EXPECT_TRUE(kit->admobRewardedAdRequested);
}

// Pairs a configured text with the in-game visit that should initialise the adverts. An empty
// text, a text that is not a number, 0 and 1 all mean the first visit; 2 means the second.
struct ThresholdCase {
  const char* configText;  // the reader's show-from text
  int initialisingStart;   // the game start that initialises (1-based)
};

class ShowFromThreshold : public AdKitTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ShowFromThreshold, CountsGameStartsUntilTheThresholdThenInitialisesOnce) {
  reader->showAdFromIndex = GetParam().configText;
  kit->ConvertToInt();
  const int n = GetParam().initialisingStart;
  for (int start = 1; start <= 3; ++start) {
    log.Clear();
    kit->RunActions(Page::inGame, 1);
    // The counter stops at the threshold: over the three visits it reads 1, 2, 2 for the text 2,
    // and 1, 1, 1 for the text 0.
    EXPECT_EQ(GameEnumsData::showAdFromIndex, std::min(start, n)) << "start " << start;
    // Visits below the threshold log the text with "done" in front, the threshold visit logs the
    // one without it, and later visits log neither.
    EXPECT_EQ(log.Count("done initialize "), start < n ? 1 : 0) << "start " << start;
    EXPECT_EQ(log.Count("initialize "), start == n ? 1 : 0) << "start " << start;
    EXPECT_EQ(kit->requestOnlyOneTime, start >= n) << "start " << start;
  }
  // Unlike the log, the load count is not reset on each pass, so this is one request over all
  // three visits.
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 1);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ShowFromThreshold,
                         ::testing::Values(ThresholdCase{"0", 1}, ThresholdCase{"", 1},
                                           ThresholdCase{"two", 1}, ThresholdCase{"1", 1},
                                           ThresholdCase{"2", 2}));

TEST_F(AdKitTest, BelowTheThresholdTheLevelCompleteAttemptStopsAtTheGate) {
  reader->showAdFromIndex = "2";
  // The conversion at start-up ran before this text was set, so it is repeated by hand.
  kit->ConvertToInt();
  kit->RunActions(Page::inGame, 1);
  kit->RunActions(Page::levelComplete, 1);
  engine.StepSeconds(0.1);
  // The attempt did run, since it logged the two numbers it compared, 1 against 2. It then stopped
  // before choosing a source and left the timer open.
  EXPECT_TRUE(log.Contains("showAdFromIndex : 1__showAdFrom_Index : 2"));
  EXPECT_FALSE(log.Contains("Show ad now with priority0_1_2__Current id is : 0"));
  EXPECT_TRUE(kit->istimerShowAd);
}

TEST_F(AdKitTest, TheThresholdReachedOfflineCountsAsInitialisedAndRequestsNothing) {
  SetOnline(false);
  kit->RunActions(Page::inGame, 1);
  EXPECT_TRUE(kit->requestOnlyOneTime);
  EXPECT_TRUE(log.Contains("internet not connected not initializing any ads... admob and ironsource"));
  // The offline visit already set requestOnlyOneTime, so a later game start with a connection does
  // not make up for the skipped requests.
  SetOnline(true);
  kit->RunActions(Page::inGame, 1);
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 0);
  EXPECT_EQ(kit->interstitial, nullptr);
}

TEST_F(AdKitTest, TheLevelCompletePageSchedulesItsAttemptAfterTheConfiguredDelay) {
  // Different values show that each page reads its own delay. With 2.5 seconds the call is still
  // pending at 2.4 and gone at 2.6.
  reader->LC_delay = 2.5f;
  reader->LF_Delay = 0.0f;
  kit->RunActions(Page::levelComplete, 7);
  EXPECT_EQ(Analytics().back(),
            R"({"kind":"progression","status":"Complete","name":"My_LevelComplete7","name2":null,"score":0})");
  engine.StepSeconds(2.4);
  EXPECT_TRUE(kit->IsCallPending("ShowAd"));
  engine.StepSeconds(0.2);
  EXPECT_FALSE(kit->IsCallPending("ShowAd"));
  EXPECT_FALSE(kit->istimerShowAd);  // the attempt passed its gates (threshold 0)

  kit->RunActions(Page::levelFail, 7);
  // Even a zero delay goes through the scheduler: the call is pending right after the visit and
  // runs within the next frame.
  EXPECT_TRUE(kit->IsCallPending("ShowAd"));
  engine.StepFrames(1);
  EXPECT_FALSE(kit->IsCallPending("ShowAd"));
}

TEST_F(AdKitTest, ThePreFailPageSchedulesNoAttempt) {
  // This page sends a Fail event as levelFail does, but leaves no attempt behind.
  kit->RunActions(Page::PrelevelFail, 3);
  EXPECT_FALSE(kit->IsCallPending("ShowAd"));
}

TEST_F(AdKitTest, TwoOutcomePagesCloseTogetherShowAtMostOneAdvert) {
  ReachThreshold();
  kit->RunActions(Page::levelComplete, 1);
  kit->RunActions(Page::levelFail, 1);
  engine.StepSeconds(0.5);
  EXPECT_EQ(log.Count("admob priority"), 1);
  // The position moves on once for each attempt that passes the gates, so 1 means that only one of
  // the two pages got through.
  EXPECT_EQ(GameEnumsData::adsOrder, 1);
}

}  // namespace
