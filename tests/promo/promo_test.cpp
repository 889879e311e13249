/*
 * Exercises the in-game adverts and link screens by calling their button handlers directly, then
 * compares the addresses opened, the analytics lines sent and the text logged. A shared fixture
 * gives each test its own engine with a loaded scene, and its helpers read the fake services that
 * record what the handlers did. Objects that must be configured first are created inactive,
 * because activation is what starts their behaviour. The advert slot, the reader pointer and the
 * app settings are static, so a test sets the ones it depends on before it acts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/store_links.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/services/analytics.h"
#include "platform/services/android_bridge.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "platform/ui/image.h"
#include "promo/exit_page.h"
#include "promo/internal_ad_handler.h"
#include "promo/menu_ad_handler.h"
#include "promo/more_games_icon.h"
#include "promo/more_games_pop_up.h"
#include "remoteconfig/vorlix_xml_reader.h"
#include "support/temp_dir.h"

namespace {

// The members are built before the constructor body runs, so the engine already exists when the
// body loads a scene into it. Helpers look services up at each call instead of storing them.
class PromoTest : public ::testing::Test {
 protected:
  PromoTest() {
    eng::Log::SetStderr(false);
    // A scene named MenuScene, so event names carry it.
    TempDir dir;
    // The JSON holds no scene name, so "MenuScene" can only come from the file name. Renaming the
    // file changes the expected event names below, such as ExitAdClickedMenuScene.
    EXPECT_TRUE(engine.Scenes().LoadNow(dir.Write("MenuScene.json", R"({"objects": []})")));
  }
  // The switch is set through a static call and would otherwise stay off for suites that run later
  // in the same process.
  ~PromoTest() override { eng::Log::SetStderr(true); }

  // A reader that exists but never ran its start steps, so no download begins.
  VorlixXMLReader* MakeReader() {
    // The object must be inactive before the component is added: on an active object a component's
    // activation code runs within AddComponent, as the icon test below relies on.
    eng::GameObject* o = eng::GameObject::Create("Reader");
    o->SetActive(false);
    auto* r = o->AddComponent<VorlixXMLReader>();
    // Set by hand, since the start steps did not run. The handlers under test are never passed a
    // reader.
    VorlixXMLReader::mee = r;
    return r;
  }
  // Returns a copy of the recorded lines, in the order they were sent, so a test compares the
  // whole list and an extra event fails it too.
  std::vector<std::string> Events() { return eng::Services::Get().FakeAnalytics().Lines(); }
  // Returns a reference into the fake service, so the result must not be kept beyond the engine's
  // life.
  const std::vector<std::string>& Opened() { return eng::Services::Get().FakeUrls().Opened(); }

  eng::Engine engine;
  // Declared after the engine, so it is built later and destroyed earlier: it holds nothing logged
  // while the engine was being constructed.
  eng::LogCapture log;
};

// Draws 12000 times from 12 slots. A draw of slot 0, this game, moves on to slot 1, so slot 1
// collects two shares: its own 1000 or so and the 1000 of slot 0.
TEST_F(PromoTest, ThePickNeverShowsThisGameAndTheNextSlotComesTwiceAsOften) {
  eng::GameObject* popup = eng::GameObject::Create("InternalAd");
  popup->SetActive(false);
  auto* ad = popup->AddComponent<InternalAdHandler>();
  ad->currentGameIndex = 0;
  ad->internalAdSprites.resize(12);
  // The fixed seed makes the draws repeat, so the tolerances below give the same verdict on each
  // run.
  eng::Random::Seed(12);
  std::map<int, int> counts;
  for (int i = 0; i < 12000; ++i) {
    ad->ShowInternalAd();
    counts[InternalAdHandler::internalAdIndex]++;
  }
  // Indexing the map inserts a zero for a slot that was never drawn, so the missing key reads as
  // 0.
  EXPECT_EQ(counts[0], 0);
  // With a chance of 2 in 12 the expected count is 2000 and the standard deviation about 41.
  EXPECT_NEAR(counts[1], 2000, 100);  // within 5 %
  double others = 0;
  for (int slot = 2; slot < 12; ++slot) {
    others += counts[slot];
    // With a chance of 1 in 12 the expected count is 1000 and the standard deviation about 30.
    EXPECT_NEAR(counts[slot], 1000, 100) << slot;  // a single slot: within 3.5 standard deviations
  }
  EXPECT_NEAR(counts[1] / (others / 10), 2.0, 0.1);
  // Proves that slot 0 was really drawn; without it the comparison below could pass as 0 equals 0.
  // The odd spelling in the next text has to match the logged one letter for letter.
  EXPECT_GT(log.Count("Index : 0"), 0);
  EXPECT_EQ(log.Count("Index : 0"), log.Count("Index adfter same game match: 1"));
}

// Three slots with this game in the last one: a draw of 2 would step to 3, outside the pool, and
// must come out as 0.
TEST_F(PromoTest, APickOnThisGameAtTheLastSlotWrapsInsideThePool) {
  eng::GameObject* popup = eng::GameObject::Create("InternalAd");
  popup->SetActive(false);
  auto* ad = popup->AddComponent<InternalAdHandler>();
  ad->internalAdSprites.resize(3);
  ad->motivationsTextStr = {"a", "b"};  // one line short: the third slot shows no line
  ad->currentGameIndex = 2;
  for (int i = 0; i < 300; ++i) {
    ad->ShowInternalAd();
    ASSERT_GE(InternalAdHandler::internalAdIndex, 0);
    // The bound is 2, not 3, because slot 2 is this game and must not be shown either.
    ASSERT_LT(InternalAdHandler::internalAdIndex, 2);
  }
  // About 100 of the 300 draws should hit slot 2. This shows that the wrap took place, which the
  // range checks alone cannot tell.
  EXPECT_GT(log.Count("Index adfter same game match: 0"), 0);
}

// Checks the slot-to-store mapping first, then that a click reports its slot even when no game
// belongs to it.
TEST_F(PromoTest, ClicksOpenTheSlotsGameUnderItsPublisherAndReportTheSlot) {
  EXPECT_EQ(InternalAdHandler::StoreIdForSlot(0), eng::App::Setting("ownPackageId", "zud.evadazadedi.skywaystunts"));
  EXPECT_EQ(InternalAdHandler::StoreIdForSlot(8), InternalAdHandler::StoreIdForSlot(2));
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with
  // this prefix".
  EXPECT_EQ(InternalAdHandler::StoreIdForSlot(11).rfind("com.tarnelgamesstudio.", 0), 0u);
  for (int slot = 0; slot <= 10; ++slot)
    EXPECT_EQ(InternalAdHandler::StoreIdForSlot(slot).rfind("zud.evadazadedi.", 0), 0u) << slot;

  eng::GameObject* popup = eng::GameObject::Create("InternalAd");
  popup->SetActive(false);
  auto* ad = popup->AddComponent<InternalAdHandler>();
  InternalAdHandler::internalAdIndex = 4;
  ad->AdClick();
  // Slot 12 lies past the mapped slots 0 to 11: the click still sends its event but opens no page.
  InternalAdHandler::internalAdIndex = 12;
  ad->AdClick();
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"kind":"progression","status":"Complete","name":"My_InternalAdClicked4","name2":null,"score":0})",
                          R"({"kind":"progression","status":"Complete","name":"My_InternalAdClicked12","name2":null,"score":0})"}));
  // A fatal check, because the next statement reads element 0.
  ASSERT_EQ(Opened().size(), 1u) << "slots from 12 on open nothing";
  // Slot 4 leads to PromoGame11: the numbers in the enum do not follow the slot numbers.
  EXPECT_NE(Opened()[0].find("/store/apps/details?id=zud.evadazadedi." +
                             InternalAdHandler::PackageName(InternalAdHandler::PackageId::PromoGame11)),
            std::string::npos);
}

TEST_F(PromoTest, SlotZeroFollowsTheGamesOwnPackageIdNotAPoolSetting) {
  eng::App::SetSetting("ownPackageId", "zud.evadazadedi.skywaystuntsreloaded");
  // A decoy: if slot 0 took its name from this setting, the checks below would see "stalegame".
  eng::App::SetSetting("promoPackageName3", "stalegame");
  EXPECT_EQ(InternalAdHandler::StoreIdForSlot(0), "zud.evadazadedi.skywaystuntsreloaded");
  // PackageName gives the part after the publisher prefix, while StoreIdForSlot gives the full id.
  EXPECT_EQ(InternalAdHandler::PackageName(InternalAdHandler::PackageId::PromoGame3), "skywaystuntsreloaded");

  eng::GameObject* popup = eng::GameObject::Create("InternalAd");
  popup->SetActive(false);
  auto* ad = popup->AddComponent<InternalAdHandler>();
  InternalAdHandler::internalAdIndex = 0;
  ad->AdClick();
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], StoreLinks::AppDetails("zud.evadazadedi.skywaystuntsreloaded"));
  // The rate buttons open the same page: one source for the game's own store id.
  EXPECT_EQ(Opened()[0], StoreLinks::AppDetailsFromSetting("ownPackageId"));
  // Settings are changed through static calls and would otherwise carry over into tests that run
  // afterwards.
  eng::App::ClearSettings();
}

// Follows three animations with different clocks and delays: the backdrop fade, the advert growing
// in, and the close button growing in after its wait. All references are assigned before
// activation, which starts them.
TEST_F(PromoTest, ActivationAnimatesTheAdvertInAndTheCloseButtonLate) {
  eng::GameObject* popup = eng::GameObject::Create("InternalAd");
  popup->SetActive(false);
  eng::GameObject* close = eng::GameObject::Create("Close", &popup->transform());
  eng::GameObject* back = eng::GameObject::Create("Bg", &popup->transform());
  auto* bgImage = back->AddComponent<eng::Image>();
  auto* ad = popup->AddComponent<InternalAdHandler>();
  ad->internalAdSprites.resize(2);
  ad->closeBtn = close;
  ad->bg = back;
  // No slot has the number -1, so no draw counts as this game.
  ad->currentGameIndex = -1;
  eng::Time::SetTimeScale(0);  // the backdrop fade ignores the time scale
  popup->SetActive(true);
  // With the time scale at 0 only unscaled time moves on, so a full fade here can have used
  // nothing else.
  engine.StepSeconds(1.1);
  EXPECT_NEAR(bgImage->Alpha(), 1.0f, 1e-3);
  eng::Time::SetTimeScale(1);
  // The close button has now had 1.0 s of scaled time out of its 2 s wait, although 2.1 s were
  // stepped in all.
  engine.StepSeconds(1.0);
  EXPECT_NEAR(close->transform().LocalScale().x, 0.0f, 1e-3) << "the close button waits 2 s";
  // Scaled time reaches 1.0 + 1.6 = 2.6 s, which leaves 0.6 s after the wait for the button to
  // grow to full size.
  engine.StepSeconds(1.6);
  EXPECT_NEAR(close->transform().LocalScale().x, 1.0f, 1e-3);
  EXPECT_NEAR(popup->transform().LocalScale().x, 1.0f, 1e-3);
}

TEST_F(PromoTest, TheExitPageStopsTimeWhileOpenAndAlwaysRestoresFullSpeed) {
  eng::GameObject* page = eng::GameObject::Create("Exit");
  page->SetActive(false);
  auto* exit = page->AddComponent<ExitPage>();
  // Half speed, so that a page which restored the earlier scale would end at 0.5 and fail the
  // check for 1.0 below.
  eng::Time::SetTimeScale(0.5f);
  page->SetActive(true);
  EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
  exit->MoreGamesLink();
  exit->ExitGameLink();  // no reader in this run: the event still goes out
  EXPECT_TRUE(page->ActiveSelf()) << "links leave the page open";
  EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
  exit->No();
  EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
  // The status "Fail" is just part of the event these links send; the first link did open its
  // page.
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"kind":"progression","status":"Fail","name":"MoreGamesClickedInExitMenuScene","name2":null,"score":0})",
                          R"({"kind":"progression","status":"Fail","name":"ExitAdClickedMenuScene","name2":null,"score":0})"}));
  // Two links were pressed but only the more-games link had an address, the publisher's page; the
  // exit advert takes its address from the reader.
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_NE(Opened()[0].find("/store/apps/developer?id="), std::string::npos);
  // Yes only raises a quit request for the main loop to see; the engine stays usable for the rest
  // of the test.
  exit->Yes();
  EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(PromoTest, TheMenuAdvertOpensItsLinkReportsAndCloses) {
  VorlixXMLReader* reader = MakeReader();
  reader->MenuAdImageLink = "https://example.com/game";
  eng::GameObject* popup = eng::GameObject::Create("MenuAd");
  auto* menuAd = popup->AddComponent<MenuAdHandler>();
  menuAd->MenuAdImageClick();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://example.com/game"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"kind":"progression","status":"Start","name":"MenuAdClicked","name2":null,"score":0})"}));
  // Unlike the links of the exit page, a click here also closes the popup.
  EXPECT_FALSE(popup->ActiveSelf());
}

// The icon objects are active when the component is added, so its activation code has run before
// the next line and no frame needs to be stepped.
TEST_F(PromoTest, IconsHideAtZeroAndCheckTheInstalledAppOnEachActivation) {
  VorlixXMLReader* reader = MakeReader();
  // Link 1 is a bare package id, which can be matched against the installed packages; link 2 is a
  // web address.
  reader->moreGamesIconLink_1 = "zud.evadazadedi.bikeramprush";
  reader->moreGamesIconLink_2 = "https://example.com/two";

  reader->moreGamesIconsActive = 0;
  eng::GameObject* hidden = eng::GameObject::Create("Icons0");
  hidden->AddComponent<MoreGamesIcon>();
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(log.Count("Application not installed "), 0) << "a hidden icon runs no check";

  reader->moreGamesIconsActive = 2;
  // Must come before the icons are created, since they ask for the installed packages on
  // activation.
  eng::Services::Get().Android().SetInstalledPackages({"zud.evadazadedi.bikeramprush"});
  eng::GameObject* shown = eng::GameObject::Create("Icons2");
  auto* icons = shown->AddComponent<MoreGamesIcon>();
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(icons->mgIconBundleId_2, "https://example.com/two");
  EXPECT_EQ(log.Count("Application installed "), 1);
  // Switching off and on runs the check again, so the count goes from 1 to 2.
  shown->SetActive(false);
  shown->SetActive(true);
  EXPECT_EQ(log.Count("Application installed "), 2);

  icons->OnButtonClick("MoreGamesIcon2");
  // An unknown button name must neither open a page nor send an event; the exact lists below prove
  // both.
  icons->OnButtonClick("Elsewhere");
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://example.com/two"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"kind":"progression","status":"Complete","name":"MoreGamesIconClicked2MenuScene","name2":null,"score":0})"}));
}

TEST_F(PromoTest, ThePopupButtonsOpenTheirLinksAndCloseBtnCloses) {
  VorlixXMLReader* reader = MakeReader();
  reader->MoreGamesImgLink1 = "https://example.com/one";
  eng::GameObject* popup = eng::GameObject::Create("MoreGames");
  auto* mg = popup->AddComponent<MoreGamesPopUP>();
  // Buttons are told apart by name alone: the digit selects the link and appears in the event
  // name, and CloseBtn only closes.
  mg->OnButtonClick("MoreGamesBtn1");
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://example.com/one"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"kind":"progression","status":"Start","name":"MoreGamesPopupClicked1MenuScene","name2":null,"score":0})"}));
  mg->OnButtonClick("CloseBtn");
  EXPECT_FALSE(popup->ActiveSelf());
}

}  // namespace
