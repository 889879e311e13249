/*
 * Builds the playable level from the chosen car and level numbers when the scene starts, then
 * handles respawns and the save-point text while it runs. The order of the start matters: later
 * steps use the car and level that earlier ones activated. The respawn and the text effect each
 * come in two halves, where the first schedules the second by name, so those names must match the
 * registration at the end.
 */
#include "gameplay/game_manager.h"

#include "adkit/page_hook.h"
#include "core/game_enums.h"
#include "core/shared_selection.h"
#include "gameplay/level_details.h"
#include "gameplay/save_point_handler.h"
#include "gameplay/ui_handler.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_settings.h"
#include "platform/vehicle/chase_camera.h"

namespace {

// A chosen number must name an element of its list; anything else (nothing chosen, or a
// number past the list) plays number 1 rather than reading outside the list.
int UsableNumber(int chosen, size_t count, const char* what) {
  // The lower bound is tested first, so the cast never sees a negative number. With 5 entries, 5
  // is kept while 0 and 6 both become 1.
  if (chosen >= 1 && static_cast<size_t>(chosen) <= count) return chosen;
  eng::Log::Error(eng::Str("GameScene: ", what, " number ", chosen, " is not one of the ", count,
                           " in the scene; playing ", what, " 1"));
  return 1;
}

}  // namespace

void GameManager::Start() {
  _instance = this;
  ActivateCar();
  if (auto* chase = eng::ChaseCamera::FindInScene(); chase && myPlayer) chase->SetTarget(myPlayer.Get());
  ActivateLevel();
  SetSkyBoxProperties();
  // Needs the car from ActivateCar and the level from ActivateLevel, whose details hold the start
  // pose.
  PlaceCarAtStart();
  // Comes after ActivateLevel, which may have corrected the shared level number read here.
  PageHook::Run(PageHook::Page::inGame, SharedSelection::LevelNumber());
}

void GameManager::ActivateCar() {
  int car = UsableNumber(GameEnums::iselectedCar, myCars.size(), "car");
  if (car != GameEnums::iselectedCar) GameEnums::iselectedCar = car;
  // UsableNumber returns 1 even for an empty list, so the size is checked again before indexing.
  // Numbers count from 1 and elements from 0, so car 3 is element 2.
  if (static_cast<size_t>(car) > myCars.size() || !myCars[car - 1]) {
    eng::Log::Error("GameScene: no car object to activate");
    return;
  }
  myPlayer = myCars[car - 1];
  myPlayer->SetActive(true);
}

void GameManager::ActivateLevel() {
  level_ = UsableNumber(GameEnums::iselectedLevel, myLevels.size(), "level");
  if (level_ != GameEnums::iselectedLevel) {
    // The outcome screens must report (and unlock by) the level that was really played.
    GameEnums::iselectedLevel = level_;
    // Only a shared number that is already set gets corrected; otherwise the shared selection
    // stays unset.
    if (SharedSelection::HasLevelNumber()) SharedSelection::SetLevelNumber(level_);
  }
  if (static_cast<size_t>(level_) > myLevels.size() || !myLevels[level_ - 1]) {
    eng::Log::Error("GameScene: no level object to activate");
    return;
  }
  myLevels[level_ - 1]->SetActive(true);
}

void GameManager::SetSkyBoxProperties() {
  // level_ starts at 1 and UsableNumber never returns less, so the subtraction cannot go below
  // zero. The two lists are checked separately because their lengths may differ.
  size_t i = static_cast<size_t>(level_ - 1);
  eng::RenderSettings::SetFog(true);
  if (i < skyBoxMaterials.size()) eng::RenderSettings::SetSkybox(skyBoxMaterials[i]);
  else eng::Log::Error(eng::Str("GameScene: no sky box material for level ", level_));
  if (i < skyboxColor.size()) eng::RenderSettings::SetAmbientSkyColor(skyboxColor[i].ToColor());
  else eng::Log::Error(eng::Str("GameScene: no sky colour for level ", level_));
}

void GameManager::PlaceCarAtStart() {
  LevelDetails* details = LevelDetails::Instance();
  if (!myPlayer || !details || !details->startingPos) {
    eng::Log::Error("GameScene: the level has no starting position for the car");
    return;
  }
  eng::Transform& start = details->startingPos->transform();
  myPlayer->transform().SetPosition(start.Position());
  myPlayer->transform().SetRotation(start.Rotation());
}

void GameManager::RespawnPlayerToSavePoint() {
  SavePointHandler* saves = SavePointHandler::instance.Get();
  eng::GameObject* savePoint = saves ? saves->currentSavePoint.Get() : nullptr;
  if (!savePoint || !myPlayer) {
    // Leave the page up: its exit still leads on.
    eng::Log::Error("GameScene: no save point or car to respawn at");
    return;
  }
  if (UIHandler* ui = UIHandler::instance.Get()) {
    eng::SetActive(ui->preLevelFailPage, false);
    eng::SetActive(ui->regeneratingObj, true);
  }
  eng::Transform& pose = savePoint->transform();
  // A save point at height 5 puts the car at 7, and it drops from there once the hold ends.
  myPlayer->transform().SetPosition(pose.Position() + glm::vec3(0.0f, 2.0f, 0.0f));
  myPlayer->transform().SetRotation(pose.Rotation());
  // Kinematic until UnFreezPlayer runs a second later, so gravity does not pull the car down while
  // the regenerating object is shown.
  SetCarKinematic(true);
  // A cut, not a sweep: the camera may be far below, watching the fall.
  if (auto* chase = eng::ChaseCamera::FindInScene(); chase && chase->Target() == myPlayer.Get()) chase->Snap();
  ScheduleCall("UnFreezPlayer", 1.0f);
}

void GameManager::UnFreezPlayer() {
  SetCarKinematic(false);
  if (UIHandler* ui = UIHandler::instance.Get()) eng::SetActive(ui->regeneratingObj, false);
}

void GameManager::ShowSavePointTextEffect() {
  if (UIHandler* ui = UIHandler::instance.Get()) eng::SetActive(ui->savepointTxt, true);
  ScheduleCall("HideSavePointTextEffect", 3.0f);
}

void GameManager::HideSavePointTextEffect() {
  if (UIHandler* ui = UIHandler::instance.Get()) eng::SetActive(ui->savepointTxt, false);
}

void GameManager::SetCarKinematic(bool kinematic) {
  auto* body = myPlayer ? myPlayer->GetComponent<eng::Rigidbody>() : nullptr;
  if (!body) {
    eng::Log::Error("GameScene: the car has no physics body");
    return;
  }
  body->SetKinematic(kinematic);
}

ENG_REGISTER_COMPONENT(GameManager, [](eng::ClassBuilder<GameManager>& c) {
  c.Field("myCars", &GameManager::myCars)
      .Field("myLevels", &GameManager::myLevels)
      .Field("skyBoxMaterials", &GameManager::skyBoxMaterials)
      .Field("skyboxColor", &GameManager::skyboxColor)
      .Field("myPlayer", &GameManager::myPlayer)
      .Field("mainCamera", &GameManager::mainCamera)
      .Method("RespawnPlayerToSavePoint", &GameManager::RespawnPlayerToSavePoint)
      .Method("UnFreezPlayer", &GameManager::UnFreezPlayer)
      .Method("ShowSavePointTextEffect", &GameManager::ShowSavePointTextEffect)
      .Method("HideSavePointTextEffect", &GameManager::HideSavePointTextEffect)
      .Method("SetSkyBoxProperties", &GameManager::SetSkyBoxProperties);
})
