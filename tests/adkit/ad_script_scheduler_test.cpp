/*
 * Checks the rotation and the spacing behind ShowAd. An attempt that passes the connection,
 * threshold and timer gates takes the source for the current turn from the reader's adsOrderData,
 * closes the timer, starts the countdown and moves GameEnumsData::adsOrder on. Entry 0 means
 * Admob, 1 VideoNet and 2 the internal popup, and VideoNet can fill in when the chosen source is
 * not ready. Attempts and countdown share istimerShowAd, admobTimer and AdtoAdDelay, so tests set
 * the delay first and step the clock past it before they expect another advert.
 */
#include <string>
#include <vector>

#include "adkit_fixture.h"
#include "platform/engine/time.h"

namespace {

class SchedulerTest : public AdKitTest {
 protected:
  /// One attempt, then the advert it put on screen (if any) is closed.
  void Attempt() {
    kit->ShowAd();
    engine.StepFrames(2);
    ads().Close();
    engine.StepFrames(2);
  }
  std::string Shown() const {
    auto s = ads().Showing();
    // A network advert is reported first, so "internal" means that the popup is open and no
    // network advert is showing.
    return s ? s->network : internalAdPopup->ActiveSelf() ? "internal" : "none";
  }
  /// The source shown by one attempt; the internal popup is closed again afterwards.
  std::string AttemptAndSee() {
    // A popup left open by an earlier attempt would otherwise be reported as the source of this
    // one.
    internalAdPopup->SetActive(false);
    kit->ShowAd();
    engine.StepFrames(2);
    // Has to be read before the clean-up below, which empties the screen.
    std::string shown = Shown();
    ads().Close();
    internalAdPopup->SetActive(false);
    engine.StepFrames(2);
    return shown;
  }
};

TEST_F(SchedulerTest, OrderZeroOneTwoShowsEachSourceThenFindsTheAdmobAdvertSpent) {
  // Set before the threshold is reached, because initialising the adverts copies the delay into
  // the countdown.
  kit->AdtoAdDelay = 30;
  ReachThreshold();
  ASSERT_TRUE(kit->interstitial && kit->interstitial->IsLoaded());

  EXPECT_EQ(AttemptAndSee(), "Admob");
  EXPECT_TRUE(log.Contains("showing admob in admob priority"));
  engine.StepSeconds(40);
  EXPECT_EQ(AttemptAndSee(), "VideoNet");
  EXPECT_TRUE(log.Contains("showing VideoNet in VideoNet priority"));
  engine.StepSeconds(40);
  EXPECT_EQ(AttemptAndSee(), "internal");
  EXPECT_TRUE(log.Contains("showing Internal Ad in InternalAd priority"));
  // Neither turn in between looked at Admob, so nothing was requested since the first one.
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 1);
  EXPECT_FALSE(kit->IsCallPending("RequestInterstitialAds"));
  engine.StepSeconds(40);

  // The fourth turn is back at the first entry. The only interstitial was used up on the first
  // turn, so VideoNet fills in and a new Admob request is scheduled.
  EXPECT_EQ(AttemptAndSee(), "VideoNet");
  EXPECT_TRUE(log.Contains("showing videoNetAd in admob priority"));
  EXPECT_TRUE(kit->IsCallPending("RequestInterstitialAds"));
  // The request waits for the spacing divided by 1.4: 30 / 1.4 is about 21.4 seconds. With one
  // second of loading, the new advert is ready before the 30 second spacing ends.
  engine.StepSeconds(30.0 / 1.4 + 0.1);
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 2);
  EXPECT_EQ(GameEnumsData::adsOrder, 1);
}

TEST_F(SchedulerTest, AnAttemptWithinTheSpacingStopsAtTheTimerAndKeepsThePosition) {
  kit->AdtoAdDelay = 30;
  ReachThreshold();
  EXPECT_EQ(AttemptAndSee(), "Admob");
  engine.StepSeconds(10);
  // Cleared so that the lines checked below can only come from the refused attempt.
  log.Clear();
  EXPECT_EQ(AttemptAndSee(), "none");
  EXPECT_TRUE(log.Contains("time is _ false__is interstitial loaded : false"));
  EXPECT_FALSE(log.Contains("VideoNet priority"));
  EXPECT_EQ(GameEnumsData::adsOrder, 1);
  // Together with the 10 seconds above this makes 31, just past the spacing of 30.
  engine.StepSeconds(21);
  EXPECT_TRUE(kit->istimerShowAd);
  EXPECT_EQ(AttemptAndSee(), "VideoNet");  // the next source in the order
}

