#include "gameplay/level_fail.h"

#include "adkit/page_hook.h"
#include "core/shared_selection.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"

void LevelFail::Start() { PageHook::Run(PageHook::Page::levelFail, SharedSelection::LevelNumber()); }

void LevelFail::HomeBtnClicked() { eng::SceneManager::LoadScene("MenuScene"); }

void LevelFail::RetryBtnClicked() {
  eng::SceneManager::LoadScene("LevelSelection");
  // A build without per-level scenes refuses the second request and stays with the first.
  int level = SharedSelection::LevelNumber();
  if (level >= 1 && level <= 10) eng::SceneManager::LoadScene(eng::Str("Level", level));
}

void LevelFail::LoadGame(std::string levelName) { eng::SceneManager::LoadScene(levelName); }

ENG_REGISTER_COMPONENT(LevelFail, [](eng::ClassBuilder<LevelFail>& c) {
  c.Method("HomeBtnClicked", &LevelFail::HomeBtnClicked)
      .Method("RetryBtnClicked", &LevelFail::RetryBtnClicked)
      .Method("LoadGame", &LevelFail::LoadGame);
})
