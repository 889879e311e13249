/*
 * Prepares the settings store and then shows the main menu. Start fills in missing progress keys
 * first, so the page hook and the scenes opened from here find them present. The button handlers
 * either switch between the two pages, load the car scene, open the store page or pass the request
 * to the ad kit.
 */
#include "frontend/menu_scene.h"

#include <string>
#include <utility>

#include "adkit/ad_script.h"
#include "adkit/page_hook.h"
#include "core/game_enums.h"
#include "core/store_links.h"
#include "frontend/scene_controls.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/settings.h"
#include "platform/services/url_opener.h"

void MenuScene::Start() {
  _instance = this;
  WriteFirstRunDefaults();
  eng::Analytics::SetUserInfo(gender, birthYear);
  // Sets both pages explicitly, so the menu comes up whichever page the scene was saved with.
  OpenMenuPage();
  PageHook::Run(PageHook::Page::menu, 1);
}

void MenuScene::WriteFirstRunDefaults() {
  // The order is the one a fresh store is filled in; existing keys keep any value.
  const std::pair<const std::string*, int> defaults[] = {
      {&GameEnums::isLevelUnlocked, 1}, {&GameEnums::watchVideoLS, 10},
      {&GameEnums::watchVideoCar, 10},  {&GameEnums::isCarUnlocked, 1},
      {&GameEnums::videoBtnClickCount, 1},
  };
  // The test is for the key, not its value: a video count that has run down to 0 stays 0 and does
  // not go back to 10 at the next start. Running this again therefore changes nothing.
  for (const auto& [key, value] : defaults)
    if (!eng::Settings::HasKey(*key)) eng::Settings::SetInt(*key, value);
}

void MenuScene::PlayBtnClicked() { eng::SceneManager::LoadScene("CarSelection"); }

void MenuScene::RateClicked() { eng::Url::Open(StoreLinks::AppDetailsFromSetting("ownPackageId")); }

// The kit is looked up at each press, so the menu holds no pointer that could outlive it.
void MenuScene::MoreGames() {
  if (AdScript* kit = AdScript::_instance.Get()) kit->ShowMoreGames();
}

void MenuScene::FreeGiftBtnClicked() {
  if (AdScript* kit = AdScript::_instance.Get()) kit->ShowFreeGiftPopUp();
}

// Mirrors OpenMenuPage: both pages are switched together so that they never stay open over each
// other.
void MenuScene::OpenSettingsPage() {
  eng::SetActive(settingsPage, true);
  eng::SetActive(menuPage, false);
}

void MenuScene::OpenMenuPage() {
  eng::SetActive(menuPage, true);
  eng::SetActive(settingsPage, false);
}

void MenuScene::LoadGame(std::string /*levelName*/) {}

ENG_REGISTER_COMPONENT(MenuScene, [](eng::ClassBuilder<MenuScene>& c) {
  c.Field("menuPage", &MenuScene::menuPage)
      .Field("settingsPage", &MenuScene::settingsPage)
      .Method("PlayBtnClicked", &MenuScene::PlayBtnClicked)
      .Method("RateClicked", &MenuScene::RateClicked)
      .Method("MoreGames", &MenuScene::MoreGames)
      .Method("FreeGiftBtnClicked", &MenuScene::FreeGiftBtnClicked)
      .Method("OpenSettingsPage", &MenuScene::OpenSettingsPage)
      .Method("OpenMenuPage", &MenuScene::OpenMenuPage)
      .Method("LoadGame", &MenuScene::LoadGame);
})