TEST_F(SchedulerTest, TheCountdownOpensAgainAfterAdtoAdDelaySecondsAndReloadsTheTimer) {
  kit->AdtoAdDelay = 5;
  // Set by hand as well, because nothing in this test initialises the adverts and so copies the
  // delay into the countdown.
  kit->admobTimer = 5;
  kit->ShowAd();
  engine.StepSeconds(4.9);
  EXPECT_FALSE(kit->istimerShowAd);
  kit->AdtoAdDelay = 8;  // read again only when the countdown ends
  engine.StepSeconds(0.2);
  EXPECT_TRUE(kit->istimerShowAd);
  EXPECT_EQ(kit->admobTimer, 8);
  EXPECT_EQ(log.Count("timer stop::"), 1);
  engine.StepSeconds(10);
  EXPECT_EQ(log.Count("timer stop::"), 1);  // no countdown left running
}

TEST_F(SchedulerTest, InitialisingDuringACountdownRestartsItFromTheDelay) {
  kit->AdtoAdDelay = 10;
  kit->admobTimer = 10;
  kit->ShowAd();
  // About 1.5 seconds of the first countdown are left here. It would have ended during the 9
  // seconds stepped below, so a timer still closed then proves the restart; 10.2 seconds after
  // initialising it is open.
  engine.StepSeconds(8.5);
  kit->InitializeAllAds();
  EXPECT_EQ(kit->admobTimer, 10);
  engine.StepSeconds(9.0);
  EXPECT_FALSE(kit->istimerShowAd);
  engine.StepSeconds(1.2);
  EXPECT_TRUE(kit->istimerShowAd);
}

TEST_F(SchedulerTest, TheCountdownStandsStillWhileTheGameTimeIsStopped) {
  kit->AdtoAdDelay = 3;
  kit->admobTimer = 3;
  kit->ShowAd();
  engine.StepSeconds(1.5);
  eng::Time::SetTimeScale(0.0f);
  engine.StepSeconds(10);
  EXPECT_FALSE(kit->istimerShowAd);
  // The countdown drops by one for each full second: after 1.5 of 3 seconds it reads 2, and the
  // ten stopped seconds do not change that. About 1.5 seconds remain, so the two stepped below are
  // enough.
  EXPECT_EQ(kit->admobTimer, 2);
  eng::Time::SetTimeScale(1.0f);
  engine.StepSeconds(2);
  EXPECT_TRUE(kit->istimerShowAd);
}

TEST_F(SchedulerTest, AZeroOrNegativeDelayOpensTheTimerOneSecondAfterEachAttempt) {
  // For both values the timer is closed at 0.9 seconds and open at 1.1. The shortest spacing is
  // thus one second, and a negative delay does not keep the timer closed.
  for (int delay : {0, -5}) {
    kit->AdtoAdDelay = delay;
    kit->admobTimer = delay;
    kit->ShowAd();
    engine.StepSeconds(0.9);
    EXPECT_FALSE(kit->istimerShowAd) << delay;
    engine.StepSeconds(0.2);
    EXPECT_TRUE(kit->istimerShowAd) << delay;
    ads().Close();
    internalAdPopup->SetActive(false);
  }
}

TEST_F(SchedulerTest, OrderTwoTwoTwoWithoutInternalAdsShowsVideoNetAndRequestsAdmobLater) {
  reader->adsOrderData = {2, 2, 2};
  reader->internalAdsActive = 0;
  kit->AdtoAdDelay = 60;
  EXPECT_EQ(AttemptAndSee(), "VideoNet");
  EXPECT_TRUE(log.Contains("showing VideoNet in InternalAd priority"));
  // 60 / 1.4 is about 42.86 seconds. The two steps check 0.2 seconds before and after that point,
  // a margin that also absorbs the few frames spent in AttemptAndSee.
  engine.StepSeconds(60.0 / 1.4 - 0.2);
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 0);
  engine.StepSeconds(0.4);
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 1);
}

TEST_F(SchedulerTest, OrderOneOneOneWithVideoNetReadyNeverLooksAtAdmob) {
  reader->adsOrderData = {1, 1, 1};
  kit->AdtoAdDelay = 1;
  kit->admobTimer = 1;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(AttemptAndSee(), "VideoNet") << i;
    engine.StepSeconds(2);
  }
  // The delayed request follows an attempt that finds no Admob advert ready; here no turn gets as
  // far as looking.
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 0);
  EXPECT_FALSE(kit->IsCallPending("RequestInterstitialAds"));
}

