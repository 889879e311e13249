/*
 * Decides when the level may be paused and carries the pause out. Keys and buttons lead to
 * SetPaused, which switches the page, the save-point line and the time scale together, so paused_
 * should change nowhere else. Buttons that load another scene go through Leave first, so that time
 * runs again. Update also matches the on-screen controls to whatever covers the level.
 */
#include "gameplay/pause_menu.h"

#include "gameplay/car_recovery.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_run.h"
#include "gameplay/ui_handler.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace {

bool IsShown(const eng::Ref<eng::GameObject>& object) { return object && object->ActiveSelf(); }

// Calls SetActive only when the state differs, so it can be run every frame at no cost to objects
// already right.
void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

bool PreFailShown() {
  UIHandler* ui = UIHandler::instance.Get();
  return ui && IsShown(ui->preLevelFailPage);
}

}  // namespace

void PauseMenu::Awake() {
  instance = this;
  SetShown(pausePage, false);
}

// The claim follows the enabled state: OnDisable gives the key back, so the two must stay paired.
void PauseMenu::OnEnable() { eng::Input::SetBackKeyClaimed(true); }

void PauseMenu::OnDisable() {
  eng::Input::SetBackKeyClaimed(false);
  // Leaving the scene while paused must not leave the next scene without time.
  if (paused_) SetPaused(false);
}

bool PauseMenu::IsLevelCovered() const {
  LevelRun* run = LevelRun::instance.Get();
  return paused_ || PreFailShown() || (run && run->IsOver());
}

// The exact opposite of IsLevelCovered; a new covering condition has to go into both.
bool PauseMenu::CanPause() const {
  LevelRun* run = LevelRun::instance.Get();
  return !paused_ && !PreFailShown() && !(run && run->IsOver());
}

void PauseMenu::Update() {
  if (eng::Input::GetKeyDown(eng::Key::Back) || eng::Input::GetKeyDown(eng::Key::Pause)) {
    // An open page is tested first, so the same key that opened it closes it.
    if (paused_) SetPaused(false);
    else if (CanPause()) SetPaused(true);
  }
  // Needed every frame because the pre-fail page and the end of the run change outside this class.
  ShowControls();
}

void PauseMenu::ShowControls() {
  const bool covered = IsLevelCovered();
  SetShown(driveControls, !covered);
  SetShown(pauseBtn, !covered);
}

void PauseMenu::SetPaused(bool paused) {
  paused_ = paused;
  SetShown(pausePage, paused);
  // The save-point line sits where the page's title does; it comes back with the level,
  // for the rest of its time (its hide waits on the game time, which the page stops).
  if (UIHandler* ui = UIHandler::instance.Get()) {
    if (paused) {
      // Remembers whether the line was showing, so that resuming does not bring up one that was
      // already hidden.
      savePointTextHidden_ = IsShown(ui->savepointTxt);
      SetShown(ui->savepointTxt, false);
    } else if (savePointTextHidden_) {
      savePointTextHidden_ = false;
      GameManager* manager = GameManager::_instance.Get();
      // With no hide pending nothing would take the line down again, so it then stays hidden.
      if (manager && manager->IsCallPending("HideSavePointTextEffect")) SetShown(ui->savepointTxt, true);
    }
  }
  // Resuming sets the scale to 1, not to whatever it was before the pause.
  eng::Time::SetTimeScale(paused ? 0.0f : 1.0f);
  eng::Log::Info(paused ? "pause: the level is paused" : "pause: the level goes on");
  ShowControls();
}

void PauseMenu::PauseBtnClicked() {
  if (CanPause()) SetPaused(true);
}

void PauseMenu::ResumeBtnClicked() {
  if (paused_) SetPaused(false);
}

void PauseMenu::RestartBtnClicked() {
  Leave();
  // The scene that is running: "GameScene", or a level's own scene such as "Level4".
  int index = eng::SceneManager::ActiveSceneIndex();
  // A negative index cannot be loaded, so the running scene is then loaded by its name.
  if (index >= 0) eng::SceneManager::LoadScene(index);
  else eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneName());
}

void PauseMenu::ResetCarBtnClicked() {
  // Closes the page first, so time is running again when the car is put back.
  ResumeBtnClicked();
  GameManager* manager = GameManager::_instance.Get();
  eng::GameObject* car = manager ? manager->myPlayer.Get() : nullptr;
  if (auto* recovery = car ? car->GetComponent<CarRecovery>() : nullptr) recovery->PutBack("reset from the pause page");
  else eng::Log::Error("GameScene: no car to reset");
}

void PauseMenu::LevelSelectionBtnClicked() {
  Leave();
  eng::SceneManager::LoadScene("LevelSelection");
}

void PauseMenu::HomeBtnClicked() {
  Leave();
  eng::SceneManager::LoadScene("MenuScene");
}

// Does nothing when not paused, so the scene buttons can call it in either case.
void PauseMenu::Leave() {
  if (paused_) SetPaused(false);
}

ENG_REGISTER_COMPONENT(PauseMenu, [](eng::ClassBuilder<PauseMenu>& c) {
  c.Field("pausePage", &PauseMenu::pausePage)
      .Field("pauseBtn", &PauseMenu::pauseBtn)
      .Field("driveControls", &PauseMenu::driveControls)
      .Method("PauseBtnClicked", &PauseMenu::PauseBtnClicked)
      .Method("ResumeBtnClicked", &PauseMenu::ResumeBtnClicked)
      .Method("RestartBtnClicked", &PauseMenu::RestartBtnClicked)
      .Method("ResetCarBtnClicked", &PauseMenu::ResetCarBtnClicked)
      .Method("LevelSelectionBtnClicked", &PauseMenu::LevelSelectionBtnClicked)
      .Method("HomeBtnClicked", &PauseMenu::HomeBtnClicked);
})
