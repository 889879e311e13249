// The real Boot scene's promotion and engagement popups: each carries its handler, its
// references resolve, and a press on each bound control reaches that handler. The
// configuration is served by the fake download service; events, links, reminders and
// settings go to the in-memory services.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "adkit/boot_fixture.h"
#include "core/game_enums_data.h"
#include "core/store_links.h"
#include "engagement/gift_handler.h"
#include "engagement/notify.h"
#include "engagement/time_master.h"
#include "frontend/button_touch_feel.h"
#include "platform/engine/transform.h"
#include "platform/services/analytics.h"
#include "platform/services/notifications.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "promo/exit_page.h"
#include "promo/internal_ad_handler.h"
#include "promo/menu_ad_handler.h"
#include "promo/more_games_icon.h"
#include "promo/more_games_pop_up.h"
#include "remoteconfig/config_documents.h"

namespace boottest {
namespace {

// Works on the booted scene through its kit object: popups are found by path below it, controls
// are pressed by path below the popup, and the results are read back from the in-memory services.
class PromoSceneTest : public BootTest {
 protected:
  /// Boots with menu adverts on and the configuration's images in, then opens the menu.
  void BootToMenu() {
    // The document and images are served before Boot, so the downloads made during start-up find
    // them.
    ServeDocument(testdocs::Good("1"));
    ServeImages();
    Boot();
    // An ASSERT needs a void function and returns from this helper only; the calling test is
    // marked failed but goes on.
    ASSERT_GT(RunUntilMenu(), 0);
  }
  // Also finds popups that are inactive, which matters because they start hidden.
  eng::GameObject& Popup(const char* name) {
    eng::Transform* t = Kit().transform().Find(std::string("AdCanvas/") + name);
    EXPECT_NE(t, nullptr) << name;
    return t->gameObject();
  }
  /// The button at a path below the popup, pressed as a click would.
  bool Press(eng::GameObject& popup, const std::string& path) {
    // A wrong path or an object without a Button is reported by name and gives false, so an
    // ASSERT_TRUE around the call ends the test there.
    eng::Transform* t = popup.transform().Find(path);
    if (!t) {
      ADD_FAILURE() << "no control " << path << " below " << popup.Name();
      return false;
    }
    auto* b = t->gameObject().GetComponent<eng::Button>();
    if (!b) {
      ADD_FAILURE() << path << " has no button";
      return false;
    }
    return b->Press();
  }
  // Null when no event has been recorded. The pointer leads into the service's own list, so read
  // it before the next press and don't keep it.
  const eng::AnalyticsEvent* LastEvent() {
    auto& e = eng::Services::Get().FakeAnalytics().Events();
    return e.empty() ? nullptr : &e.back();
  }
  // Returns a copy, so it stays valid after further links open. An empty string means that none
  // has been opened.
  std::string LastOpened() {
    auto& o = eng::Services::Get().FakeUrls().Opened();
    return o.empty() ? "" : o.back();
  }
};

TEST_F(PromoSceneTest, EveryPopupStartsHiddenAndEveryControlHasPressFeedback) {
  Boot();
  engine.StepFrames(1);
  for (const char* name : {"InternalAdPopup", "MenuAd", "MoreGamesPopup", "FreeGiftPopUp", "ExitPopUp"})
    EXPECT_FALSE(Popup(name).ActiveSelf()) << name;
  int buttons = 0;
  // A std::function lets the lambda call itself by name. The walk goes into inactive children as
  // well, since the popups are hidden at this point.
  std::function<void(eng::Transform&)> walk = [&](eng::Transform& t) {
    if (t.gameObject().GetComponent<eng::Button>()) {
      ++buttons;
      EXPECT_NE(t.gameObject().GetComponent<ButtonTouchFeel>(), nullptr) << t.Path();
    }
    for (size_t i = 0; i < t.ChildCount(); ++i) walk(*t.Child(i));
  };
  walk(Kit().transform());
  // Without a minimum count, a walk that found no buttons at all would pass.
  EXPECT_GE(buttons, 30) << "the walk reaches every popup";
}

TEST_F(PromoSceneTest, InternalAdvertShowsAPoolImageOpensItsStorePageAndCloses) {
  BootToMenu();
  eng::GameObject& popup = Popup("InternalAdPopup");
  auto* handler = popup.GetComponent<InternalAdHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->currentGameIndex, 0);
  // Sprites and texts are parallel lists: one slot number picks from both, so they must keep the
  // same length and order.
  ASSERT_EQ(handler->internalAdSprites.size(), 12u);
  ASSERT_EQ(handler->motivationsTextStr.size(), 12u);
  for (auto& s : handler->internalAdSprites) EXPECT_NE(s, nullptr);
  ASSERT_TRUE(handler->internalAd && handler->motivationalText && handler->closeBtn && handler->bg);
  EXPECT_EQ(handler->closeBtn->Name(), "CloseBtn");
  EXPECT_EQ(handler->bg->Name(), "Bg");