TEST_F(SchedulerTest, AnEntryOutsideZeroOneTwoShowsNothingButStillCountsTheTurn) {
  // The entry 0.5 shows that a fraction is not rounded to a neighbouring source.
  for (float entry : {3.0f, 0.5f, -1.0f}) {
    // The previous attempt moved the position, closed the timer and started a countdown, so all
    // three are put back for each entry.
    GameEnumsData::adsOrder = 0;
    kit->istimerShowAd = true;
    kit->StopRoutine("Timer");
    reader->adsOrderData = {entry, 1, 2};
    log.Clear();
    EXPECT_EQ(AttemptAndSee(), "none") << entry;
    EXPECT_FALSE(log.Contains("admob priority")) << entry;
    EXPECT_FALSE(kit->istimerShowAd) << entry;
    EXPECT_EQ(GameEnumsData::adsOrder, 1) << entry;
  }
}

TEST_F(SchedulerTest, OnlyTheFirstThreeEntriesAreUsedAndShortListsLeaveTurnsEmpty) {
  // With the single entry {1}, the first turn shows VideoNet, the second and third find no entry,
  // and the fourth is back at the first one.
  struct Case {
    std::vector<float> order;
    std::vector<std::string> shown;  // four turns
  };
  const Case cases[] = {
      {{1, 1, 1, 0}, {"VideoNet", "VideoNet", "VideoNet", "VideoNet"}},
      {{1}, {"VideoNet", "none", "none", "VideoNet"}},
      {{}, {"none", "none", "none", "none"}},
  };
  // A zero delay opens the timer after one second, so the 1.5 seconds between turns are enough.
  kit->AdtoAdDelay = 0;
  kit->admobTimer = 0;
  for (const Case& c : cases) {
    GameEnumsData::adsOrder = 0;
    reader->adsOrderData = c.order;
    for (size_t turn = 0; turn < 4; ++turn) {
      EXPECT_EQ(AttemptAndSee(), c.shown[turn]) << c.order.size() << " entries, turn " << turn;
      engine.StepSeconds(1.5);
    }
    EXPECT_EQ(GameEnumsData::adsOrder, 1);
  }
}

TEST_F(SchedulerTest, WithoutAnyReaderEveryTurnHasNoSource) {
  eng::GameObject::Destroy(&reader->gameObject());
  // The destruction needs a frame to complete before the static reference is checked.
  engine.StepFrames(1);
  ASSERT_EQ(VorlixXMLReader::mee.Get(), nullptr);
  EXPECT_EQ(AttemptAndSee(), "none");
  // A missing reader is treated like an empty list: nothing is shown, but the turn is spent.
  EXPECT_EQ(GameEnumsData::adsOrder, 1);
}

TEST_F(SchedulerTest, AMissingAdmobInterstitialCountsAsNotLoadedAndIsRequestedLater) {
  SetOnline(false);
  kit->RunActions(AdScript::myPage::inGame, 1);  // threshold reached offline: none created
  SetOnline(true);
  reader->internalAdsActive = 0;
  kit->AdtoAdDelay = 14;
  EXPECT_EQ(AttemptAndSee(), "VideoNet");
  EXPECT_TRUE(log.Contains("time is _ true__is interstitial loaded : false"));
  EXPECT_TRUE(log.Contains("admob priority"));
  // The delay of 14 gives a wait of 14 / 1.4 = 10 seconds, so the request has gone out by now.
  engine.StepSeconds(10.1);
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 1);
  EXPECT_NE(kit->interstitial, nullptr);
}

TEST_F(SchedulerTest, NoSourceReadyStillStartsTheCountdownAndAdvances) {
  reader->internalAdsActive = 0;
  ads().Close();
  // VideoNet shows its default placement once, then stays empty while nothing reloads it.
  ads().SetFillRate(0.0);
  eng::VideoNet::Show();
  engine.StepFrames(1);
  ads().Close();
  engine.StepSeconds(2);
  // Fatal, because a ready VideoNet would fill the turn and the checks below would no longer cover
  // the case of having no source.
  ASSERT_FALSE(eng::VideoNet::IsReady());
  EXPECT_EQ(AttemptAndSee(), "none");
  EXPECT_FALSE(kit->istimerShowAd);
  EXPECT_EQ(GameEnumsData::adsOrder, 1);
  EXPECT_TRUE(kit->IsCallPending("RequestInterstitialAds"));
}

TEST_F(SchedulerTest, WithoutAConnectionOrBelowTheThresholdNothingChanges) {
  SetOnline(false);
  EXPECT_EQ(AttemptAndSee(), "none");
  EXPECT_FALSE(log.Contains("time is _ true__is interstitial loaded : false"));
  SetOnline(true);
  // Raises the threshold on the kit directly. The fixture set the start counter to 0, so the
  // attempt stops at this gate although there is a connection.
  kit->showAdFrom_Index = 3;
  EXPECT_EQ(AttemptAndSee(), "none");
  EXPECT_FALSE(log.Contains("time is _ true__is interstitial loaded : false"));
  EXPECT_TRUE(kit->istimerShowAd);
  EXPECT_EQ(GameEnumsData::adsOrder, 0);
}

}  // namespace
