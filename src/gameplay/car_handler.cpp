/*
 * Turns the car's contact with trigger volumes into level events, told apart by object name or
 * tag. A finish, or a fall with no save point to return to, closes the run and loads the outcome
 * scene half a second later. A fall after a save point only opens the pre-fail page. Save points
 * and shake volumes change shared state that the respawn code and the camera jitter read.
 */
#include "gameplay/car_handler.h"

#include "gameplay/game_manager.h"
#include "gameplay/level_run.h"
#include "gameplay/save_point_handler.h"
#include "gameplay/scene_query.h"
#include "gameplay/ui_handler.h"
#include "platform/audio/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"

void CarHandler::Start() {
  chaseCam = eng::ChaseCamera::FindInScene();
  camShake = gameplay::FindActiveComponent<CameraShake>();
}

void CarHandler::OnTriggerEnter(eng::GameObject& other) {
  // Independent checks, in this order; a volume may match more than one.
  if (other.Name() == "LevelCompleteCollider") ReachFinish();
  if (other.Name() == "LevelFailCollider") Fall();
  if (other.CompareTag("SavePoint")) PassSavePoint(other);
  if (other.CompareTag("ShakeCamera")) StartShake();
  if (other.CompareTag("StopShakeCamera")) StopShake();
}

void CarHandler::ReachFinish() {
  eng::Audio::Play("finish");
  if (LevelRun* run = LevelRun::instance.Get()) run->Finish();
  ScheduleCall("LoadLevelCompleteScene", 0.5f);
  if (chaseCam) chaseCam->ClearTarget();
}

// Whether a save point is held decides between ending the run and offering a way back.
// LevelRun::Fail is called only on the ending paths, not when the page is shown.
void CarHandler::Fall() {
  SavePointHandler* saves = SavePointHandler::instance.Get();
  if (!saves || !saves->currentSavePoint) {
    if (LevelRun* run = LevelRun::instance.Get()) run->Fail();
    ScheduleCall("LoadLevelFailScene", 0.5f);
    return;
  }
  UIHandler* ui = UIHandler::instance.Get();
  if (!ui || !ui->preLevelFailPage) {
    // Without the page there is no way back to the save point; end the level instead
    // of leaving the car falling for ever.
    eng::Log::Error("GameScene: no pre-fail page to show; the level ends");
    if (LevelRun* run = LevelRun::instance.Get()) run->Fail();
    ScheduleCall("LoadLevelFailScene", 0.5f);
    return;
  }
  ui->preLevelFailPage->SetActive(true);
}

void CarHandler::PassSavePoint(eng::GameObject& savePoint) {
  if (SavePointHandler* saves = SavePointHandler::instance.Get()) saves->currentSavePoint = &savePoint;
  else eng::Log::Error("GameScene: no save point handler; the save point is not kept");
  // With its volume off, this save point cannot fire again, so driving back over it neither counts
  // twice nor replaces a later one.
  if (auto* volume = savePoint.GetComponent<eng::BoxCollider>()) volume->SetEnabled(false);
  if (LevelRun* run = LevelRun::instance.Get()) run->SavePointPassed();
  if (GameManager* manager = GameManager::_instance.Get()) manager->ShowSavePointTextEffect();
}

void CarHandler::StartShake() {
  if (!camShake) {
    eng::Log::Warning("GameScene: no camera shake in the scene");
    return;
  }
  // Set before the routine runs, because Shake tests the flag on entering its loop and would end
  // at once if it were false.
  camShake->shakeNow = true;
  // The 20 s are counted time: Shake counts one frame of every two, so at a steady frame rate the
  // jitter lasts about 40 s unless StopShake clears the flag.
  StartRoutine("Shake", camShake->Shake(20.0f, 0.1f));
}

void CarHandler::StopShake() {
  if (camShake) camShake->shakeNow = false;
}

void CarHandler::LoadLevelCompleteScene() { eng::SceneManager::LoadScene("LevelComplete"); }

void CarHandler::LoadLevelFailScene() { eng::SceneManager::LoadScene("LevelFail"); }

ENG_REGISTER_COMPONENT(CarHandler, [](eng::ClassBuilder<CarHandler>& c) {
  c.Field("chaseCam", &CarHandler::chaseCam)
      .Field("camShake", &CarHandler::camShake)
      .Method("LoadLevelCompleteScene", &CarHandler::LoadLevelCompleteScene)
      .Method("LoadLevelFailScene", &CarHandler::LoadLevelFailScene);
})