  // The slot can differ from one opening to the next, so several openings are tried. Closing at
  // the end of a round lets the next SetActive(true) count as a new opening.
  for (int round = 0; round < 5; ++round) {
    popup.SetActive(true);
    engine.StepFrames(1);
    // Read only after the popup has opened and a frame has run, and before the press, because the
    // sprite, the text, the event name and the link all have to match this one slot. With slot 3
    // the event is "My_InternalAdClicked3".
    int slot = InternalAdHandler::internalAdIndex;
    EXPECT_NE(slot, 0) << "this game's own slot never shows";
    EXPECT_EQ(handler->internalAd->sprite, handler->internalAdSprites[size_t(slot)]);
    EXPECT_EQ(handler->motivationalText->text, handler->motivationsTextStr[size_t(slot)]);
    ASSERT_TRUE(Press(popup, "InternalAd"));
    ASSERT_NE(LastEvent(), nullptr);
    EXPECT_EQ(LastEvent()->name, "My_InternalAdClicked" + std::to_string(slot));
    EXPECT_EQ(LastOpened(), StoreLinks::AppDetails(InternalAdHandler::StoreIdForSlot(slot)));
    EXPECT_TRUE(popup.ActiveSelf()) << "a click leaves the advert open";
    ASSERT_TRUE(Press(popup, "CloseBtn"));
    EXPECT_FALSE(popup.ActiveSelf());
  }
}

TEST_F(PromoSceneTest, MenuAdvertImageOpensItsLinkAndClosesAndItsCloseButtonCloses) {
  BootToMenu();
  engine.StepSeconds(2);  // the menu advert comes up after its delay
  eng::GameObject& popup = Popup("MenuAd");
  ASSERT_NE(popup.GetComponent<MenuAdHandler>(), nullptr);
  ASSERT_TRUE(popup.ActiveSelf());
  // Comparing full paths proves that the kit's reference leads to the image inside this popup, not
  // to another object of the same name.
  EXPECT_EQ(Kit().MenuAdImage->gameObject().transform().Path(), popup.transform().Path() + "/Panel/MenuAdImage");
  ASSERT_TRUE(Press(popup, "Panel/MenuAdImage"));
  EXPECT_EQ(LastOpened(), "https://play.google.com/store/apps/details?id=a.b.menu");
  ASSERT_NE(LastEvent(), nullptr);
  EXPECT_EQ(LastEvent()->name, "MenuAdClicked");
  EXPECT_FALSE(popup.ActiveSelf());
  // The click on the image has already closed the popup, so it is shown again to try the close
  // button on its own.
  popup.SetActive(true);
  ASSERT_TRUE(Press(popup, "Panel/CloseBtn"));
  EXPECT_FALSE(popup.ActiveSelf());
}

TEST_F(PromoSceneTest, ExitPageStopsTimeAndEachButtonReachesItsOperation) {
  BootToMenu();
  eng::GameObject& page = Popup("ExitPopUp");
  ASSERT_NE(page.GetComponent<ExitPage>(), nullptr);
  EXPECT_EQ(Kit().ExitAdImage->gameObject().transform().Path(), page.transform().Path() + "/Panel/ExitAdImage");
  auto* title = page.transform().Find("Panel/Title")->gameObject().GetComponent<eng::Text>();
  EXPECT_EQ(title->text, "Do you want to leave the game?");

  // The page is opened through the Back key rather than SetActive, so the key handling is covered
  // too. The tap is seen in the next frame.
  engine.GetInput().TapKey(eng::Key::Back);
  engine.StepFrames(1);
  ASSERT_TRUE(page.ActiveSelf());
  EXPECT_EQ(eng::Time::TimeScale(), 0.0f);

  ASSERT_TRUE(Press(page, "Panel/MoreGamesBtn"));
  EXPECT_EQ(LastEvent()->name, "MoreGamesClickedInExitMenuScene");
  // Fail is simply the status this event carries; the press itself works, as the link opened in
  // the next check shows.
  EXPECT_EQ(LastEvent()->status, eng::ProgressionStatus::Fail);
  EXPECT_NE(LastOpened().find("/store/apps/developer?id="), std::string::npos) << LastOpened();

  ASSERT_TRUE(Press(page, "Panel/ExitAdImage"));
  EXPECT_EQ(LastEvent()->name, "ExitAdClickedMenuScene");
  EXPECT_EQ(LastOpened(), "https://play.google.com/store/apps/details?id=a.b.exit");

  // This value is static and may hold over from earlier code, so the unrated state is set by hand
  // before the rate button is pressed.
  GameEnumsData::isRadeDone = 0;
  // Counting the links shows that the press opens exactly one more; the latest link alone could be
  // left over from the press before.
  size_t before = eng::Services::Get().FakeUrls().Opened().size();
  ASSERT_TRUE(Press(page, "Panel/RateUsBtn"));
  EXPECT_EQ(eng::Services::Get().FakeUrls().Opened().size(), before + 1) << "rate opens this game's store page";
  EXPECT_TRUE(page.ActiveSelf()) << "the links leave the page open";
  EXPECT_EQ(eng::Time::TimeScale(), 0.0f);

  ASSERT_TRUE(Press(page, "Panel/NoBtn"));
  EXPECT_FALSE(page.ActiveSelf());
  EXPECT_EQ(eng::Time::TimeScale(), 1.0f);

  // Once rated, the page offers no rate button any more.
  page.SetActive(true);
  // Checked straight after the page becomes active, with no frame in between, so the page must
  // hide the button as it opens.
  EXPECT_FALSE(page.transform().Find("Panel/RateUsBtn")->gameObject().ActiveSelf());
  ASSERT_TRUE(Press(page, "Panel/YesBtn"));
  // The press only raises a request, so the test process keeps running and can read it.
  EXPECT_TRUE(eng::App::IsQuitRequested());
}

TEST_F(PromoSceneTest, MoreGamesPopupButtonsPassTheirNames) {
  BootToMenu();
  eng::GameObject& popup = Popup("MoreGamesPopup");
  ASSERT_NE(popup.GetComponent<MoreGamesPopUP>(), nullptr);
  EXPECT_EQ(Kit().MoreGamesImg1->gameObject().transform().Path(), popup.transform().Path() + "/Popup/MoreGamesImg1");
  EXPECT_EQ(Kit().MoreGamesImg2->gameObject().transform().Path(), popup.transform().Path() + "/Popup/MoreGamesImg2");
  Kit().ShowMoreGames();
  ASSERT_TRUE(popup.ActiveSelf());
  // The event name joins the image's number and the scene name: image 2 in MenuScene gives
  // "MoreGamesPopupClicked2MenuScene". The links come from the served configuration.
  const struct {
    const char* button;
    const char* event;
    const char* link;
  } cases[] = {
      {"Popup/MoreGamesImg1", "MoreGamesPopupClicked1MenuScene", "https://play.google.com/store/apps/details?id=a.b.mg1"},
      {"Popup/MoreGamesImg2", "MoreGamesPopupClicked2MenuScene", "https://play.google.com/store/apps/details?id=a.b.mg2"},
  };
  for (auto& c : cases) {
    ASSERT_TRUE(Press(popup, c.button)) << c.button;
    EXPECT_EQ(LastEvent()->name, c.event);
    EXPECT_EQ(LastEvent()->status, eng::ProgressionStatus::Start);
    EXPECT_EQ(LastOpened(), c.link);
  }
  ASSERT_TRUE(Press(popup, "Popup/CloseBtn"));
  EXPECT_FALSE(popup.ActiveSelf());
}

TEST_F(PromoSceneTest, GiftPanelSlidesInAndEachControlPassesItsName) {
  BootToMenu();
  eng::GameObject& popup = Popup("FreeGiftPopUp");
  auto* gifts = popup.GetComponent<GiftHandler>();
  ASSERT_NE(gifts, nullptr);
  ASSERT_TRUE(gifts->popup && gifts->fbLike && gifts->share && gifts->Subscribe);
  ASSERT_TRUE(gifts->likeText && gifts->shareText && gifts->subscribeText && gifts->videoText);
  Kit().ShowFreeGiftPopUp();
  engine.StepFrames(1);
  ASSERT_TRUE(popup.ActiveSelf());
  EXPECT_EQ(gifts->likeText->text, "Like and Earn 1000 Coins.");
  EXPECT_EQ(gifts->videoText->text, "Watch and Earn 500 Coins.");
  float startY = gifts->popup->transform().LocalPosition().y;
  // Height is measured from the middle of the view: 540 is its top edge and 430 is half the panel,
  // so from 970 upwards the panel's lower edge is out of sight.
  EXPECT_GE(startY, 540 + 430) << "the panel waits wholly above the 1080-high view";

  ASSERT_TRUE(Press(popup, "FreeGiftBtn"));
  // The slide needs game time to run, so the panel's resting place is checked only after 0.4 s.
  engine.StepSeconds(0.4);
  EXPECT_NEAR(gifts->popup->transform().LocalPosition().y, 0.0f, 0.01f);

  const struct {
    const char* control;
    const char* flag;  // the done flag it sets, or null
    const char* line;
  } cases[] = {
      {"Popup/FbLike", "isFbLike", "like"},         {"Popup/Share", "isShare", "share"},
      {"Popup/Subscribe", "isSubscribe", "Subscribe"}, {"Popup/ShareMenu", nullptr, "share"},
      {"Popup/WatchVideo", nullptr, "video implement"},
  };
  for (auto& c : cases) {
    // The count is taken just before the press because Share and ShareMenu both log "share"; only
    // the increase of one tells that this press did it.
    int lines = log.Count(c.line);
    ASSERT_TRUE(Press(popup, c.control)) << c.control;
    EXPECT_EQ(log.Count(c.line), lines + 1) << c.control;
    // ShareMenu and WatchVideo set no flag, so their rows end with the log check.
    if (!c.flag) continue;
    EXPECT_EQ(eng::Settings::GetString(c.flag), "true") << c.control;
    eng::GameObject& control = popup.transform().Find(c.control)->gameObject();
    EXPECT_FALSE(control.GetComponent<eng::Button>()->interactable) << c.control;
    // The done mark is found by position, so it has to remain the control's first child.
    EXPECT_TRUE(control.transform().Child(0)->gameObject().ActiveSelf()) << c.control << ": done mark";
  }
  ASSERT_TRUE(Press(popup, "Popup/CloseBtn"));
  EXPECT_FALSE(popup.ActiveSelf());
}

TEST_F(PromoSceneTest, RemindersAndTheDateKeeperRideOnTheKitInEveryScene) {
  BootToMenu();
  ASSERT_NE(Kit().gameObject().GetComponent<Notify>(), nullptr);
  ASSERT_NE(Kit().gameObject().GetComponent<TimeMaster>(), nullptr);
  // The kit has to survive this change of scene, as its reminder component is what answers the
  // pause below.
  eng::SceneManager::LoadScene("GameScene");
  engine.StepFrames(2);
  ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "GameScene");
  // Pausing schedules the four reminders and resuming clears them, so none is left waiting while
  // the game is being played.
  engine.SetPaused(true);
  engine.StepFrames(1);
  EXPECT_EQ(eng::Services::Get().FakeNotifications().Pending().size(), 4u);
  engine.SetPaused(false);
  engine.StepFrames(1);
  EXPECT_TRUE(eng::Services::Get().FakeNotifications().Pending().empty());
}

}  // namespace
}  // namespace boottest

