#include "gameplay/level_complete.h"

#include "adkit/page_hook.h"
#include "core/game_enums.h"
#include "core/shared_selection.h"
#include "core/store_links.h"
#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/analytics.h"
#include "platform/services/settings.h"
#include "platform/services/url_opener.h"

int LevelComplete::RecordProgress(int levelNumber) {
  int progress = eng::Settings::GetInt(GameEnums::isLevelUnlocked);
  if (levelNumber < progress) return progress;
  eng::Settings::SetInt(GameEnums::isLevelUnlocked, progress + 1);
  eng::Log::Info(eng::Str("Level progress ", progress + 1, " after level ", levelNumber));
  return progress + 1;
}

void LevelComplete::Start() {
  eng::Log::Info("Level complete");
  int level = SharedSelection::LevelNumber();
  RecordProgress(level);
  PageHook::Run(PageHook::Page::levelComplete, level);
  eng::Analytics::CustomEvent("LevelComplete_MyEvent",
                              {{"LevelNumber", level}, {"CarUnlocked", SharedSelection::CarIndex()}});
}

void LevelComplete::NextBtnClicked() { eng::SceneManager::LoadScene("CarSelection"); }

void LevelComplete::RateBtnClicked() { eng::Url::Open(StoreLinks::AppDetailsFromSetting("ownPackageId")); }

void LevelComplete::RateYes() { eng::Url::Open(StoreLinks::AppDetailsFromSetting("ownPackageId")); }

void LevelComplete::RateClose() {}

void LevelComplete::ShareYes() {}

void LevelComplete::ShareBtnClose() {}

void LevelComplete::MoreGames() {
  eng::Url::Open(StoreLinks::DeveloperPage(eng::App::Setting("developerPageQuery")));
}

void LevelComplete::NewGameLink() {
  eng::Url::Open(StoreLinks::AppDetailsFromSetting("newGamePackageId"));
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, "NewGameLinkClickedInLevelComplete1");
}

ENG_REGISTER_COMPONENT(LevelComplete, [](eng::ClassBuilder<LevelComplete>& c) {
  c.Method("NextBtnClicked", &LevelComplete::NextBtnClicked)
      .Method("RateBtnClicked", &LevelComplete::RateBtnClicked)
      .Method("RateYes", &LevelComplete::RateYes)
      .Method("RateClose", &LevelComplete::RateClose)
      .Method("ShareYes", &LevelComplete::ShareYes)
      .Method("ShareBtnClose", &LevelComplete::ShareBtnClose)
      .Method("MoreGames", &LevelComplete::MoreGames)
      .Method("NewGameLink", &LevelComplete::NewGameLink);
})
