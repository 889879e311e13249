/*
 * The tests start a menu made by hand and check what its start writes and announces, and then what
 * its buttons lead to. StartMenu wires the two pages and steps a frame, in which the menu fills in
 * missing settings, sends the user attributes and reports its page. Anything a test wants stored
 * or disconnected beforehand must therefore be done before StartMenu.
 */
#include "frontend/menu_scene.h"

#include "frontend_fixture.h"
#include "platform/services/url_opener.h"

namespace {

class MenuSceneTest : public FrontendTest {
 protected:
  MenuScene* StartMenu() {
    menuPage = Make("MenuPage");
    settingsPage = Make("SettingsPage");
    auto* menu = Make("Menu")->AddComponent<MenuScene>();
    menu->menuPage = menuPage;
    menu->settingsPage = settingsPage;
    engine.StepFrames(1);
    return menu;
  }

  eng::GameObject* menuPage = nullptr;
  eng::GameObject* settingsPage = nullptr;
};

struct StoredDefault {
  // Holding the key by pointer means the table needs only the address of each string while it is
  // initialised, so it does not depend on the strings being constructed first.
  const std::string* key;
  int value;
};
const StoredDefault kDefaults[] = {
    {&GameEnums::isLevelUnlocked, 1}, {&GameEnums::watchVideoLS, 10}, {&GameEnums::watchVideoCar, 10},
    {&GameEnums::isCarUnlocked, 1},   {&GameEnums::videoBtnClickCount, 1},
};

TEST_F(MenuSceneTest, FirstStartStoresTheFiveDefaults) {
  EXPECT_EQ(Stored(GameEnums::isLevelUnlocked), 0) << "before the menu ran once";
  StartMenu();
  for (const auto& d : kDefaults) {
    EXPECT_TRUE(eng::Settings::HasKey(*d.key)) << *d.key;
    EXPECT_EQ(Stored(*d.key), d.value) << *d.key;
  }
}

// The stored 0 and -2 are the telling values: a check for zero or less in place of a check for the
// key would turn them back into 10.
TEST_F(MenuSceneTest, LaterStartsKeepEveryExistingValue) {
  MenuScene::WriteFirstRunDefaults();
  // Values a player reaches through play, and an edited store.
  eng::Settings::SetInt(GameEnums::isLevelUnlocked, 7);
  eng::Settings::SetInt(GameEnums::watchVideoLS, 0);
  eng::Settings::SetInt(GameEnums::watchVideoCar, -2);
  eng::Settings::SetInt(GameEnums::isCarUnlocked, 5);
  eng::Settings::SetInt(GameEnums::videoBtnClickCount, 40);
  StartMenu();
  EXPECT_EQ(Stored(GameEnums::isLevelUnlocked), 7);
  EXPECT_EQ(Stored(GameEnums::watchVideoLS), 0);
  EXPECT_EQ(Stored(GameEnums::watchVideoCar), -2);
  EXPECT_EQ(Stored(GameEnums::isCarUnlocked), 5);
  EXPECT_EQ(Stored(GameEnums::videoBtnClickCount), 40);
}

// Each key is decided by itself, so one value that is already there does not stop the others from
// being written.
TEST_F(MenuSceneTest, OnlyAbsentKeysAreFilledIn) {
  eng::Settings::SetInt(GameEnums::watchVideoCar, 3);
  StartMenu();
  EXPECT_EQ(Stored(GameEnums::watchVideoCar), 3);
  EXPECT_EQ(Stored(GameEnums::watchVideoLS), 10);
  EXPECT_EQ(Stored(GameEnums::isLevelUnlocked), 1);
}

TEST_F(MenuSceneTest, StartSetsTheSlotUserAttributesPagesAndPageHook) {
  MenuScene* menu = StartMenu();
  EXPECT_EQ(MenuScene::_instance.Get(), menu);
  EXPECT_TRUE(menuPage->ActiveSelf());
  EXPECT_FALSE(settingsPage->ActiveSelf());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], std::make_pair(0, 1));
  // Without this flag the test would pass when no user event was sent, because the loop would then
  // compare nothing.
  bool userSent = false;
  for (const auto& e : Analytics().Events()) {
    if (e.kind != eng::AnalyticsEvent::Kind::User) continue;
    userSent = true;
    EXPECT_EQ(e.gender, eng::UserGender::Female);
    EXPECT_EQ(e.birthYear, 1990);
  }
  EXPECT_TRUE(userSent);
}

TEST_F(MenuSceneTest, WorksWithoutTheAdKit) {
  // Disconnecting comes before StartMenu so that the page announcement made during the start also
  // runs without a kit.
  PageHook::Disconnect();
  MenuScene* menu = StartMenu();
  EXPECT_EQ(Stored(GameEnums::watchVideoLS), 10);
  menu->MoreGames();  // no kit: nothing to show, nothing breaks
  EXPECT_TRUE(menuPage->ActiveSelf());
}

TEST_F(MenuSceneTest, PagesSwapAndPlayOpensTheShowroom) {
  UseEmptyBuild();
  // The scene is opened before the menu is built, as a later load would take the menu's objects
  // with it.
  Open("MenuScene");
  MenuScene* menu = StartMenu();
  menu->OpenSettingsPage();
  EXPECT_TRUE(settingsPage->ActiveSelf());
  EXPECT_FALSE(menuPage->ActiveSelf());
  menu->OpenMenuPage();
  EXPECT_TRUE(menuPage->ActiveSelf());
  EXPECT_FALSE(settingsPage->ActiveSelf());
  menu->LoadGame("GameScene");
  // A load shows only after a frame, so the check that LoadGame changed nothing has to wait for
  // one.
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "MenuScene") << "LoadGame does nothing";
  menu->PlayBtnClicked();
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "CarSelection");
}

// Opening the store page must leave the "ratedone" key absent, not merely zero.
TEST_F(MenuSceneTest, RateOpensOwnStorePageWithoutMarkingRated) {
  eng::App::SetSetting("ownPackageId", "com.example.own");
  MenuScene* menu = StartMenu();
  menu->RateClicked();
  const auto& opened = eng::Services::Get().FakeUrls().Opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("/store/apps/details?id=com.example.own"), std::string::npos) << opened[0];
  EXPECT_FALSE(eng::Settings::HasKey("ratedone"));
  eng::App::ClearSettings();
}

}  // namespace