namespace {

// The more-games icons of the menu and outcome scenes, loaded from the real scene files with
// a reader that holds the configuration's links.
class PromoIconsSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  PromoIconsSceneTest() {
    eng::Log::SetStderr(false);
    eng::App::SetAssetsDir(std::string(SKYWAY_SOURCE_DIR) + "/assets");
    eng::GameObject* o = eng::GameObject::Create("Reader");
    o->SetActive(false);  // never starts, so nothing is downloaded
    reader = o->AddComponent<VorlixXMLReader>();
    // The scene load in the test would otherwise take the reader away with the scene it was
    // created in.
    o->MarkPersistent();
    // Set by hand because the inactive reader never starts, and the icons need its links through
    // this static pointer.
    VorlixXMLReader::mee = reader;
    reader->moreGamesIconsActive = 1;
    reader->moreGamesIconLink_1 = "https://play.google.com/store/apps/details?id=a.b.icon1";
    reader->moreGamesIconLink_2 = "https://play.google.com/store/apps/details?id=a.b.icon2";
  }
  ~PromoIconsSceneTest() override { eng::Log::SetStderr(true); }

  eng::Engine engine;
  eng::LogCapture log;
  VorlixXMLReader* reader = nullptr;
};

TEST_P(PromoIconsSceneTest, BothIconsReachTheHandlerWithTheSceneName) {
  const std::string scene = GetParam();
  std::string error;
  ASSERT_TRUE(engine.Scenes().LoadNow(std::string(SKYWAY_SOURCE_DIR) + "/assets/scenes/" + scene + ".json", &error))
      << error;
  engine.StepFrames(1);
  eng::GameObject* icons = nullptr;
  engine.Scenes().Active()->ForEachObject([&](eng::GameObject& o) {
    // ForEachObject goes on through the whole scene, so the null test keeps the first match.
    if (!icons && o.GetComponent<MoreGamesIcon>()) icons = &o;
  });
  ASSERT_NE(icons, nullptr) << scene;
  EXPECT_TRUE(icons->ActiveInHierarchy()) << scene;
  EXPECT_EQ(log.Count("Application not installed "), 1) << "the installed-app check ran once";
  // Both are references to the live lists, so back() gives the newest entry after a press without
  // fetching them again.
  auto& events = eng::Services::Get().FakeAnalytics().Events();
  auto& opened = eng::Services::Get().FakeUrls().Opened();
  for (int n : {1, 2}) {
    eng::Transform* icon = icons->transform().Find("Icon" + std::to_string(n));
    ASSERT_NE(icon, nullptr);
    auto* button = icon->gameObject().GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(icon->gameObject().GetComponent<ButtonTouchFeel>(), nullptr);
    ASSERT_TRUE(button->Press());
    ASSERT_FALSE(events.empty());
    // The second icon in LevelFail, for example, gives "MoreGamesIconClicked2LevelFail".
    EXPECT_EQ(events.back().name, "MoreGamesIconClicked" + std::to_string(n) + scene);
    EXPECT_EQ(events.back().status, eng::ProgressionStatus::Complete);
    EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=a.b.icon" + std::to_string(n));
  }
}

// A name here serves both as the scene's file name under assets/scenes and as the ending of the
// event name, so it must match both exactly.
INSTANTIATE_TEST_SUITE_P(Scenes, PromoIconsSceneTest, ::testing::Values("MenuScene", "LevelComplete", "LevelFail"));

}  // namespace
