// The boot hand-off from the configuration's parse step to the main menu, timed on the
// virtual clock.

#include "adkit/loading_progress_bar.h"
#include "boot_fixture.h"
#include "remoteconfig/config_documents.h"

namespace boottest {
namespace {

// Both ends of a measured interval fall on whole frames of the virtual clock, so it can differ
// from the planned time by a frame or so at each end.
constexpr double kTolerance = 2.5 * kFrame;

// The argument of Good becomes MenuAdActive in the document. With 0 the kit skips the image check
// and goes straight to the menu, five seconds after the parse step.
TEST_F(BootTest, MenuAdInactiveOpensTheMenuFiveSecondsAfterTheParse) {
  ServeDocument(testdocs::Good("0"));
  ServeImages();
  Boot();
  EXPECT_NEAR(MenuDelayAfterParse(), 5.0, kTolerance);
  EXPECT_TRUE(log.Contains("inernet not connected or menu ad active is 0__go direct to next scene0"));
  EXPECT_FALSE(Active(Kit().loadingPage));
  // When the advert is active its popup opens 1.2 seconds after the menu load. Three seconds is
  // well past that, so a popup still closed here was not merely late.
  engine.StepSeconds(3);
  EXPECT_FALSE(Active(Kit().MenuAd));
  EXPECT_FALSE(log.Contains("Load Menu"));
}

TEST_F(BootTest, MenuAdWithItsImageOpensTheMenuAfterSixSecondsAndShowsTheImage) {
  ServeDocument(testdocs::Good("1"));
  ServeImages(3.0);
  Boot();
  EXPECT_NEAR(MenuDelayAfterParse(), 6.0, kTolerance);
  EXPECT_TRUE(log.Contains("check menu ad after 3 sec when xml loaded"));
  EXPECT_TRUE(log.Contains("menu ad loaded .. go to next scene 11111"));
  EXPECT_TRUE(log.Contains("Load Menu"));
  double load = log.Find("Load Menu")->unscaledTime;
  // The two steps bracket the popup's delay, which runs from the menu load and not from the parse:
  // closed at 1.1 seconds, open at 1.3, with the log line itself expected at 1.2.
  engine.StepSeconds(1.1);
  EXPECT_FALSE(Active(Kit().MenuAd));
  engine.StepSeconds(0.2);
  ASSERT_TRUE(Active(Kit().MenuAd));
  EXPECT_NEAR(log.Find("show menu ad after successfully loaded")->unscaledTime - load, 1.2, kTolerance);
  ASSERT_TRUE(Kit().MenuAdImage->sprite);
  // The placeholder is a sprite too, so a sprite being set proves nothing about the download; it
  // also has to differ from the placeholder.
  EXPECT_NE(Kit().MenuAdImage->sprite, Kit().dummyMenuAd);
  EXPECT_FALSE(log.Contains("menu ad image not loaded Show Dummy Ad Image"));
}

TEST_F(BootTest, MenuAdWithoutItsImageWaitsFourteenSecondsThenShowsThePlaceholder) {
  ServeDocument(testdocs::Good("1"));
  ServeImages();
  // A stalled request neither answers nor fails, so the kit has to give up waiting by itself. The
  // same request is released further down to play the late arrival.
  Downloads().Stall(kImageUrls[0]);
  Boot();
  EXPECT_NEAR(MenuDelayAfterParse(), 14.0, kTolerance);
  EXPECT_FALSE(log.Contains("menu ad loaded .. go to next scene 11111"));
  engine.StepSeconds(1.3);
  ASSERT_TRUE(Active(Kit().MenuAd));
  EXPECT_TRUE(log.Contains("menu ad image not loaded Show Dummy Ad Image"));
  ASSERT_TRUE(Kit().dummyMenuAd);
  EXPECT_EQ(Kit().MenuAdImage->sprite, Kit().dummyMenuAd);

  // The image that arrives later replaces the placeholder in the open popup.
  Downloads().Release(kImageUrls[0]);
  engine.StepFrames(3);
  ASSERT_TRUE(Kit().MenuAdImage->sprite);
  EXPECT_NE(Kit().MenuAdImage->sprite, Kit().dummyMenuAd);
  // The rectangle covers a full 512 by 256 picture, which shows that the sprite was built from the
  // delivered image.
  EXPECT_EQ(Kit().MenuAdImage->sprite->rectPx, glm::vec4(0, 0, 512, 256));
}

TEST_F(BootTest, FailedDownloadBootsWithTheSceneValuesAndLeavesTheCacheAlone) {
  // The file is there before the boot so that a failed download which truncates or overwrites the
  // cache would show up in the comparison below.
  std::ofstream(CachePath(), std::ios::binary) << "copy of an earlier run";
  Downloads().Respond(kDocUrl, eng::FakeResponse::Status(404, 0.5));
  Boot();
  EXPECT_NEAR(MenuDelayAfterParse(), 5.0, kTolerance);
  EXPECT_EQ(ReadFile(CachePath()), "copy of an earlier run");
  EXPECT_EQ(Reader().MenuAdActive, 0);
  EXPECT_TRUE(Reader().RateDataValues().empty());
  EXPECT_TRUE(Reader().ShareDataValues().empty());
  EXPECT_TRUE(Reader().adsOrderData.empty());
  // 30 is the scene's own value; the test document would have made it 45.
  EXPECT_EQ(Kit().AdtoAdDelay, 30);
  // The image addresses come out of the document, so without one the document itself is the only
  // request.
  EXPECT_EQ(Downloads().Requested(), std::vector<std::string>{kDocUrl}) << "no image download may start";
  EXPECT_FALSE(Active(Kit().MenuAd));
}

TEST_F(BootTest, TimedOutDownloadCountsAsAFailure) {
  Downloads().Respond(kDocUrl, eng::FakeResponse::Failure("Timeout was reached", 30.0));
  Boot();
  // The limit has to exceed 35 seconds: the download fails at 30, the parse step still runs at
  // that moment, and the menu follows 5 seconds later.
  double menu = RunUntilMenu(40);
  EXPECT_NEAR(ParseTime(), 30.0, kTolerance);
  EXPECT_NEAR(menu - ParseTime(), 5.0, kTolerance);
  EXPECT_TRUE(log.Contains("configuration download failed (Timeout was reached); the scene's values stay in force"));
}

TEST_F(BootTest, LoadingBarFillsFromTheDownloadToTheHandOff) {
  // The document takes one second, which puts the parse at 1.0 and the hand-off at 6.0. The three
  // samples below fall at 0.5 (still downloading), 3.5 (past the download's share of the bar) and
  // 5.95.
  ServeDocument(testdocs::Good("0"), 1.0);
  Boot();
  auto* bar = Kit().loadingPage->GetComponent<LoadingProgressBar>();
  ASSERT_TRUE(bar);
  engine.StepSeconds(0.5);
  float downloading = bar->Progress();
  EXPECT_GT(downloading, 0.0f);
  EXPECT_LT(downloading, bar->downloadShare);
  engine.StepSeconds(3.0);
  EXPECT_GT(bar->Progress(), bar->downloadShare);
  EXPECT_LT(bar->Progress(), 1.0f);
  // The last sample has to come before the hand-off at 6.0, because the loading page that carries
  // the bar is closed by then. At 5.95 the bar should be within 0.02 of full.
  engine.StepSeconds(2.45);
  EXPECT_NEAR(bar->Progress(), 1.0f, 0.02f);
}

TEST_F(BootTest, ShowFromThresholdIsReadOneSecondAfterStart) {
  // Parsed within the second: the document's number counts.
  ServeDocument(testdocs::Good());
  Boot();
  // Just past the single read at one second. A shorter step would still see the scene's value.
  engine.StepSeconds(1.1);
  EXPECT_EQ(Kit().showAdFrom_Index, 3);
}

TEST_F(BootTest, ShowFromThresholdKeepsTheSceneValueWhenTheDocumentComesLate) {
  // Two seconds is later than the read at one second. The reader still stores the document's "3",
  // but the kit has already converted the empty scene text to 0 and does not convert again.
  ServeDocument(testdocs::Good(), 2.0);
  Boot();
  engine.StepSeconds(3);
  EXPECT_EQ(Reader().showAdFromIndex, "3");
  EXPECT_EQ(Kit().showAdFrom_Index, 0) << "the scene value is empty, so the threshold stays 0";
}

TEST_F(BootTest, AdToAdDelayGoesIntoTheKitAndTheTimerKeepsItsStartValue) {
  // The timer takes its 30 at start, and the document with 45 arrives half a second later. The new
  // delay reaches AdtoAdDelay but does not change the timer that was already set.
  ServeDocument(testdocs::Good(), 0.5);
  Boot();
  engine.StepSeconds(1);
  EXPECT_EQ(Kit().AdtoAdDelay, 45);
  EXPECT_EQ(Kit().admobTimer, 30);
  EXPECT_TRUE(Kit().istimerShowAd);
}

TEST_F(BootTest, BackKeyOpensTheExitPageOnlyWithMenuAdsAndAConnection) {
  ServeDocument(testdocs::Good("1"));
  ServeImages();
  // Only the exit image is held back, so the exit page has to fall back on its placeholder.
  Downloads().Stall(kImageUrls[1]);
  Boot();
  engine.StepSeconds(0.5);
  // A tap takes effect when a frame runs, so each press is followed by exactly one frame.
  auto back = [&] {
    engine.GetInput().TapKey(eng::Key::Back);
    engine.StepFrames(1);
  };

  eng::Services::Get().FakeReachability().Set(eng::NetworkReachability::NotReachable);
  back();
  EXPECT_FALSE(Active(Kit().exitPopUp)) << "no connection: nothing happens";
  // Not even the key press is logged, so the conditions are tested before the kit writes anything.
  EXPECT_EQ(log.Count("escape"), 0);

  eng::Services::Get().FakeReachability().Set(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  back();
  ASSERT_TRUE(Active(Kit().exitPopUp));
  EXPECT_EQ(Kit().ExitAdImage->sprite, Kit().dummyExitAd);
  EXPECT_TRUE(log.Contains("exit image not ad loaded .. show dummy ad"));
  back();
  EXPECT_TRUE(Active(Kit().exitPopUp)) << "a second press leaves it open";
  EXPECT_EQ(log.Count("escape"), 2);
  EXPECT_EQ(log.Count("exit image  loaded "), 1) << "the placeholder counts as a sprite the second time";
}

class BootMenuAdOff : public BootTest, public ::testing::WithParamInterface<const char*> {};

// The back key is pressed after the hand-off, so the exit page has to stay closed in the menu as
// well as during loading.
TEST_P(BootMenuAdOff, BackKeyNeverOpensTheExitPage) {
  ServeDocument(testdocs::Good(GetParam()));
  ServeImages();
  Boot();
  EXPECT_NEAR(MenuDelayAfterParse(), 5.0, kTolerance);
  engine.GetInput().TapKey(eng::Key::Back);
  engine.StepFrames(1);
  EXPECT_FALSE(Active(Kit().exitPopUp));
  EXPECT_EQ(log.Count("escape"), 0);
}

// "2" is there because it is not zero and yet must act like "0": only the value 1 switches the
// menu advert on.
INSTANTIATE_TEST_SUITE_P(Values, BootMenuAdOff, ::testing::Values("0", "2"));

TEST_F(BootTest, OneKitAndOneReaderAcrossTenSceneChanges) {
  ServeDocument(testdocs::Good());
  Boot();
  ASSERT_GT(RunUntilMenu(), 0);
  // Kept as plain addresses so that each round can compare identity. A replaced kit or reader
  // would show as a different address even if its contents were equal.
  AdScript* kit = AdScript::_instance.Get();
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  const char* scenes[] = {"CarSelection", "LevelSelection", "GameScene", "MenuScene", "CarSelection"};
  for (int i = 0; i < 10; ++i) {
    // Ten rounds over five names enter every scene in the list twice, so a duplicate made on a
    // second visit is caught too.
    eng::SceneManager::LoadScene(scenes[i % 5]);
    engine.StepFrames(2);
    ASSERT_EQ(eng::SceneManager::ActiveSceneName(), scenes[i % 5]);
    ASSERT_EQ(AdScript::_instance.Get(), kit);
    ASSERT_EQ(VorlixXMLReader::mee.Get(), reader);
  }
  int kits = 0;
  // The kit lives in the persistent scene. Counting the roots there finds a second kit that the
  // static instance pointer would not reveal.
  for (auto& root : engine.Scenes().Persistent().Roots())
    if (root->GetComponent<AdScript>()) ++kits;
  EXPECT_EQ(kits, 1);
  EXPECT_EQ(log.Count("AdscriptAwake"), 1);
}

TEST_F(BootTest, PauseAndResumeOnlyWriteALine) {
  ServeDocument(testdocs::Good());
  Boot();
  engine.StepFrames(2);
  // No frame is stepped between the two calls or before the checks, so both lines have to come
  // from the pause change itself.
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_TRUE(log.Contains("application paused: true"));
  EXPECT_TRUE(log.Contains("application paused: false"));
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Boot");
}

class BootBrokenDocument : public BootTest, public ::testing::WithParamInterface<testdocs::Broken> {};

TEST_P(BootBrokenDocument, ReachesTheMenuOnTimeWithoutACrash) {
  ServeDocument(GetParam().text);
  ServeImages();
  Boot();
  double delay = MenuDelayAfterParse(20);
  // The delay is counted from the parse step, so it means nothing unless that step was reached,
  // broken document or not.
  ASSERT_GE(ParseTime(), 0);
  // A fault may come after MenuAdActive 1 was stored; the images are served at once.
  EXPECT_NEAR(delay, Reader().MenuAdActive == 1 ? 6.0 : 5.0, kTolerance);
}

// Each table entry's name becomes part of the test name, so it has to be unique and made of
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Table, BootBrokenDocument, ::testing::ValuesIn(testdocs::BrokenDocuments()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace boottest
