/*
 * Runs the level grid from one stored number, the level progress. Start opens that many buttons,
 * and a press arrives in LevelSelected, which records the choice and tests the progress again
 * before it loads anything. The remaining handlers leave the grid for another scene or a store
 * page. Nothing here raises the progress or locks a button, so the grid relies on its scene
 * starting with the buttons locked.
 */
#include "frontend/level_selection.h"

#include "adkit/page_hook.h"
#include "core/game_enums.h"
#include "core/shared_selection.h"
#include "core/store_links.h"
#include "frontend/scene_controls.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/services/analytics.h"
#include "platform/services/settings.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Undoes the locked look in three independent steps, each skipped when its part is absent. The
// label is found by position, as child 0, and the badge by its name, so reordering the children in
// the scene can leave a label disabled.
void OpenLevelButton(eng::Image& image) {
  eng::GameObject& object = image.gameObject();
  if (eng::Button* button = object.GetComponent<eng::Button>()) button->interactable = true;
  eng::Transform& t = object.transform();
  // The count is tested first because Child(0) needs a child to exist.
  if (t.ChildCount() > 0)
    if (eng::Text* label = t.Child(0)->gameObject().GetComponent<eng::Text>()) label->SetEnabled(true);
  if (eng::Transform* lock = t.Find("Lock")) lock->gameObject().SetActive(false);
}

}  // namespace

// Reads the store on each call, so a progress change is seen without restarting the grid.
int LevelSelection::LevelProgress() { return eng::Settings::GetInt(GameEnums::isLevelUnlocked); }

void LevelSelection::Start() {
  _instance = this;
  lvlNumber = 0;
  CheckLevelLocked();
  eng::Log::Info(eng::Str("level progress ", LevelProgress(), " lvlNumber ", lvlNumber));
  PageHook::Run(PageHook::Page::levelSelection, 1);
  // An equality test, so a stored value above 10 hides the link just as one below does.
  eng::SetActive(newGameHolder, LevelProgress() == 10);
}

void LevelSelection::CheckLevelLocked() {
  const int progress = LevelProgress();
  // Progress 3 opens elements 0 to 2, which are levels 1 to 3. The second bound stops a progress
  // larger than the list from reading past its end, and zero or a negative value opens nothing.
  for (int i = 0; i < progress && i < static_cast<int>(levelImages.size()); ++i) {
    eng::Log::Info(eng::Str("level button open ", i));
    if (eng::Image* image = levelImages[i].Get()) OpenLevelButton(*image);
  }
}

void LevelSelection::LevelSelected(int levelNumber) {
  // Both numbers change before the lock test, so a refused choice still records them.
  lvlNumber = levelNumber;
  GameEnums::iselectedLevel = levelNumber;
  SharedSelection::SetLevelNumber(levelNumber);
  // Progress is the highest open level: 3 lets level 3 through and refuses level 4.
  if (LevelProgress() < levelNumber) {
    eng::Log::Info("Levle locked");
    return;
  }
  // The second request of the same frame replaces the first: the level is played in GameScene.
  eng::SceneManager::LoadScene(levelNumber);
  eng::Log::Info(eng::Str("loading level", levelNumber));
  eng::SceneManager::LoadScene("GameScene");
}

void LevelSelection::BackBtnClicked() { eng::SceneManager::LoadScene("CarSelection"); }

void LevelSelection::NewGameLink() {
  eng::Url::Open(StoreLinks::AppDetailsFromSetting("newGamePackageId"));
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, "NewGameLinkClickedInLevelSelection1");
}

// Goes by scene name alone: it neither tests the progress nor changes the recorded level.
void LevelSelection::LoadGame(std::string levelName) { eng::SceneManager::LoadScene(levelName); }

ENG_REGISTER_COMPONENT(LevelSelection, [](eng::ClassBuilder<LevelSelection>& c) {
  c.Field("levelImages", &LevelSelection::levelImages)
      .Field("newGameHolder", &LevelSelection::newGameHolder)
      .Method("LevelSelected", &LevelSelection::LevelSelected)
      .Method("BackBtnClicked", &LevelSelection::BackBtnClicked)
      .Method("NewGameLink", &LevelSelection::NewGameLink)
      .Method("LoadGame", &LevelSelection::LoadGame)
      .Method("CheckLevelLocked", &LevelSelection::CheckLevelLocked);
})
